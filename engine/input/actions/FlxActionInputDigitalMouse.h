#pragma once
// A mouse button: LEFT (-1), MIDDLE (-2) or RIGHT (-3); any other ID is
// always false.

#include "engine/input/actions/FlxActionInputDigital.h"

namespace flixel::input::mouse {
class FlxMouseButton;
}

namespace flixel::input::actions {

class FlxActionInputDigitalMouse : public FlxActionInputDigital {
  RT_DECLARE_CLASS(FlxActionInputDigitalMouse, FlxActionInputDigital)
 public:
  FlxActionInputDigitalMouse(int32_t buttonID, int32_t trigger)
      : FlxActionInputDigital(FlxInputDevice::MOUSE, buttonID, trigger) {}

  bool check(FlxAction* action) override;

  // The engine mouse's button of that ID; null without a mouse or for an ID
  // that names no button.
  static const flixel::input::mouse::FlxMouseButton* buttonOf(int32_t buttonID);
  static bool isDown(int32_t buttonID);
};

}  // namespace flixel::input::actions
