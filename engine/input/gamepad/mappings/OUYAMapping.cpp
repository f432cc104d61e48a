/*
 * Translates between input IDs and OUYA raw IDs with one two-way table, and finds stick directions
 * through the base helpers. The sticks set in initValues serve the raw-to-ID search; the opposite
 * direction fetches them from OUYAID.
 */
#include "engine/input/gamepad/mappings/OUYAMapping.h"

#include "engine/input/gamepad/id/OUYAID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;
using ID = flixel::input::gamepad::id::OUYAID;

namespace {

// The raw button A reads as G::B, because G::A belongs to O; do not pair these by letter. BACK and
// START have no rows, so their raw ID is -1 and their label null.
constexpr FlxGamepadMapping::Pair BUTTONS[] = {
    {G::A, ID::O},
    {G::B, ID::A},
    {G::X, ID::U},
    {G::Y, ID::Y},
    {G::LEFT_SHOULDER, ID::LB},
    {G::RIGHT_SHOULDER, ID::RB},
    {G::LEFT_STICK_CLICK, ID::LEFT_STICK_CLICK},
    {G::RIGHT_STICK_CLICK, ID::RIGHT_STICK_CLICK},
    {G::GUIDE, ID::HOME},
    {G::DPAD_UP, ID::DPAD_UP},
    {G::DPAD_DOWN, ID::DPAD_DOWN},
    {G::DPAD_LEFT, ID::DPAD_LEFT},
    {G::DPAD_RIGHT, ID::DPAD_RIGHT},
    {G::LEFT_TRIGGER, ID::LEFT_TRIGGER},
    {G::RIGHT_TRIGGER, ID::RIGHT_TRIGGER},
};

// Labels follow the input ID, so G::B shows "a". LEFT_SHOULDER has no row and takes the shared
// "lb".
constexpr FlxGamepadMapping::Label LABELS[] = {
    {G::A, "o"},
    {G::B, "a"},
    {G::X, "u"},
    {G::Y, "y"},
    {G::GUIDE, "home"},
};

}  // namespace

void OUYAMapping::initValues() {
  leftStick = ID::LEFT_ANALOG_STICK();
  rightStick = ID::RIGHT_ANALOG_STICK();
}

int32_t OUYAMapping::getID(int32_t rawID) const {
  return buttonOrStickID(BUTTONS, rawID);
}

int32_t OUYAMapping::getRawID(int32_t inputID) const {
  return buttonOrStickRaw(BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), ID::RIGHT_ANALOG_STICK().get());
}

std::optional<std::string> OUYAMapping::getInputLabel(int32_t inputID) const { return labelFrom(LABELS, inputID); }

}  // namespace flixel::input::gamepad::mappings

RT_REFLECT(flixel::input::gamepad::mappings::OUYAMapping, "flixel.input.gamepad.mappings.OUYAMapping") {
  c.constructor<std::optional<flixel::input::gamepad::FlxGamepadAttachment>>({platform::rt::Value()});
}
