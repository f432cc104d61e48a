#pragma once
// Makes the logical screen follow the window, one game pixel per window
// pixel; the default camera grows or shrinks about its centre.

#include "engine/system/scaleModes/BaseScaleMode.h"

namespace flixel::system::scaleModes {

class StageSizeScaleMode : public BaseScaleMode {
  RT_DECLARE_CLASS(StageSizeScaleMode, BaseScaleMode)
 public:
  StageSizeScaleMode() = default;

  void onMeasure(int32_t width, int32_t height) override;
};

}  // namespace flixel::system::scaleModes
