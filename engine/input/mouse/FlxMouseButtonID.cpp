/*
 * Publishes the three button identifiers to the runtime's reflection as constants, without
 * registering a constructor.
 */
#include "engine/input/mouse/FlxMouseButtonID.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::mouse::FlxMouseButtonID, "flixel.input.mouse.FlxMouseButtonID") {
  using platform::rt::Value;
  c.constant("LEFT", Value(FlxMouseButtonID::LEFT));
  c.constant("MIDDLE", Value(FlxMouseButtonID::MIDDLE));
  c.constant("RIGHT", Value(FlxMouseButtonID::RIGHT));
}
