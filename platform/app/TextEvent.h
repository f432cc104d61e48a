#pragma once
// Text typed into the window, as the stage sends it ("textInput"): the
// platform's composed characters in UTF-8, one or more code points whole.
// The window sends it only while text input is on (Stage::set_textInput).

#include <string>

#include "platform/display/Event.h"

namespace platform::app {

class TextEvent : public display::Event {
  RT_DECLARE_CLASS(TextEvent, display::Event)
 public:
  static constexpr const char* TEXT_INPUT = "textInput";

  explicit TextEvent(std::string type = "", bool bubbles = true, bool cancelable = false, std::string text = "")
      : display::Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}

  rt::Ref<display::Event> clone() const override;

  std::string text;
};

}  // namespace platform::app
