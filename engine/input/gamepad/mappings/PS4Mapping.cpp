/*
 * Translates between the PS4 controller's raw codes and the engine's input IDs through one table
 * read in both directions, with a second table for button names. initValues supplies the sticks
 * and capability flags, and the lookups hand the tables to helpers inherited from
 * FlxGamepadMapping.
 */
#include "engine/input/gamepad/mappings/PS4Mapping.h"

#include "engine/input/gamepad/id/PS4ID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;
using ID = flixel::input::gamepad::id::PS4ID;

namespace {

// The true on the last two rows makes them one-way: LEFT_TRIGGER gives raw L2, while raw L2 gives
// NONE.
constexpr FlxGamepadMapping::Pair BUTTONS[] = {
    {G::A, ID::X},
    {G::B, ID::CIRCLE},
    {G::X, ID::SQUARE},
    {G::Y, ID::TRIANGLE},
    {G::LEFT_SHOULDER, ID::L1},
    {G::RIGHT_SHOULDER, ID::R1},
    {G::BACK, ID::SHARE},
    {G::START, ID::OPTIONS},
    {G::LEFT_STICK_CLICK, ID::LEFT_STICK_CLICK},
    {G::RIGHT_STICK_CLICK, ID::RIGHT_STICK_CLICK},
    {G::GUIDE, ID::PS},
    {G::DPAD_UP, ID::DPAD_UP},
    {G::DPAD_DOWN, ID::DPAD_DOWN},
    {G::DPAD_LEFT, ID::DPAD_LEFT},
    {G::DPAD_RIGHT, ID::DPAD_RIGHT},
    {G::LEFT_TRIGGER, ID::L2, true},
    {G::RIGHT_TRIGGER, ID::R2, true},
};

// The stick clicks and the d-pad are in BUTTONS but have no row here.
constexpr FlxGamepadMapping::Label LABELS[] = {
    {G::A, "x"},
    {G::B, "circle"},
    {G::X, "square"},
    {G::Y, "triangle"},
    {G::LEFT_SHOULDER, "l1"},
    {G::RIGHT_SHOULDER, "r1"},
    {G::BACK, "share"},
    {G::START, "options"},
    {G::GUIDE, "ps"},
    {G::LEFT_TRIGGER, "l2"},
    {G::RIGHT_TRIGGER, "r2"},
};

}  // namespace

void PS4Mapping::initValues() {
  leftStick = ID::LEFT_ANALOG_STICK();
  rightStick = ID::RIGHT_ANALOG_STICK();
  supportsMotion = true;
  supportsPointer = true;
}

int32_t PS4Mapping::getID(int32_t rawID) const {
  return buttonOrStickID(BUTTONS, rawID);
}

// Both sticks go in beside the table, so stick directions can resolve to raw IDs as well as
// buttons.
int32_t PS4Mapping::getRawID(int32_t inputID) const {
  return buttonOrStickRaw(BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), ID::RIGHT_ANALOG_STICK().get());
}

std::optional<std::string> PS4Mapping::getInputLabel(int32_t inputID) const { return labelFrom(LABELS, inputID); }

}  // namespace flixel::input::gamepad::mappings

RT_REFLECT(flixel::input::gamepad::mappings::PS4Mapping, "flixel.input.gamepad.mappings.PS4Mapping") {
  c.constructor<std::optional<flixel::input::gamepad::FlxGamepadAttachment>>({platform::rt::Value()});
}
