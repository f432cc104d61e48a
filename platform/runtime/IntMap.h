#pragma once
// A shared map keyed by 32-bit integers, iterated in key order.

#include <map>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace platform::rt {

class IntMap : public Object {
  RT_DECLARE_CLASS(IntMap, Object)
 public:
  bool exists(int32_t key) const { return items.count(key) != 0; }
  Value get(int32_t key) const;
  void set(int32_t key, Value v) { items[key] = std::move(v); }
  bool remove(int32_t key) { return items.erase(key) != 0; }

  std::map<int32_t, Value> items;
};

}  // namespace platform::rt
