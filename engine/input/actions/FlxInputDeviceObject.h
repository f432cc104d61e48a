#pragma once
// A plain description of one device: its kind, its id and its model.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/actions/FlxInputDevice.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input::actions {

class FlxInputDeviceObject : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxInputDeviceObject, platform::rt::Object)
 public:
  // A missing model is kept as the empty string.
  FlxInputDeviceObject(FlxInputDevice device, int32_t id, std::optional<std::string> model)
      : device(device), id(id), model(model.value_or("")) {}

  // "{device:KEYBOARD,id:0,model:}"
  std::string toString() const;

  FlxInputDevice device;
  int32_t id;
  std::string model;
};

}  // namespace flixel::input::actions
