#include "platform/ui/Multitouch.h"

#include <SDL2/SDL.h>

#include "platform/runtime/ClassBuilder.h"

namespace platform::ui {

std::string Multitouch::_inputMode = Multitouch::TOUCH_POINT;

// SDL does not say how many fingers a device follows; ten is the common limit.
int32_t Multitouch::get_maxTouchPoints() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  return SDL_GetNumTouchDevices() > 0 ? 10 : 0;
}

}  // namespace platform::ui

RT_REFLECT(platform::ui::Multitouch, "openfl.ui.Multitouch") {
  c.staticProperty("maxTouchPoints", &Multitouch::get_maxTouchPoints);
  c.staticProperty("supportsTouchEvents", &Multitouch::get_supportsTouchEvents);
  c.staticProperty("inputMode", &Multitouch::get_inputMode, &Multitouch::set_inputMode);
}
