#pragma once
// The system clipboard's text.

#include <string>

namespace platform::app {

class Clipboard {
 public:
  // Empty when the clipboard holds no text (or no display is open).
  static std::string get_text();
  static std::string set_text(const std::string& text);
};

}  // namespace platform::app
