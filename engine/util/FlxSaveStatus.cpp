/*
 * Registers the save status names as a runtime class during static initialisation.
 */
#include "engine/util/FlxSaveStatus.h"

RT_STATIC_INIT(FlxSaveStatus_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::util::FlxSaveStatus>>();
}
