/*
 * Makes a mouse record constructible and accessible by name; arguments left out become 0, in the
 * order x, y, button, wheel.
 */
#include "engine/system/replay/MouseRecord.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::replay::MouseRecord, "flixel.system.replay.MouseRecord") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t, int32_t, int32_t>({Value(0), Value(0), Value(0), Value(0)});
  c.field("x", &MouseRecord::x);
  c.field("y", &MouseRecord::y);
  c.field("button", &MouseRecord::button);
  c.field("wheel", &MouseRecord::wheel);
}
