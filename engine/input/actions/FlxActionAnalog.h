#pragma once
// An action that also delivers an x and a y value: gamepad axes, mouse
// motion, mouse position. The values come from the passing binding latest
// in the list and read 0 when none passed.

#include <string>

#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionAxis.h"
#include "engine/input/actions/FlxActionInputAnalog.h"
#include "platform/runtime/Callable.h"

namespace flixel::input::actions {

class FlxActionAnalog : public FlxAction {
  RT_DECLARE_CLASS(FlxActionAnalog, FlxAction)
 public:
  explicit FlxActionAnalog(std::string name = "", platform::rt::Callable callback = nullptr)
      : FlxAction(FlxInputType::ANALOG, std::move(name)), callback(std::move(callback)) {}

  bool check() override;
  void destroy() override;

  FlxActionAnalog* add(const platform::rt::Ref<FlxActionInputAnalog>& input);
  FlxActionAnalog* addGamepad(int32_t inputID, int32_t trigger, int32_t axis = FlxActionAxis::EITHER_AXIS,
                              int32_t gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
  FlxActionAnalog* addMouseMotion(int32_t trigger, int32_t axis = FlxActionAxis::EITHER_AXIS,
                                  int32_t pixelsPerUnit = 10, double deadZone = 0.1, bool invertY = false,
                                  bool invertX = false);
  FlxActionAnalog* addMousePosition(int32_t trigger, int32_t axis = FlxActionAxis::EITHER_AXIS);
  FlxActionAnalog* addMouseClickAndDragMotion(int32_t buttonID, int32_t trigger,
                                              int32_t axis = FlxActionAxis::EITHER_AXIS, int32_t pixelsPerUnit = 10,
                                              double deadZone = 0.1, bool invertY = false, bool invertX = false);

  double get_x() const { return _x.value_or(0); }
  double get_y() const { return _y.value_or(0); }

  // "FlxAction(ANALOG) name:move x/y:null,null"
  std::string toString() const override;

  platform::rt::Callable callback;
};

}  // namespace flixel::input::actions
