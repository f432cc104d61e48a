#pragma once
// The mapping of the Switch Pro controller (buttons by position: input A is the bottom button, labelled "b"); capture is EXTRA_0.

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class SwitchProMapping : public FlxGamepadMapping {
  RT_DECLARE_CLASS(SwitchProMapping, FlxGamepadMapping)
 public:
  using FlxGamepadMapping::FlxGamepadMapping;

  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
};

}  // namespace flixel::input::gamepad::mappings
