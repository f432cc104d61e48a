/*
 * Stores listeners by event type and sends events along a chain of ancestors. dispatchEvent fixes
 * the chain first, then has invoke run each object's listeners for the capture, target and
 * bubbling steps in turn. Listener records are shared between the stored lists and the snapshot
 * invoke loops over, which lets a removal during a dispatch take effect at once. Flags on the
 * event carry stop requests from listeners back to these loops.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScratchList.h"
#include "platform/runtime/Value.h"

namespace platform::display {

using platform::rt::Callable;
using platform::rt::Ref;

void EventDispatcher::addEventListener(const std::string& type, const Callable& listener, bool useCapture,
                                       int32_t priority, bool /*useWeakReference*/) {
  if (!listener) return;
  List& list = _listeners[type];
  for (auto& l : list)
    if (l->useCapture == useCapture && l->fn == listener) return;
  // After every listener of the same or higher priority: equal priorities keep their order.
  auto at = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l->priority < priority; });
  // With priorities 5, 0, 0 a new 0 goes last, while a new 3 goes before the first 0.
  list.insert(at, std::make_shared<Listener>(Listener{listener, useCapture, priority}));
}

void EventDispatcher::removeEventListener(const std::string& type, const Callable& listener, bool useCapture) {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return;
  List& list = it->second;
  for (auto l = list.begin(); l != list.end(); ++l) {
    if ((*l)->useCapture == useCapture && (*l)->fn == listener) {
      (*l)->removed = true;
      // A snapshot in use still holds this record, so the mark set above is what silences it
      // there.
      list.erase(l);
      break;
    }
  }
  if (list.empty()) _listeners.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = _listeners.find(type);
  return it != _listeners.end() && !it->second.empty();
}

bool EventDispatcher::willTrigger(const std::string& type) const {
  for (const EventDispatcher* d = this; d; d = d->eventParent())
    if (d->hasEventListener(type)) return true;
  return false;
}

void EventDispatcher::invoke(Event& event, const Ref<Event>& ref, bool capture) {
  auto it = _listeners.find(event.get_type());
  if (it == _listeners.end()) return;
  // A copy: listeners may add or remove listeners, or drop this object's last other reference.
  platform::rt::ScratchList<std::shared_ptr<Listener>> snapshot;
  snapshot->assign(it->second.begin(), it->second.end());
  Ref<EventDispatcher> self = holdable() ? Ref<EventDispatcher>(this) : nullptr;
  event._currentTarget = this;
  for (auto& l : *snapshot) {
    if (l->removed || l->useCapture != capture) continue;
    l->fn(ref);
    if (event._stoppedImmediately) break;
  }
}

bool EventDispatcher::dispatchEvent(const Ref<Event>& given) {
  if (!given) return true;
  Ref<Event> event = given;
  // A set target marks an event already sent; cloning leaves the target and stop flags of the
  // first one untouched for whoever kept it.
  if (event->_target.identity() != nullptr) event = event->clone();
  Ref<EventDispatcher> self = holdable() ? Ref<EventDispatcher>(this) : nullptr;
  event->_target = this;

  platform::rt::ScratchList<Ref<EventDispatcher>> chainList;
  auto& chain = *chainList;
  // The route is settled and held before any listener runs, so a listener that reparents or drops
  // an object does not alter this dispatch's path.
  for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) chain.emplace_back(p);

  event->_eventPhase = EventPhase::CAPTURING_PHASE;
  for (auto it = chain.rbegin(); it != chain.rend() && !event->_stopped; ++it) (*it)->invoke(*event, event, true);

  if (!event->_stopped) {
    event->_eventPhase = EventPhase::AT_TARGET;
    // Capture listeners registered on the target itself do not run here; they serve events sent to
    // its descendants.
    invoke(*event, event, false);
  }

  if (event->_bubbles) {
    event->_eventPhase = EventPhase::BUBBLING_PHASE;
    for (auto it = chain.begin(); it != chain.end() && !event->_stopped; ++it) (*it)->invoke(*event, event, false);
  }
  // The target stays set, which is how a second dispatch of this event is recognised.
  event->_currentTarget = nullptr;
  return !event->_defaultPrevented;
}

// Clearing the target matters most: with it set, dispatchEvent would send a clone instead of this
// event.
void EventDispatcher::rearm(Event& event) {
  event._defaultPrevented = false;
  event._stopped = false;
  event._stoppedImmediately = false;
  event._eventPhase = EventPhase::AT_TARGET;
  event._target.reset();
  event._currentTarget.reset();
}

bool EventDispatcher::dispatch(const std::string& type, bool bubbles, bool cancelable) {
  return dispatchEvent(platform::rt::make<Event>(type, bubbles, cancelable));
}

}  // namespace platform::display

RT_REFLECT(platform::display::EventDispatcher, "openfl.events.EventDispatcher") {
  c.constructor<>();
  c.method("addEventListener", &EventDispatcher::addEventListener, {false, 0, false});
  c.method("removeEventListener", &EventDispatcher::removeEventListener, {false});
  c.method("hasEventListener", &EventDispatcher::hasEventListener);
  c.method("willTrigger", &EventDispatcher::willTrigger);
  c.method("dispatchEvent", &EventDispatcher::dispatchEvent);
}
