#pragma once
// Sort orders and the comparators that groups and the game sort with.

#include <cstdint>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::util {

class FlxSort : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxSort, platform::rt::Object)
 public:
  static constexpr int32_t ASCENDING = -1;
  static constexpr int32_t DESCENDING = 1;

  // `order` when value1 < value2, -order when value1 > value2, else 0 (NaN too).
  static int32_t byValues(int32_t order, double value1, double value2) {
    if (value1 < value2) return order;
    if (value1 > value2) return -order;
    return 0;
  }

  // Orders positioned objects by their y.
  template <class A, class B>
  static int32_t byY(int32_t order, const A& object1, const B& object2) {
    return byValues(order, object1->y, object2->y);
  }
};

}  // namespace flixel::util
