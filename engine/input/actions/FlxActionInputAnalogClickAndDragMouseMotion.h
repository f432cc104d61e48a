#pragma once
// Mouse motion that counts only while a mouse button is held: a drag starts
// from the point of the click.

#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"

namespace flixel::input::actions {

class FlxActionInputAnalogClickAndDragMouseMotion : public FlxActionInputAnalogMouseMotion {
  RT_DECLARE_CLASS(FlxActionInputAnalogClickAndDragMouseMotion, FlxActionInputAnalogMouseMotion)
 public:
  FlxActionInputAnalogClickAndDragMouseMotion(int32_t buttonID, int32_t trigger,
                                              int32_t axis = FlxActionAxis::EITHER_AXIS, int32_t pixelsPerUnit = 10,
                                              double deadZone = 0.1, bool invertY = false, bool invertX = false)
      : FlxActionInputAnalogMouseMotion(trigger, axis, pixelsPerUnit, deadZone, invertY, invertX), button(buttonID) {}

  void updateValues(double x, double y) override;

  int32_t button;
};

}  // namespace flixel::input::actions
