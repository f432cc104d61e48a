/*
 * Registers the int32_t and double ranges with the runtime at static initialisation.
 */
#include "engine/util/FlxRange.h"

RT_STATIC_INIT(FlxRange_classes, -100) {
  using flixel::util::helpers::FlxRange;
  platform::rt::registerClass<FlxRange<int32_t>>();
  platform::rt::registerClass<FlxRange<double>>();
}
