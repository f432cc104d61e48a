#pragma once
// What the engine would keep about one Steam controller. Nothing creates one:
// no Steam interface is present.

#include <cstdint>

#include "engine/input/FlxInput.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::actions {

class FlxSteamControllerMetadata : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxSteamControllerMetadata, platform::rt::Object)
 public:
  FlxSteamControllerMetadata() : connected(platform::rt::make<flixel::input::FlxInput<int32_t>>(0)) {}

  int32_t handle = -1;
  int32_t actionSet = -1;
  bool active = false;
  platform::rt::Ref<flixel::input::FlxInput<int32_t>> connected;
};

}  // namespace flixel::input::actions
