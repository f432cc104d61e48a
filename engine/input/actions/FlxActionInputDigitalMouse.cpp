/*
 * Maps a button ID to one of the engine mouse's buttons and tests its state. buttonOf does the
 * lookup for isDown and check alike; isDown is static, so the click-and-drag binding can ask about
 * a button without creating a digital one.
 */
#include "engine/input/actions/FlxActionInputDigitalMouse.h"

#include "engine/core/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/input/mouse/FlxMouseButtonID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

using flixel::input::FlxInputState;
using flixel::input::mouse::FlxMouseButtonID;

const flixel::input::mouse::FlxMouseButton* FlxActionInputDigitalMouse::buttonOf(int32_t buttonID) {
  if (!FlxG::mouse) return nullptr;
  switch (buttonID) {
    case FlxMouseButtonID::LEFT: return FlxG::mouse->_leftButton.get();
    case FlxMouseButtonID::MIDDLE: return FlxG::mouse->_middleButton.get();
    case FlxMouseButtonID::RIGHT: return FlxG::mouse->_rightButton.get();
    default: return nullptr;
  }
}

bool FlxActionInputDigitalMouse::isDown(int32_t buttonID) {
  auto* button = buttonOf(buttonID);
  return button && (button->current == FlxInputState::PRESSED || button->current == FlxInputState::JUST_PRESSED);
}

bool FlxActionInputDigitalMouse::check(FlxAction*) {
  auto* button = buttonOf(inputID);
  // This has to come before the RELEASED case: isDown is false for a missing button, so !isDown
  // would let an unknown ID pass as released.
  if (!button) return false;
  int32_t state = button->current;
  switch (trigger) {
    case FlxInputState::JUST_PRESSED: return state == FlxInputState::JUST_PRESSED;
    case FlxInputState::PRESSED: return isDown(inputID);
    // Covers JUST_RELEASED as well, so a button just let go passes both release triggers.
    case FlxInputState::RELEASED: return !isDown(inputID);
    case FlxInputState::JUST_RELEASED: return state == FlxInputState::JUST_RELEASED;
    default: return false;
  }
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputDigitalMouse, "flixel.input.actions.FlxActionInputDigitalMouse") {
  c.constructor<int32_t, int32_t>();
}
