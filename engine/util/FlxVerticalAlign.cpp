/*
 * Registers the alignment's value class with the runtime during static initialization.
 */
#include "engine/util/FlxVerticalAlign.h"

RT_STATIC_INIT(FlxVerticalAlign_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::util::FlxVerticalAlign>>();
}
