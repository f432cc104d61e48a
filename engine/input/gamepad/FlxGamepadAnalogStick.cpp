/*
 * Builds the description of one stick, either from an optional settings record or from a plain
 * argument list, and registers it for use by name. The object only holds numbers and a mode; the
 * gamepad reads them to find the axes and to decide when a direction button changes.
 */
#include "engine/input/gamepad/FlxGamepadAnalogStick.h"

#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Convert.h"

namespace flixel::input::gamepad {

using platform::rt::Value;

FlxGamepadAnalogStick::FlxGamepadAnalogStick(int32_t x, int32_t y, platform::rt::Ref<platform::rt::Record> settings)
    : x(x), y(y) {
  if (!settings) return;
  // An absent or null entry keeps the member's default, while 0 counts as given. The type to
  // convert to is taken from the target, so the same lambda reads IDs, the threshold and the mode.
  auto read = [&](const char* name, auto& target) {
    if (const Value* v = settings->find(name); v && !v->isNull())
      target = platform::rt::fromValue<std::remove_reference_t<decltype(target)>>(*v);
  };
  read("up", rawUp);
  read("down", rawDown);
  read("left", rawLeft);
  read("right", rawRight);
  read("threshold", digitalThreshold);
  read("mode", mode);
}

platform::rt::Ref<FlxGamepadAnalogStick> FlxGamepadAnalogStick::withDirections(int32_t x, int32_t y, int32_t up,
                                                                               int32_t down, int32_t left,
                                                                               int32_t right, double threshold,
                                                                               FlxAnalogToDigitalMode mode) {
  // No settings are passed, so the constructor returns early and the members are filled directly,
  // without a record. The direction IDs share one type, so a swapped pair would still compile.
  auto stick = platform::rt::make<FlxGamepadAnalogStick>(x, y);
  stick->rawUp = up;
  stick->rawDown = down;
  stick->rawLeft = left;
  stick->rawRight = right;
  stick->digitalThreshold = threshold;
  stick->mode = mode;
  return stick;
}

std::string FlxGamepadAnalogStick::toString() const {
  using flixel::util::LabelValuePair;
  return flixel::util::FlxStringUtil::getDebugString({
      LabelValuePair::weak("x", x),
      LabelValuePair::weak("y", y),
      LabelValuePair::weak("rawUp", rawUp),
      LabelValuePair::weak("rawDown", rawDown),
      LabelValuePair::weak("rawLeft", rawLeft),
      LabelValuePair::weak("rawRight", rawRight),
      LabelValuePair::weak("digitalThreshold", digitalThreshold),
      LabelValuePair::weak("mode", platform::rt::toValue(mode)),
  });
}

}  // namespace flixel::input::gamepad

RT_REFLECT(flixel::input::gamepad::FlxGamepadAnalogStick, "flixel.input.gamepad.FlxGamepadAnalogStick") {
  // The default for the last argument is a null value, so two axis IDs are enough when
  // constructing by name.
  c.constructor<int32_t, int32_t, platform::rt::Ref<platform::rt::Record>>({platform::rt::Value()});
  c.field("x", &FlxGamepadAnalogStick::x);
  c.field("y", &FlxGamepadAnalogStick::y);
  c.field("rawUp", &FlxGamepadAnalogStick::rawUp);
  c.field("rawDown", &FlxGamepadAnalogStick::rawDown);
  c.field("rawLeft", &FlxGamepadAnalogStick::rawLeft);
  c.field("rawRight", &FlxGamepadAnalogStick::rawRight);
  c.field("digitalThreshold", &FlxGamepadAnalogStick::digitalThreshold);
  c.field("mode", &FlxGamepadAnalogStick::mode);
  c.method("toString", &FlxGamepadAnalogStick::toString);
}
