#pragma once
// The mouse's movement since the previous evaluation, in units of
// `pixelsPerUnit` pixels, with small movements cut by a dead zone.

#include "engine/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

class FlxActionInputAnalogMouseMotion : public FlxActionInputAnalog {
  RT_DECLARE_CLASS(FlxActionInputAnalogMouseMotion, FlxActionInputAnalog)
 public:
  // A pixelsPerUnit of 0 or less is taken as 1.
  FlxActionInputAnalogMouseMotion(int32_t trigger, int32_t axis = FlxActionAxis::EITHER_AXIS,
                                  int32_t pixelsPerUnit = 10, double deadZone = 0.1, bool invertY = false,
                                  bool invertX = false);

  void update() override;
  void updateXYPosition(double x, double y);

  // Start at 0: the first update reports the whole position as one movement.
  double lastX = 0;
  double lastY = 0;
  int32_t pixelsPerUnit;
  double deadZone;
  bool invertX;
  bool invertY;
};

}  // namespace flixel::input::actions
