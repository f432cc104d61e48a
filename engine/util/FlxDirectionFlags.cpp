/*
 * Spells a mask as text and registers the mask constants and operations by name.
 */
#include "engine/util/FlxDirectionFlags.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

std::string FlxDirectionFlags::toString(int32_t mask) {
  if (mask == NONE) return "NONE";
  std::string text;
  if (has(mask, LEFT)) text += " | L";
  if (has(mask, RIGHT)) text += " | R";
  if (has(mask, UP)) text += " | U";
  if (has(mask, DOWN)) text += " | D";
  // Each side found adds a three-character separator before its letter: 0x0011 builds " | L | R",
  // and dropping the first three leaves "L | R". A mask such as 0x0002 adds nothing, and substr(3)
  // on empty text would throw.
  return text.size() >= 3 ? text.substr(3) : std::string();
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxDirectionFlags, "flixel.util.FlxDirectionFlags") {
  c.constant("LEFT", LEFT);
  c.constant("RIGHT", RIGHT);
  c.constant("UP", UP);
  c.constant("DOWN", DOWN);
  c.constant("NONE", NONE);
  c.constant("CEILING", CEILING);
  c.constant("FLOOR", FLOOR);
  c.constant("WALL", WALL);
  c.constant("ANY", ANY);
  c.staticMethod("has", &FlxDirectionFlags::has);
  c.staticMethod("with", &FlxDirectionFlags::with);
  c.staticMethod("without", &FlxDirectionFlags::without);
  c.staticMethod("toString", &FlxDirectionFlags::toString);
}
