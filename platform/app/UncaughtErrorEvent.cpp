/*
 * Copies uncaught-error events and turns an exception pointer into display text, with "null"
 * standing in wherever there is no text to show.
 */
#include "platform/app/UncaughtErrorEvent.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

rt::Ref<display::Event> UncaughtErrorEvent::clone() const {
  auto copy = rt::make<UncaughtErrorEvent>(get_type(), get_bubbles(), get_cancelable(), error);
  // The constructor has no parameter for the exception, so it is handed over here; both events
  // then refer to it.
  copy->exception = exception;
  return copy;
}

std::string UncaughtErrorEvent::textOf(const std::exception_ptr& exception) {
  if (!exception) return "null";
  try {
    // An exception_ptr cannot be inspected directly; rethrowing lets the handlers below sort it by
    // type.
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    std::string text = e.what();
    return text.empty() ? "null" : text;
  } catch (...) {
    return "null";
  }
}

}  // namespace platform::app

RT_REFLECT(platform::app::UncaughtErrorEvent, "openfl.events.UncaughtErrorEvent") {
  using platform::rt::Value;
  c.constructor<std::string, bool, bool, std::string>(
      {Value(UncaughtErrorEvent::UNCAUGHT_ERROR), Value(true), Value(true), Value("null")});
  c.field("error", &UncaughtErrorEvent::error);
  c.constant("UNCAUGHT_ERROR", Value(UncaughtErrorEvent::UNCAUGHT_ERROR));
}
