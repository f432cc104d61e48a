#pragma once
// An action that answers pressed-like questions: bound to keys, gamepad
// buttons, mouse buttons, the wheel or any IFlxInput.

#include <string>

#include "engine/input/FlxInputState.h"
#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionInputDigital.h"
#include "platform/runtime/Callable.h"

namespace flixel::input::actions {

class FlxActionDigital : public FlxAction {
  RT_DECLARE_CLASS(FlxActionDigital, FlxAction)
 public:
  explicit FlxActionDigital(std::string name = "", platform::rt::Callable callback = nullptr)
      : FlxAction(FlxInputType::DIGITAL, std::move(name)), callback(std::move(callback)) {}

  // The callback runs once per evaluation that answers true, not again on
  // the cached answers of the same step.
  bool check() override;
  void destroy() override;

  FlxActionDigital* add(const platform::rt::Ref<FlxActionInputDigital>& input);
  FlxActionDigital* addKey(int32_t key, int32_t trigger);
  FlxActionDigital* addGamepad(int32_t inputID, int32_t trigger, int32_t gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
  FlxActionDigital* addMouse(int32_t buttonID, int32_t trigger);
  FlxActionDigital* addMouseWheel(bool positive, int32_t trigger);
  FlxActionDigital* addInput(platform::rt::Ref<platform::rt::Object> input, int32_t trigger);

  platform::rt::Callable callback;
};

}  // namespace flixel::input::actions
