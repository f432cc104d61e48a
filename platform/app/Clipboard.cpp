#include "platform/app/Clipboard.h"

#include <SDL2/SDL.h>

namespace platform::app {

namespace {
// Without a video subsystem (tools, tests without a display) the text stays
// inside the process, so copy and paste still pair up.
std::string& localText() {
  static std::string text;
  return text;
}
}  // namespace

std::optional<std::string> Clipboard::get_text() {
  std::string out;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    out = localText();
  } else {
    // SDL answers "" for an empty clipboard (and on failure).
    char* text = SDL_GetClipboardText();
    out = text ? text : "";
    SDL_free(text);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::string Clipboard::set_text(const std::string& text) {
  localText() = text;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
  return text;
}

}  // namespace platform::app
