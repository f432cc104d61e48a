#pragma once
// The mapping of a Wii remote connected directly. What is plugged into it
// (the attachment) picks the button table, the labels, the sticks and the
// motion axes. Without an attachment ever set it has no sticks at all.

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

class WiiRemoteMapping : public FlxGamepadMapping {
  RT_DECLARE_CLASS(WiiRemoteMapping, FlxGamepadMapping)
 public:
  using FlxGamepadMapping::FlxGamepadMapping;

  void initValues() override;
  int32_t getID(int32_t rawID) const override;
  int32_t getRawID(int32_t inputID) const override;
  bool isAxisFlipped(int32_t axisRawID) const override;
  bool isAxisForMotion(int32_t axisRawID) const override;
  FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override;
  std::optional<std::string> getInputLabel(int32_t inputID) const override;

  int32_t getIDDefault(int32_t rawID) const;
  int32_t getIDNunchuk(int32_t rawID) const;
  int32_t getIDClassicController(int32_t rawID) const;
  int32_t getRawDefault(int32_t inputID) const;
  int32_t getRawNunchuk(int32_t inputID) const;
  int32_t getRawClassicController(int32_t inputID) const;

  // Both Wii models label their inputs this way.
  static std::optional<std::string> getWiiInputLabel(int32_t inputID, FlxGamepadAttachment attachment);
  static std::optional<std::string> getLabelDefault(int32_t inputID);
  static std::optional<std::string> getLabelNunchuk(int32_t inputID);
  static std::optional<std::string> getLabelClassicController(int32_t inputID);
};

}  // namespace flixel::input::gamepad::mappings
