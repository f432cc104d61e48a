#pragma once
// The mapping of MFi controllers; the triggers are one-way: their raw IDs read back as NONE.

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class MFiMapping : public FlxGamepadMapping {
  RT_DECLARE_CLASS(MFiMapping, FlxGamepadMapping)
 public:
  using FlxGamepadMapping::FlxGamepadMapping;

  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
};

}  // namespace flixel::input::gamepad::mappings
