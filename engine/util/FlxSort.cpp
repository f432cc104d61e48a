#include "engine/util/FlxSort.h"

#include "engine/core/FlxObject.h"
#include "platform/runtime/ClassBuilder.h"

namespace {
// The by-name form of byY: objects without a position compare equal.
int32_t byYOfObjects(int32_t order, flixel::FlxObject* object1, flixel::FlxObject* object2) {
  if (!object1 || !object2) return 0;
  return flixel::util::FlxSort::byY(order, object1, object2);
}
}  // namespace

RT_REFLECT(flixel::util::FlxSort, "flixel.util.FlxSort") {
  c.constant("ASCENDING", ASCENDING);
  c.constant("DESCENDING", DESCENDING);
  c.staticMethod("byValues", &FlxSort::byValues);
  c.staticMethod("byY", &byYOfObjects);
}
