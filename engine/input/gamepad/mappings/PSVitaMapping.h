#pragma once
// The mapping of the PS Vita; both vertical stick axes are flipped.

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class PSVitaMapping : public FlxGamepadMapping {
  RT_DECLARE_CLASS(PSVitaMapping, FlxGamepadMapping)
 public:
  using FlxGamepadMapping::FlxGamepadMapping;

  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;
  bool isAxisFlipped(int32_t axisRawID) const override;
};

}  // namespace flixel::input::gamepad::mappings
