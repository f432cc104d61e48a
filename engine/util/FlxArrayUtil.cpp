/*
 * Implements the helpers that work on the runtime's dynamic, nullable arrays.
 */
#include "engine/util/FlxArrayUtil.h"

namespace flixel::util {

using platform::rt::Array;
using platform::rt::Ref;
using platform::rt::Value;

// Each item is taken off before its own contents are visited, so an array that contains itself
// still comes to an end. Null gives null.
Ref<Array> FlxArrayUtil::clearArray(const Ref<Array>& array, bool recursive) {
  if (!array) return nullptr;
  while (!array->items.empty()) {
    Value item = array->pop();
    if (recursive)
      if (auto nested = item.asArray()) clearArray(nested, true);
  }
  return array;
}

bool FlxArrayUtil::equals(const Ref<Array>& array1, const Ref<Array>& array2) {
  if (!array1 || !array2) return array1 == array2;
  if (array1->items.size() != array2->items.size()) return false;
  for (size_t i = 0; i < array1->items.size(); ++i)
    if (!(array1->items[i] == array2->items[i])) return false;
  return true;
}

Ref<Array> FlxArrayUtil::safePush(Ref<Array> array, Value element) {
  if (!array) array = platform::rt::make<Array>();
  array->push(std::move(element));
  return array;
}

}  // namespace flixel::util
