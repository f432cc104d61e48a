#pragma once
// A binding: connects one action to one source and answers, when the action
// is evaluated, whether the source is in the state it was made for (its
// trigger). The owning action calls update() then check() once per
// evaluation, and drops a binding that was destroyed.

#include <cstdint>

#include "engine/input/actions/FlxInputDevice.h"
#include "engine/input/actions/FlxInputDeviceID.h"
#include "engine/input/actions/FlxInputType.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel::input::actions {

class FlxAction;

class FlxActionInput : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxActionInput, flixel::util::IFlxDestroyable)
 public:
  FlxActionInput(FlxInputType type, FlxInputDevice device, int32_t inputID, int32_t trigger,
                 int32_t deviceID = FlxInputDeviceID::FIRST_ACTIVE)
      : type(type), device(device), deviceID(deviceID), inputID(inputID), trigger(trigger) {}

  // Reads the source into the binding's own state, where it has one.
  virtual void update() {}
  // Marks the binding for removal; it keeps answering until then.
  void destroy() override { destroyed = true; }
  virtual bool check(FlxAction* action);

  // The trigger test: RELEASED and PRESSED include their "just" states.
  static bool compareState(int32_t trigger, int32_t state);

  FlxInputType type;
  FlxInputDevice device;
  int32_t deviceID;
  bool destroyed = false;
  int32_t inputID;
  int32_t trigger;
};

}  // namespace flixel::input::actions
