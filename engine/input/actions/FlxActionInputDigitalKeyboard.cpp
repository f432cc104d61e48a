/*
 * Tests the bound key by asking the engine keyboard for its status, putting the two broader
 * triggers together from two questions each.
 */
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"

#include "engine/core/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

bool FlxActionInputDigitalKeyboard::check(FlxAction*) {
  using flixel::input::FlxInputState;
  // Without a keyboard even a RELEASED trigger is false.
  if (!FlxG::keys) return false;
  auto has = [this](int32_t state) { return FlxG::keys->checkStatus(inputID, state); };
  switch (trigger) {
    // A key in JUST_PRESSED passes both a PRESSED and a JUST_PRESSED binding; the just triggers
    // accept their one state only.
    case FlxInputState::PRESSED: return has(FlxInputState::PRESSED) || has(FlxInputState::JUST_PRESSED);
    case FlxInputState::RELEASED: return has(FlxInputState::RELEASED) || has(FlxInputState::JUST_RELEASED);
    case FlxInputState::JUST_PRESSED: return has(FlxInputState::JUST_PRESSED);
    case FlxInputState::JUST_RELEASED: return has(FlxInputState::JUST_RELEASED);
    default: return false;
  }
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputDigitalKeyboard,
           "flixel.input.actions.FlxActionInputDigitalKeyboard") {
  c.constructor<int32_t, int32_t>();
}
