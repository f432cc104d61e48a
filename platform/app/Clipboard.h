#pragma once
// The system clipboard's text.

#include <optional>
#include <string>

namespace platform::app {

class Clipboard {
 public:
  // No value when the clipboard holds no text: an empty clipboard reads as
  // "no text", as the editors' paste expects.
  static std::optional<std::string> get_text();
  static std::string set_text(const std::string& text);
};

}  // namespace platform::app
