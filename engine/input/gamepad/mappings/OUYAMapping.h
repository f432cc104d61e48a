#pragma once
// The mapping of the OUYA controller; it has no back or start button.

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class OUYAMapping : public FlxGamepadMapping {
  RT_DECLARE_CLASS(OUYAMapping, FlxGamepadMapping)
 public:
  using FlxGamepadMapping::FlxGamepadMapping;

  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
};

}  // namespace flixel::input::gamepad::mappings
