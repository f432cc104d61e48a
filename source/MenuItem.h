#pragma once
// A week's title picture in the story menu's list ("storymenu/<week>"): it
// glides towards its row (`targetY` 0 sits at y 480, rows 120 apart) and,
// once its week is chosen, blinks light cyan and white, half a period each.

#include <cstdint>
#include <string>

#include "engine/core/FlxSprite.h"

class MenuItem : public flixel::FlxSprite {
  RT_DECLARE_CLASS(MenuItem, flixel::FlxSprite)
 public:
  static constexpr uint32_t FLASH_COLOR = 0xFF33FFFFu;

  MenuItem(double x = 0, double y = 0, const std::string& weekName = "");
  void constructed() override;
  void update(double elapsed) override;

  void startFlashing();
  // The y a row settles at.
  static double slotY(double targetY) { return targetY * 120 + 480; }

  double targetY = 0;
  bool isFlashing = false;
  int32_t flashingInt = 0;
  // Frames of one flash period, from the frame time at construction; at least 1.
  int32_t fakeFramerate = 6;

 private:
  std::string _weekName;
};
