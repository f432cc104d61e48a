/*
 * Makes a key record constructible and accessible by name, with both constructor arguments
 * defaulting to 0 as in C++.
 */
#include "engine/system/replay/CodeValuePair.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::replay::CodeValuePair, "flixel.system.replay.CodeValuePair") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t>({Value(0), Value(0)});
  c.field("code", &CodeValuePair::code);
  c.field("value", &CodeValuePair::value);
}
