#include "engine/input/actions/FlxInputDevice.h"

// Early, so any later start-up step can make values by name.
RT_STATIC_INIT(FlxInputDevice_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::input::actions::FlxInputDevice>>();
}
