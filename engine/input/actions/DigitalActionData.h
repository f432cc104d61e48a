#pragma once
// The state of one digital Steam action on one controller.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input::actions {

class DigitalActionData : public platform::rt::Object {
  RT_DECLARE_CLASS(DigitalActionData, platform::rt::Object)
 public:
  DigitalActionData(bool bActive, bool bState) : bActive(bActive), bState(bState) {}

  // The action is available on the controller.
  bool bActive;
  // The action is on.
  bool bState;
};

}  // namespace flixel::input::actions
