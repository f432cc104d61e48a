#include "platform/ui/Mouse.h"

#include <SDL2/SDL.h>

#include "platform/runtime/ClassBuilder.h"

namespace platform::ui {

bool Mouse::_shown = true;

// Without SDL's video subsystem (a game driven without a window) only the
// request is kept.
void Mouse::show() {
  _shown = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void Mouse::hide() {
  _shown = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

}  // namespace platform::ui

RT_REFLECT(platform::ui::Mouse, "openfl.ui.Mouse") {
  c.staticMethod("show", &Mouse::show);
  c.staticMethod("hide", &Mouse::hide);
  c.staticProperty("shown", &Mouse::get_shown);
}
