/*
 * Registers the batch kind's name table class with the runtime at start-up.
 */
#include "engine/graphics/tile/FlxDrawItemType.h"

RT_STATIC_INIT(FlxDrawItemType_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::graphics::tile::FlxDrawItemType>>();
}
