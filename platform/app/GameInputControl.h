#pragma once
// One control of a game-input device: an axis, a button or one direction of
// a hat. Its value is read from the device whenever it is asked for.

#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::app {

class GameInputDevice;

class GameInputControl : public rt::Object {
  RT_DECLARE_CLASS(GameInputControl, rt::Object)
 public:
  GameInputControl(GameInputDevice* device = nullptr, int32_t index = 0, std::string id = "", double minValue = 0,
                   double maxValue = 1)
      : id(std::move(id)), minValue(minValue), maxValue(maxValue), _device(device), _index(index) {}

  // The current reading; 0 once the device is gone or while it is disabled.
  double get_value() const;
  GameInputDevice* get_device() const { return _device; }

  std::string id;
  double minValue;
  double maxValue;

 private:
  friend class GameInputDevice;
  GameInputDevice* _device;  // the device owns its controls and clears this link when it goes
  int32_t _index;
};

}  // namespace platform::app
