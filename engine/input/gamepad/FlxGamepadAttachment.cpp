#include "engine/input/gamepad/FlxGamepadAttachment.h"

// Early, so any later start-up step can make values by name.
RT_STATIC_INIT(FlxGamepadAttachment_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::input::gamepad::FlxGamepadAttachment>>();
}
