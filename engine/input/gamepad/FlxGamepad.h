#pragma once
// One connected game controller. No controller reaches the engine yet, so a
// gamepad's buttons are only those held by hand (holdButton, for tests and
// tools): every other button is up and every axis reads 0. It answers the
// queries the action bindings ask.

#include <cstdint>
#include <vector>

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

  // A button down (or up again) until told otherwise.
  void holdButton(int32_t inputID, bool down = true);

  int32_t id;
  FlxGamepadModel model;

 private:
  std::vector<int32_t> _held;
};

}  // namespace flixel::input::gamepad
