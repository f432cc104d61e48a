/*
 * Stores listeners as handlers and calls them in turn. add and addOnce both go through
 * registerListener, which keeps one handler per listener; dispatchValues walks the list, and
 * finishDispatch then carries out the removals queued in pendingRemove. processingListeners tells
 * remove whether to queue or to erase at once.
 */
#include "engine/util/FlxBaseSignal.h"

#include <algorithm>

#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace flixel::util {

using platform::rt::Callable;
using platform::rt::Ref;

void FlxBaseSignal::add(const Callable& listener) {
  if (listener) registerListener(listener, false);
}

void FlxBaseSignal::addOnce(const Callable& listener) {
  if (listener) registerListener(listener, true);
}

void FlxBaseSignal::remove(const Callable& listener) {
  if (!listener) return;
  Ref<FlxSignalHandler> handler = getHandler(listener);
  if (!handler) return;
  if (processingListeners) {
    pendingRemove.push_back(handler);
    return;
  }
  auto it = std::find(handlers.begin(), handlers.end(), handler);
  if (it != handlers.end()) handlers.erase(it);
  // Last, because finishDispatch passes a reference to this handler's own listener; the local
  // handler keeps the object alive after the erase.
  handler->destroy();
}

void FlxBaseSignal::removeAll() { FlxDestroyUtil::destroyArray(handlers); }

// A listener waiting in pendingRemove still counts as present.
bool FlxBaseSignal::has(const Callable& listener) const { return listener && getHandler(listener); }

void FlxBaseSignal::destroy() {
  removeAll();
  handlers.clear();
  pendingRemove.clear();
}

// Registering again in the same mode returns the existing handler, so the listener is not listed
// twice; a change of mode throws in either direction.
Ref<FlxSignalHandler> FlxBaseSignal::registerListener(const Callable& listener, bool dispatchOnce) {
  Ref<FlxSignalHandler> handler = getHandler(listener);
  if (handler) {
    if (handler->get_dispatchOnce() != dispatchOnce)
      throw platform::rt::Error(
          "You cannot addOnce() then add() the same listener without removing the relationship first.");
    return handler;
  }
  handler = platform::rt::make<FlxSignalHandler>(listener, dispatchOnce);
  handlers.push_back(handler);
  return handler;
}

Ref<FlxSignalHandler> FlxBaseSignal::getHandler(const Callable& listener) const {
  for (size_t i = 0; i < handlers.size(); ++i)
    if (handlers[i]->listener == listener) return handlers[i];
  return nullptr;
}

void FlxBaseSignal::dispatchValues(std::span<const platform::rt::Value> args) {
  processingListeners = true;
  try {
    // The list may grow or be emptied by listeners, so its length is re-read.
    for (size_t i = 0; i < handlers.size(); ++i) {
      // A counted copy, as the listener may change the vector while it runs.
      Ref<FlxSignalHandler> handler = handlers[i];
      handler->listener.call(args);
      // While processingListeners is set this only queues, so later handlers keep their index.
      if (handler->get_dispatchOnce()) remove(handler->listener);
    }
  } catch (...) {
    // A throwing listener must not leave the signal stuck in mid-dispatch,
    // where removals only queue and removed listeners would still be called.
    finishDispatch();
    throw;
  }
  finishDispatch();
}

void FlxBaseSignal::finishDispatch() {
  // Must come before the loop, or remove would queue the handlers again instead of erasing them.
  processingListeners = false;
  if (pendingRemove.empty()) return;
  std::vector<Ref<FlxSignalHandler>> queued = std::move(pendingRemove);
  pendingRemove.clear();
  for (size_t j = 0; j < queued.size(); ++j) remove(queued[j]->listener);
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxBaseSignal, "flixel.util._FlxSignal.FlxBaseSignal") {
  c.field("dispatch", &FlxBaseSignal::dispatch);
  c.field("handlers", &FlxBaseSignal::handlers);
  c.field("pendingRemove", &FlxBaseSignal::pendingRemove);
  c.field("processingListeners", &FlxBaseSignal::processingListeners);
  c.method("registerListener", &FlxBaseSignal::registerListener);
  c.method("getHandler", &FlxBaseSignal::getHandler);
  c.method("destroy", &FlxBaseSignal::destroy);
}
