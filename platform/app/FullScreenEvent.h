/*
 * Adds two flags to a display event, set at construction and carried over by `clone`.
 */
#pragma once
// The stage went into or out of full screen.

#include <string>

#include "platform/display/Event.h"

namespace platform::app {

class FullScreenEvent : public display::Event {
  RT_DECLARE_CLASS(FullScreenEvent, display::Event)
 public:
  static constexpr const char* FULL_SCREEN = "fullScreen";

  explicit FullScreenEvent(std::string type = "", bool bubbles = false, bool cancelable = false,
                           bool fullScreen = false, bool interactive = false)
      : display::Event(std::move(type), bubbles, cancelable), fullScreen(fullScreen), interactive(interactive) {}

  // Returned as the base type, so code holding only a display event still gets a copy with both
  // flags.
  rt::Ref<display::Event> clone() const override;

  bool fullScreen;
  bool interactive;
};

}  // namespace platform::app
