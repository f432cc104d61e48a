/*
 * Maps a one-bit side to its letter and registers the four sides and that lookup for reflection.
 */
#include "engine/util/FlxDirection.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

std::optional<std::string> FlxDirection::toString(int32_t direction) {
  switch (direction) {
    case LEFT: return "L";
    case RIGHT: return "R";
    case UP: return "U";
    case DOWN: return "D";
    // Zero ends here too, as does 0x0011 (LEFT | RIGHT), which equals no single case.
    default: return std::nullopt;
  }
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxDirection, "flixel.util.FlxDirection") {
  c.constant("LEFT", LEFT);
  c.constant("RIGHT", RIGHT);
  c.constant("UP", UP);
  c.constant("DOWN", DOWN);
  c.staticMethod("toString", &FlxDirection::toString);
}
