#pragma once
// One event as listeners see it: its type, the object it was sent to
// (`target`), the object whose listeners are running (`currentTarget`), and
// the flags that let a listener cancel the default action or stop the
// event from travelling further.

#include <string>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

namespace platform::display {

class EventDispatcher;

// Where the event is on its way: at the target itself or bubbling up
// through the target's ancestors.
enum class EventPhase : int32_t { CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

class Event : public platform::rt::Object {
  RT_DECLARE_CLASS(Event, platform::rt::Object)
 public:
  // The event types the display kit itself sends.
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* UNLOAD = "unload";

  explicit Event(std::string type = "", bool bubbles = false, bool cancelable = false)
      : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable) {}

  const std::string& get_type() const { return _type; }
  bool get_bubbles() const { return _bubbles; }
  bool get_cancelable() const { return _cancelable; }
  EventPhase get_eventPhase() const { return _eventPhase; }
  // Null once the object has gone (an event kept past its dispatch).
  EventDispatcher* get_target() const { return _target.get(); }
  EventDispatcher* get_currentTarget() const { return _currentTarget.get(); }

  // Only a cancelable event can be cancelled.
  void preventDefault() {
    if (_cancelable) _defaultPrevented = true;
  }
  bool isDefaultPrevented() const { return _defaultPrevented; }
  // No further objects see the event; the current object's remaining listeners still run.
  void stopPropagation() { _stopped = true; }
  // Not even the current object's remaining listeners run.
  void stopImmediatePropagation() {
    _stopped = true;
    _stoppedImmediately = true;
  }
  bool isPropagationStopped() const { return _stopped; }
  bool isImmediatePropagationStopped() const { return _stoppedImmediately; }

  // A fresh copy of type and flags, for sending the same event again.
  virtual platform::rt::Ref<Event> clone() const;
  std::string toString() const;

 private:
  friend class EventDispatcher;

  std::string _type;
  bool _bubbles;
  bool _cancelable;
  bool _defaultPrevented = false;
  bool _stopped = false;
  bool _stoppedImmediately = false;
  EventPhase _eventPhase = EventPhase::AT_TARGET;
  platform::rt::WeakRef<EventDispatcher> _target;
  platform::rt::WeakRef<EventDispatcher> _currentTarget;
};

}  // namespace platform::display
