#pragma once
// The base of the bindings of analog actions: an x and a y value, and per
// axis an input that is pressed while the value is not 0. For these bindings
// PRESSED means moved, JUST_PRESSED just started moving, RELEASED at rest
// and JUST_RELEASED just came to rest.

#include <cstdint>

#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionAxis.h"
#include "engine/input/actions/FlxActionInput.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::actions {

class FlxActionInputAnalog : public FlxActionInput {
  RT_DECLARE_CLASS(FlxActionInputAnalog, FlxActionInput)
 public:
  static constexpr bool A_X = true;
  static constexpr bool A_Y = false;

  FlxActionInputAnalog(FlxInputDevice device, int32_t inputID, int32_t trigger,
                       int32_t axis = FlxActionAxis::EITHER_AXIS, int32_t deviceID = FlxInputDeviceID::FIRST_ACTIVE);

  // On a pass, hands x and y to the action where it has none yet.
  bool check(FlxAction* action) override;
  virtual void updateValues(double x, double y);
  bool checkAxis(bool axis, int32_t state) const;

  int32_t axis;
  double x = 0;
  double y = 0;
  platform::rt::Ref<flixel::input::FlxInput<int32_t>> xMoved;
  platform::rt::Ref<flixel::input::FlxInput<int32_t>> yMoved;

 private:
  bool passes() const;
};

}  // namespace flixel::input::actions
