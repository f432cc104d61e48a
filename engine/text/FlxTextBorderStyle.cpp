#include "engine/text/FlxTextBorderStyle.h"

// Early, so any later start-up step can make values by name.
RT_STATIC_INIT(FlxTextBorderStyle_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::text::FlxTextBorderStyle>>();
}
