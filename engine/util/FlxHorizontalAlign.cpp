/*
 * Registers the alignment enum's value class with the runtime at static initialisation.
 */
#include "engine/util/FlxHorizontalAlign.h"

RT_STATIC_INIT(FlxHorizontalAlign_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::util::FlxHorizontalAlign>>();
}
