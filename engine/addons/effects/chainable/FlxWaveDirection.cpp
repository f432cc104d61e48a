/*
 * Registers the wave directions, with their names, as a runtime class.
 */
#include "engine/addons/effects/chainable/FlxWaveDirection.h"

RT_STATIC_INIT(FlxWaveDirection_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::addons::effects::chainable::FlxWaveDirection>>();
}
