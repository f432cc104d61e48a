#pragma once
// An exception that reached the display kit's event handling (a frame, a
// window event, the start of the game). It is sent to
// Lib::get_uncaughtErrorEvents(); a listener that prevents its default
// action has dealt with it, otherwise the stage lets the exception go on
// towards the process entry.

#include <exception>
#include <string>

#include "platform/display/Event.h"

namespace platform::app {

class UncaughtErrorEvent : public display::Event {
  RT_DECLARE_CLASS(UncaughtErrorEvent, display::Event)
 public:
  static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

  explicit UncaughtErrorEvent(std::string type = UNCAUGHT_ERROR, bool bubbles = true, bool cancelable = true,
                              std::string error = "null")
      : display::Event(std::move(type), bubbles, cancelable), error(std::move(error)) {}

  rt::Ref<display::Event> clone() const override;

  // The exception's text; "null" when it has none.
  std::string error;
  // The exception itself, for whoever lets it go on.
  std::exception_ptr exception;

  // The text of an exception, "null" for one that carries none.
  static std::string textOf(const std::exception_ptr& exception);
};

}  // namespace platform::app
