#pragma once
// The debugger's display container. It adds nothing to a sprite: windows,
// tooltips and tool cursors are its children, and a pointer event whose
// target lies inside it belongs to the debugger.

#include "platform/display/Sprite.h"

namespace flixel::system::debug {

class FlxDebugger : public platform::display::Sprite {
  RT_DECLARE_CLASS(FlxDebugger, platform::display::Sprite)
 public:
  FlxDebugger() = default;
};

}  // namespace flixel::system::debug
