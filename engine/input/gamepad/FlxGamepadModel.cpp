#include "engine/input/gamepad/FlxGamepadModel.h"

// Early, so any later start-up step can make values by name.
RT_STATIC_INIT(FlxGamepadModel_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::input::gamepad::FlxGamepadModel>>();
}
