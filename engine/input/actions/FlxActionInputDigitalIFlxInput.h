#pragma once
// Any object offering the four states of IFlxInput: a key, a mouse button, a
// touch, a gamepad button.

#include "engine/input/IFlxInput.h"
#include "engine/input/actions/FlxActionInputDigital.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::actions {

class FlxActionInputDigitalIFlxInput : public FlxActionInputDigital {
  RT_DECLARE_CLASS(FlxActionInputDigitalIFlxInput, FlxActionInputDigital)
 public:
  // An object that is not an IFlxInput is kept but never answers true.
  FlxActionInputDigitalIFlxInput(platform::rt::Ref<platform::rt::Object> input, int32_t trigger);

  void destroy() override;
  bool check(FlxAction* action) override;

  const platform::rt::Ref<platform::rt::Object>& get_input() const { return _inputObject; }

 private:
  platform::rt::Ref<platform::rt::Object> _inputObject;
  flixel::input::IFlxInput* _input = nullptr;
};

}  // namespace flixel::input::actions
