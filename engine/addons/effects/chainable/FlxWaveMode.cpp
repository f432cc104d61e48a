/*
 * Registers the wave modes, with their names, as a runtime class.
 */
#include "engine/addons/effects/chainable/FlxWaveMode.h"

RT_STATIC_INIT(FlxWaveMode_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::addons::effects::chainable::FlxWaveMode>>();
}
