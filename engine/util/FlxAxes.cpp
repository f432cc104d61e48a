#include "engine/util/FlxAxes.h"

// Early, so any later start-up step can make values by name.
RT_STATIC_INIT(FlxAxes_class, -100) { platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::util::FlxAxes>>(); }
