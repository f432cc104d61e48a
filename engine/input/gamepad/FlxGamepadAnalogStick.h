#pragma once
// One analog stick of a model: the raw IDs of its two axes and of the digital
// direction buttons derived from it, the threshold of those buttons and
// whether they are produced at all.

#include <cstdint>
#include <string>

#include "engine/input/gamepad/FlxAnalogToDigitalMode.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::gamepad {

class FlxGamepadAnalogStick : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxGamepadAnalogStick, platform::rt::Object)
 public:
  // `settings` may hold up, down, left, right, threshold and mode; each
  // present field replaces its default.
  FlxGamepadAnalogStick(int32_t x, int32_t y, platform::rt::Ref<platform::rt::Record> settings = nullptr);

  // A stick of a model's constant class, its directions given in the order up, down, left, right.
  static platform::rt::Ref<FlxGamepadAnalogStick> withDirections(int32_t x, int32_t y, int32_t up, int32_t down,
                                                                  int32_t left, int32_t right, double threshold = 0.5,
                                                                  FlxAnalogToDigitalMode mode = FlxAnalogToDigitalMode::BOTH);

  std::string toString() const;

  int32_t x;
  int32_t y;
  int32_t rawUp = -1;
  int32_t rawDown = -1;
  int32_t rawLeft = -1;
  int32_t rawRight = -1;
  double digitalThreshold = 0.5;
  FlxAnalogToDigitalMode mode = FlxAnalogToDigitalMode::BOTH;
};

}  // namespace flixel::input::gamepad
