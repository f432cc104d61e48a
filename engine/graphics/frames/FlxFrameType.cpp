/*
 * Registers the two frame type constants for look-up by name at run time.
 */
#include "engine/graphics/frames/FlxFrameType.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::graphics::frames::FlxFrameType, "flixel.graphics.frames.FlxFrameType") {
  c.constant("REGULAR", platform::rt::Value(FlxFrameType::REGULAR));
  c.constant("EMPTY", platform::rt::Value(FlxFrameType::EMPTY));
}
