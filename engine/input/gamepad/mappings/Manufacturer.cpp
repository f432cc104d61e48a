/*
 * Registers the Manufacturer enum's values with the runtime during static initialisation.
 */
#include "engine/input/gamepad/mappings/Manufacturer.h"

RT_STATIC_INIT(Manufacturer_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::input::gamepad::mappings::Manufacturer>>();
}
