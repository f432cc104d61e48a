#include "engine/ui/FlxBarFillDirection.h"

// Early, so any later start-up step can make values by name.
RT_STATIC_INIT(FlxBarFillDirection_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::ui::FlxBarFillDirection>>();
}
