#include "engine/util/FlxSort.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::FlxSort, "flixel.util.FlxSort") {
  c.constant("ASCENDING", ASCENDING);
  c.constant("DESCENDING", DESCENDING);
  c.staticMethod("byValues", &FlxSort::byValues);
}
