/*
 * Implements the integer map's lookup and registers its constructor and four methods for
 * reflection.
 */
#include "platform/runtime/IntMap.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::rt {

Value IntMap::get(int32_t key) const {
  // A missing key reads as null, like a stored null; `exists` tells them apart.
  auto it = items.find(key);
  return it == items.end() ? Value() : it->second;
}

}  // namespace platform::rt

RT_REFLECT(platform::rt::IntMap, "haxe.ds.IntMap") {
  c.constructor<>();
  c.method("exists", &IntMap::exists);
  c.method("get", &IntMap::get);
  c.method("set", &IntMap::set);
  c.method("remove", &IntMap::remove);
}
