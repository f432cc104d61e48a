/*
 * Publishes the four axis choices as named constants, taking their values from the class so the
 * two cannot drift apart.
 */
#include "engine/input/actions/FlxActionAxis.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::actions::FlxActionAxis, "flixel.input.actions.FlxActionAxis") {
  using platform::rt::Value;
  c.constant("X_AXIS", Value(FlxActionAxis::X_AXIS));
  c.constant("Y_AXIS", Value(FlxActionAxis::Y_AXIS));
  c.constant("BOTH_AXES", Value(FlxActionAxis::BOTH_AXES));
  c.constant("EITHER_AXIS", Value(FlxActionAxis::EITHER_AXIS));
}
