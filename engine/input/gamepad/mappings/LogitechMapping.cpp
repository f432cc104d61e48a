/*
 * Translates between input IDs and Logitech raw IDs with one table for both directions, leaving
 * stick directions to the base helpers. getID finds those directions only once initValues has set
 * the stick members, while getRawID takes the sticks straight from LogitechID.
 */
#include "engine/input/gamepad/mappings/LogitechMapping.h"

#include "engine/input/gamepad/id/LogitechID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;
using ID = flixel::input::gamepad::id::LogitechID;

namespace {

// The triggers are ordinary two-way rows: raw SEVEN reads as LEFT_TRIGGER, and LEFT_TRIGGER_BUTTON
// has no row, so its raw ID is -1.
constexpr FlxGamepadMapping::Pair BUTTONS[] = {
    {G::A, ID::TWO},
    {G::B, ID::THREE},
    {G::X, ID::ONE},
    {G::Y, ID::FOUR},
    {G::LEFT_SHOULDER, ID::FIVE},
    {G::RIGHT_SHOULDER, ID::SIX},
    {G::BACK, ID::NINE},
    {G::START, ID::TEN},
    {G::LEFT_STICK_CLICK, ID::LEFT_STICK_CLICK},
    {G::RIGHT_STICK_CLICK, ID::RIGHT_STICK_CLICK},
    {G::GUIDE, ID::LOGITECH},
    {G::DPAD_UP, ID::DPAD_UP},
    {G::DPAD_DOWN, ID::DPAD_DOWN},
    {G::DPAD_LEFT, ID::DPAD_LEFT},
    {G::DPAD_RIGHT, ID::DPAD_RIGHT},
    {G::LEFT_TRIGGER, ID::SEVEN},
    {G::RIGHT_TRIGGER, ID::EIGHT},
};

// Keep these in step with BUTTONS: A sits on raw TWO there and shows "2" here. An input without a
// row falls back to the shared label, so DPAD_UP shows "up".
constexpr FlxGamepadMapping::Label LABELS[] = {
    {G::A, "2"},
    {G::B, "3"},
    {G::X, "1"},
    {G::Y, "4"},
    {G::LEFT_SHOULDER, "5"},
    {G::RIGHT_SHOULDER, "6"},
    {G::BACK, "9"},
    {G::START, "10"},
    {G::GUIDE, "logitech"},
    {G::LEFT_TRIGGER, "7"},
    {G::RIGHT_TRIGGER, "8"},
};

}  // namespace

void LogitechMapping::initValues() {
  leftStick = ID::LEFT_ANALOG_STICK();
  rightStick = ID::RIGHT_ANALOG_STICK();
}

int32_t LogitechMapping::getID(int32_t rawID) const {
  return buttonOrStickID(BUTTONS, rawID);
}

int32_t LogitechMapping::getRawID(int32_t inputID) const {
  return buttonOrStickRaw(BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), ID::RIGHT_ANALOG_STICK().get());
}

std::optional<std::string> LogitechMapping::getInputLabel(int32_t inputID) const { return labelFrom(LABELS, inputID); }

}  // namespace flixel::input::gamepad::mappings

RT_REFLECT(flixel::input::gamepad::mappings::LogitechMapping, "flixel.input.gamepad.mappings.LogitechMapping") {
  c.constructor<std::optional<flixel::input::gamepad::FlxGamepadAttachment>>({platform::rt::Value()});
}
