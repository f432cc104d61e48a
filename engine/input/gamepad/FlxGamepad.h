#pragma once
// One connected game controller. No controller reaches the engine yet, so a
// gamepad has no buttons: nothing is pressed and every axis reads 0. It
// answers the queries the action bindings ask.

#include <cstdint>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepadModel.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel::input::gamepad {

class FlxGamepad : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxGamepad, flixel::util::IFlxDestroyable)
 public:
  explicit FlxGamepad(int32_t id = 0, FlxGamepadModel model = FlxGamepadModel::XINPUT) : id(id), model(model) {}

  // ANY: some button has the state; NONE: no button has it; otherwise the
  // button behind the input ID, false when the model lacks it.
  bool checkStatus(int32_t inputID, int32_t state) const;
  bool anyButton(int32_t state = FlxInputState::PRESSED) const;
  bool anyInput() const { return false; }
  double getAxis(int32_t) const { return 0; }
  double getXAxis(int32_t) const { return 0; }
  double getYAxis(int32_t) const { return 0; }
  void update() {}
  void reset() {}
  void destroy() override {}

  int32_t id;
  FlxGamepadModel model;
};

}  // namespace flixel::input::gamepad
