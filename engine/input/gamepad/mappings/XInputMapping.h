#pragma once
// The mapping of XInput controllers, and every controller whose model is not recognised; XInput's guide button is raw -1, so raw -1 reads as GUIDE.

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class XInputMapping : public FlxGamepadMapping {
  RT_DECLARE_CLASS(XInputMapping, FlxGamepadMapping)
 public:
  using FlxGamepadMapping::FlxGamepadMapping;

  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
};

}  // namespace flixel::input::gamepad::mappings
