#pragma once
// The mapping of a Wii remote connected through a Mayflash adapter: the Wii
// remote's rules with the adapter's raw numbers; it reports pointer axes
// instead of tilt and flips no axis.

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class MayflashWiiRemoteMapping : public FlxGamepadMapping {
  RT_DECLARE_CLASS(MayflashWiiRemoteMapping, FlxGamepadMapping)
 public:
  using FlxGamepadMapping::FlxGamepadMapping;

  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;

  int32_t getIDDefault(int32_t rawID) const;
  int32_t getIDNunchuk(int32_t rawID) const;
  int32_t getIDClassicController(int32_t rawID) const;
  int32_t getRawDefault(int32_t inputID) const;
  int32_t getRawNunchuk(int32_t inputID) const;
  int32_t getRawClassicController(int32_t inputID) const;
};

}  // namespace flixel::input::gamepad::mappings
