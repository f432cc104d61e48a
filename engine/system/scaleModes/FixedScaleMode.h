#pragma once
// Shows the game one window pixel per game pixel, never scaled; the
// alignment places it in the window.

#include "engine/system/scaleModes/BaseScaleMode.h"

namespace flixel::system::scaleModes {

class FixedScaleMode : public BaseScaleMode {
  RT_DECLARE_CLASS(FixedScaleMode, BaseScaleMode)
 public:
  FixedScaleMode() = default;

  void updateGameSize(int32_t width, int32_t height) override;
};

}  // namespace flixel::system::scaleModes
