#pragma once
// One touch point: a pointer with an input state keyed by the platform's
// touch point id, the screen position and time of its press, and a swipe
// recorded when it is seen released. Positions change only when a touch
// event arrives.

#include <cstdint>

#include "engine/input/FlxInput.h"
#include "engine/input/FlxPointer.h"
#include "engine/input/IFlxInput.h"
#include "engine/math/FlxPoint.h"
#include "platform/geom/Point.h"

namespace flixel::input::touch {

class FlxTouch : public flixel::input::FlxPointer, public flixel::input::IFlxInput {
  RT_DECLARE_CLASS(FlxTouch, flixel::input::FlxPointer)
 public:
  // Stage pixels.
  FlxTouch(int32_t x = 0, int32_t y = 0, int32_t pointID = 0);

  // Stage pixels, taken into the game object's coordinates, then game pixels.
  void setXY(int32_t x, int32_t y);
  void recycle(int32_t x, int32_t y, int32_t pointID);
  void update() override;
  void destroy() override;

  int32_t get_touchPointID() const { return input ? input->ID : 0; }
  bool get_justReleased() const override { return input && input->get_justReleased(); }
  bool get_released() const override { return !input || input->get_released(); }
  bool get_pressed() const override { return input && input->get_pressed(); }
  bool get_justPressed() const override { return input && input->get_justPressed(); }

  platform::rt::Ref<flixel::input::FlxInput<int32_t>> input;
  platform::rt::Ref<flixel::math::FlxPoint> justPressedPosition;
  int32_t justPressedTimeInTicks = -1;

 private:
  platform::rt::Ref<platform::geom::Point> flashPoint;
};

}  // namespace flixel::input::touch
