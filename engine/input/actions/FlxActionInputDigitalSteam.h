#pragma once
// A digital action of a Steam controller. No Steam controller is ever
// connected here, so it always reads released.

#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInputDigital.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::actions {

class FlxActionInputDigitalSteam : public FlxActionInputDigital {
  RT_DECLARE_CLASS(FlxActionInputDigitalSteam, FlxActionInputDigital)
 public:
  FlxActionInputDigitalSteam(int32_t actionHandle, int32_t trigger,
                             int32_t deviceHandle = FlxInputDeviceID::FIRST_ACTIVE);

  void update() override;
  bool check(FlxAction* action) override;
  bool getSteamControllerData(int32_t controllerHandle) const;

  platform::rt::Ref<flixel::input::FlxInput<int32_t>> steamInput;

 private:
  static int32_t resolve(int32_t handle);
};

}  // namespace flixel::input::actions
