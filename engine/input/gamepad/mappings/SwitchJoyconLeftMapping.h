#pragma once
// The mapping of a left Joy-Con held on its own: its arrow buttons are the face buttons; its one stick is the left stick.

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class SwitchJoyconLeftMapping : public FlxGamepadMapping {
  RT_DECLARE_CLASS(SwitchJoyconLeftMapping, FlxGamepadMapping)
 public:
  using FlxGamepadMapping::FlxGamepadMapping;

  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
};

}  // namespace flixel::input::gamepad::mappings
