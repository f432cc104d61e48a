#pragma once
// The mapping of Logitech controllers; the buttons are numbered as printed on the pad.

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class LogitechMapping : public FlxGamepadMapping {
  RT_DECLARE_CLASS(LogitechMapping, FlxGamepadMapping)
 public:
  using FlxGamepadMapping::FlxGamepadMapping;

  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
};

}  // namespace flixel::input::gamepad::mappings
