#pragma once
// Shows the game at its own aspect ratio: the largest such rectangle inside
// the window (letterboxed), or with fillScreen the smallest covering it.

#include "engine/system/scaleModes/BaseScaleMode.h"

namespace flixel::system::scaleModes {

class RatioScaleMode : public BaseScaleMode {
  RT_DECLARE_CLASS(RatioScaleMode, BaseScaleMode)
 public:
  explicit RatioScaleMode(bool fillScreen = false) : fillScreen(fillScreen) {}

  void updateGameSize(int32_t width, int32_t height) override;

  bool fillScreen;
};

}  // namespace flixel::system::scaleModes
