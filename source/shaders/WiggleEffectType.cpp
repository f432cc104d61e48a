#include "shaders/WiggleEffectType.h"

// Early, so any later start-up step can make values by name.
RT_STATIC_INIT(WiggleEffectType_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<WiggleEffectType>>();
}
