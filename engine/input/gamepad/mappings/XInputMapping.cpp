/*
 * Maps XInput raw codes to engine input IDs and back through a single table, with both sticks set
 * in initValues. It does not override getInputLabel, so labels come from the base class.
 */
#include "engine/input/gamepad/mappings/XInputMapping.h"

#include "engine/input/gamepad/id/XInputID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;
using ID = flixel::input::gamepad::id::XInputID;

namespace {

// Names match on both sides except the shoulders, which are LB and RB in raw form. No row is
// one-way, so raw LEFT_TRIGGER also reads back as the LEFT_TRIGGER input.
constexpr FlxGamepadMapping::Pair BUTTONS[] = {
    {G::A, ID::A},
    {G::B, ID::B},
    {G::X, ID::X},
    {G::Y, ID::Y},
    {G::LEFT_SHOULDER, ID::LB},
    {G::RIGHT_SHOULDER, ID::RB},
    {G::BACK, ID::BACK},
    {G::START, ID::START},
    {G::LEFT_STICK_CLICK, ID::LEFT_STICK_CLICK},
    {G::RIGHT_STICK_CLICK, ID::RIGHT_STICK_CLICK},
    {G::GUIDE, ID::GUIDE},
    {G::DPAD_UP, ID::DPAD_UP},
    {G::DPAD_DOWN, ID::DPAD_DOWN},
    {G::DPAD_LEFT, ID::DPAD_LEFT},
    {G::DPAD_RIGHT, ID::DPAD_RIGHT},
    {G::LEFT_TRIGGER, ID::LEFT_TRIGGER},
    {G::RIGHT_TRIGGER, ID::RIGHT_TRIGGER},
};

}  // namespace

void XInputMapping::initValues() {
  leftStick = ID::LEFT_ANALOG_STICK();
  rightStick = ID::RIGHT_ANALOG_STICK();
}

int32_t XInputMapping::getID(int32_t rawID) const {
  return buttonOrStickID(BUTTONS, rawID);
}

// Takes the same two sticks that initValues assigns; a change to one place needs the other.
int32_t XInputMapping::getRawID(int32_t inputID) const {
  return buttonOrStickRaw(BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), ID::RIGHT_ANALOG_STICK().get());
}

}  // namespace flixel::input::gamepad::mappings

RT_REFLECT(flixel::input::gamepad::mappings::XInputMapping, "flixel.input.gamepad.mappings.XInputMapping") {
  c.constructor<std::optional<flixel::input::gamepad::FlxGamepadAttachment>>({platform::rt::Value()});
}
