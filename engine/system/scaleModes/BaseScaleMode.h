#pragma once
// Fits the game's logical screen into the window: the size it is shown at,
// its position and the resulting scale, measured on every resize.

#include <cstdint>

#include "engine/math/FlxPoint.h"
#include "engine/util/FlxHorizontalAlign.h"
#include "engine/util/FlxVerticalAlign.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system::scaleModes {

class BaseScaleMode : public platform::rt::Object {
  RT_DECLARE_CLASS(BaseScaleMode, platform::rt::Object)
 public:
  BaseScaleMode();

  // The window measured width x height pixels: resets the logical size,
  // then recomputes game size, scale and offset and places the game.
  virtual void onMeasure(int32_t width, int32_t height);
  virtual void updateGameSize(int32_t width, int32_t height);
  virtual void updateGamePosition();
  void updateDeviceSize(int32_t width, int32_t height);
  void updateScaleOffset();
  // Where the game's corner lies in the window along one axis, by alignment.
  void updateOffsetX();
  void updateOffsetY();

  // Take effect at once: the offset is recomputed and the game moved.
  flixel::util::FlxHorizontalAlign get_horizontalAlign() const { return horizontalAlign; }
  flixel::util::FlxHorizontalAlign set_horizontalAlign(flixel::util::FlxHorizontalAlign value);
  flixel::util::FlxVerticalAlign get_verticalAlign() const { return verticalAlign; }
  flixel::util::FlxVerticalAlign set_verticalAlign(flixel::util::FlxVerticalAlign value);

  platform::rt::Ref<flixel::math::FlxPoint> deviceSize;
  platform::rt::Ref<flixel::math::FlxPoint> gameSize;
  platform::rt::Ref<flixel::math::FlxPoint> scale;
  platform::rt::Ref<flixel::math::FlxPoint> offset;

 protected:
  flixel::util::FlxHorizontalAlign horizontalAlign = flixel::util::FlxHorizontalAlign::CENTER;
  flixel::util::FlxVerticalAlign verticalAlign = flixel::util::FlxVerticalAlign::CENTER;
};

}  // namespace flixel::system::scaleModes
