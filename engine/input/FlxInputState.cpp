/*
 * Publishes the four state numbers to reflection; both pressed states are above zero, and both
 * released states are zero or below.
 */
#include "engine/input/FlxInputState.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::FlxInputState, "flixel.input.FlxInputState") {
  using platform::rt::Value;
  c.constant("JUST_RELEASED", Value(FlxInputState::JUST_RELEASED));
  c.constant("RELEASED", Value(FlxInputState::RELEASED));
  c.constant("PRESSED", Value(FlxInputState::PRESSED));
  c.constant("JUST_PRESSED", Value(FlxInputState::JUST_PRESSED));
}
