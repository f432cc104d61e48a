#pragma once
// Stretches the game over the whole window, each axis on its own.

#include "engine/system/scaleModes/BaseScaleMode.h"

namespace flixel::system::scaleModes {

class FillScaleMode : public BaseScaleMode {
  RT_DECLARE_CLASS(FillScaleMode, BaseScaleMode)
 public:
  FillScaleMode() = default;

  // The game sits at the window's corner whatever the alignment.
  void updateGamePosition() override;
};

}  // namespace flixel::system::scaleModes
