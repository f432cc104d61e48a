#pragma once
// The registry of debugger tooltips: one overlay per owner display object,
// all inside the container given to `init`. `add` before `init` makes the
// overlay but has nowhere to put it, so it is returned unattached.

#include <string>
#include <vector>

#include "engine/debug/TooltipOverlay.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Object.h"

namespace flixel::system::debug {

class Tooltip : public platform::rt::Object {
  RT_DECLARE_CLASS(Tooltip, platform::rt::Object)
 public:
  Tooltip() = delete;

  static void init(platform::rt::Ref<platform::display::Sprite> container);
  static platform::rt::Ref<TooltipOverlay> add(platform::rt::Ref<platform::display::Sprite> element,
                                               const std::string& text);
  // Destroys the first overlay made for the element; false when it has none.
  static bool remove(platform::rt::Ref<platform::display::Sprite> element);

  static std::vector<platform::rt::Ref<TooltipOverlay>> _tooltips;
  static platform::rt::Ref<platform::display::Sprite> _container;
};

}  // namespace flixel::system::debug
