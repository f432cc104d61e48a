#pragma once
// Listener lists by event type. Listeners of one type run by priority
// (higher first), then in the order they were added; the same listener
// (by callable identity, so a method bound anew matches) is added once per
// type and phase. A listener removed while an event is being sent is not
// called any more, even by that dispatch; one added meanwhile waits for the
// next dispatch.
//
// Listeners are called with the event as their one argument. A bound method
// holds its object weakly, so a listener never keeps its object alive; a
// lambda that captures a strong reference does, and may form a cycle.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/Event.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::display {

class EventDispatcher : public platform::rt::Object {
  RT_DECLARE_CLASS(EventDispatcher, platform::rt::Object)
 public:
  EventDispatcher() = default;

  // `useWeakReference` is accepted for the usual signature: bound methods are
  // always held weakly here.
  void addEventListener(const std::string& type, const platform::rt::Callable& listener, bool useCapture = false,
                        int32_t priority = 0, bool useWeakReference = false);
  void removeEventListener(const std::string& type, const platform::rt::Callable& listener,
                           bool useCapture = false);
  bool hasEventListener(const std::string& type) const;
  // True when this object or an object the event would travel through has a listener.
  bool willTrigger(const std::string& type) const;

  // Sends the event: capture listeners of the ancestors (outermost first),
  // then this object's own listeners, then, for a bubbling event, the
  // ancestors' listeners (innermost first). An event that was already sent is
  // copied first. Returns false when a listener prevented the default action.
  bool dispatchEvent(const platform::rt::Ref<Event>& event);
  // Shorthand for a plain event of that type.
  bool dispatch(const std::string& type, bool bubbles = false, bool cancelable = false);

 protected:
  // The next object up the chain an event travels through; display objects
  // answer their parent.
  virtual EventDispatcher* eventParent() const { return nullptr; }
  // Makes a sent event sendable again as if new, for a sender that reuses
  // one event nobody else kept.
  static void rearm(Event& event);

 private:
  struct Listener {
    platform::rt::Callable fn;
    bool useCapture;
    int32_t priority;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Listener>>;

  // False while the object is being destroyed: no reference may be taken then.
  bool holdable() const { return get_refCount() > 0; }
  // Runs this object's listeners of the event's type for one phase.
  void invoke(Event& event, const platform::rt::Ref<Event>& ref, bool capture);

  std::unordered_map<std::string, List> _listeners;
};

}  // namespace platform::display
