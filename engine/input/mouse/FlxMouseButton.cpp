/*
 * Drives a button's input from stage events and turns each finished press into a swipe. The
 * handlers only press or release the input; update then advances it, storing place and time when
 * the press is seen and pushing a swipe when the release is seen. Both positions come from
 * FlxG.mouse, which must refresh its own before updating its buttons.
 */
#include "engine/input/mouse/FlxMouseButton.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButtonID.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::mouse {

FlxMouseButton::FlxMouseButton(int32_t ID)
    : FlxInput<int32_t>(ID), justPressedPosition(flixel::math::FlxPoint::get()) {}

// Looks the button up in the current FlxG.mouse at each call. The pointer does not own the button,
// and it is null once the mouse has dropped its buttons.
FlxMouseButton* FlxMouseButton::getByID(int32_t id) {
  FlxMouse* mouse = FlxG::mouse.get();
  if (!mouse) return nullptr;
  switch (id) {
    case FlxMouseButtonID::LEFT: return mouse->_leftButton.get();
    case FlxMouseButtonID::MIDDLE: return mouse->_middleButton.get();
    case FlxMouseButtonID::RIGHT: return mouse->_rightButton.get();
    default: return nullptr;
  }
}

void FlxMouseButton::onDown(platform::rt::Ref<platform::display::Event>) {
  if (FlxG::mouse && FlxG::mouse->enabled) press();
}

void FlxMouseButton::onUp(platform::rt::Ref<platform::display::Event>) {
  if (FlxG::mouse && FlxG::mouse->enabled) releaseInput();
}

void FlxMouseButton::update() {
  // Advances the state first, so the tests below see this step's state.
  FlxInput<int32_t>::update();
  FlxMouse* mouse = FlxG::mouse.get();
  if (!mouse) return;
  if (get_justPressed()) {
    if (justPressedPosition) justPressedPosition->set(mouse->screenX, mouse->screenY);
    // Without a game the time is 0, which still differs from the -1 of a button never pressed.
    justPressedTimeInTicks = FlxG::game ? FlxG::game->get_ticks() : 0;
  } else if (get_justReleased() && FlxG::swipes) {
    FlxG::swipes->push(platform::rt::Value(
        platform::rt::make<FlxSwipe>(ID, justPressedPosition, mouse->getScreenPosition(), justPressedTimeInTicks)));
  }
}

// Stores the result back in the field, which update checks before writing a position.
void FlxMouseButton::destroy() { justPressedPosition = flixel::util::FlxDestroyUtil::put(justPressedPosition); }

}  // namespace flixel::input::mouse

RT_REFLECT(flixel::input::mouse::FlxMouseButton, "flixel.input.mouse.FlxMouseButton") {
  using platform::rt::Value;
  c.constructor<int32_t>({Value(0)});
  c.field("justPressedPosition", &FlxMouseButton::justPressedPosition);
  c.field("justPressedTimeInTicks", &FlxMouseButton::justPressedTimeInTicks);
  c.staticMethod("getByID", &FlxMouseButton::getByID);
  c.method("onDown", &FlxMouseButton::onDown, {Value()});
  c.method("onUp", &FlxMouseButton::onUp, {Value()});
  c.method("update", &FlxMouseButton::update);
  c.method("destroy", &FlxMouseButton::destroy);
}
