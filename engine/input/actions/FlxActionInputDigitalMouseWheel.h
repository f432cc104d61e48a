#pragma once
// The mouse wheel turned one way: pressed while the wheel moved that way
// this step.

#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInputDigital.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::actions {

class FlxActionInputDigitalMouseWheel : public FlxActionInputDigital {
  RT_DECLARE_CLASS(FlxActionInputDigitalMouseWheel, FlxActionInputDigital)
 public:
  FlxActionInputDigitalMouseWheel(bool positive, int32_t trigger);

  void update() override;
  bool check(FlxAction* action) override;

  platform::rt::Ref<flixel::input::FlxInput<int32_t>> input;
  int32_t sign;
};

}  // namespace flixel::input::actions
