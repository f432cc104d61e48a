/*
 * Registers the three turn constants for look-up by name at run time; the numbers themselves come
 * from the header.
 */
#include "engine/graphics/frames/FlxFrameAngle.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::graphics::frames::FlxFrameAngle, "flixel.graphics.frames.FlxFrameAngle") {
  c.constant("ANGLE_0", platform::rt::Value(FlxFrameAngle::ANGLE_0));
  c.constant("ANGLE_90", platform::rt::Value(FlxFrameAngle::ANGLE_90));
  c.constant("ANGLE_NEG_90", platform::rt::Value(FlxFrameAngle::ANGLE_NEG_90));
}
