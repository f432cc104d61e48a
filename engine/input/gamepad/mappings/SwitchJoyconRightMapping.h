#pragma once
// The mapping of a right Joy-Con held on its own; its one stick is the left stick.

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class SwitchJoyconRightMapping : public FlxGamepadMapping {
  RT_DECLARE_CLASS(SwitchJoyconRightMapping, FlxGamepadMapping)
 public:
  using FlxGamepadMapping::FlxGamepadMapping;

  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
};

}  // namespace flixel::input::gamepad::mappings
