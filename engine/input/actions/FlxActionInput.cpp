/*
 * Supplies the parts common to all bindings: a check that fails unless overridden, and the test
 * that compares a source's state with the wanted trigger.
 */
#include "engine/input/actions/FlxActionInput.h"

#include "engine/input/FlxInputState.h"
#include "engine/input/actions/FlxAction.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

// A binding without its own check never fires. Overrides receive the evaluating action as the
// argument.
bool FlxActionInput::check(FlxAction*) { return false; }

bool FlxActionInput::compareState(int32_t trigger, int32_t state) {
  using flixel::input::FlxInputState;
  // A source in JUST_PRESSED satisfies both PRESSED and JUST_PRESSED, but once it moves on to
  // PRESSED only the PRESSED trigger still passes. That is how a held key fires a JUST_PRESSED
  // binding once.
  switch (trigger) {
    case FlxInputState::RELEASED: return state == FlxInputState::RELEASED || state == FlxInputState::JUST_RELEASED;
    case FlxInputState::PRESSED: return state == FlxInputState::PRESSED || state == FlxInputState::JUST_PRESSED;
    case FlxInputState::JUST_PRESSED: return state == FlxInputState::JUST_PRESSED;
    case FlxInputState::JUST_RELEASED: return state == FlxInputState::JUST_RELEASED;
    // An unknown trigger matches no state.
    default: return false;
  }
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInput, "flixel.input.actions.FlxActionInput") {
  c.field("type", &FlxActionInput::type);
  c.field("device", &FlxActionInput::device);
  c.field("deviceID", &FlxActionInput::deviceID);
  c.field("destroyed", &FlxActionInput::destroyed);
  c.field("inputID", &FlxActionInput::inputID);
  c.field("trigger", &FlxActionInput::trigger);
  c.method("update", &FlxActionInput::update);
  c.method("destroy", &FlxActionInput::destroy);
  c.method("check", &FlxActionInput::check);
  c.staticMethod("compareState", &FlxActionInput::compareState);
}
