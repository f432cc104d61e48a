#include "engine/tile/FlxTilemapAutoTiling.h"

// Early, so any later start-up step can make values by name.
RT_STATIC_INIT(FlxTilemapAutoTiling_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::tile::FlxTilemapAutoTiling>>();
}
