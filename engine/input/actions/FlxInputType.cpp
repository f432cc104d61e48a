#include "engine/input/actions/FlxInputType.h"

// Early, so any later start-up step can make values by name.
RT_STATIC_INIT(FlxInputType_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::input::actions::FlxInputType>>();
}
