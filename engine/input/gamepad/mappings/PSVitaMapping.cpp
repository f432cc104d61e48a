/*
 * Translates PS Vita raw codes to engine input IDs and back through one shared table, and names
 * the inputs through another. Besides the tables and the two sticks it answers which raw axes run
 * the other way.
 */
#include "engine/input/gamepad/mappings/PSVitaMapping.h"

#include "engine/input/gamepad/id/PSVitaID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;
using ID = flixel::input::gamepad::id::PSVitaID;

namespace {

// This table has no rows for stick clicks, guide or triggers. None of the rows is one-way, so raw
// CIRCLE reads as B and B gives raw CIRCLE.
constexpr FlxGamepadMapping::Pair BUTTONS[] = {
    {G::A, ID::X},
    {G::B, ID::CIRCLE},
    {G::X, ID::SQUARE},
    {G::Y, ID::TRIANGLE},
    {G::LEFT_SHOULDER, ID::L},
    {G::RIGHT_SHOULDER, ID::R},
    {G::BACK, ID::SELECT},
    {G::START, ID::START},
    {G::DPAD_UP, ID::DPAD_UP},
    {G::DPAD_DOWN, ID::DPAD_DOWN},
    {G::DPAD_LEFT, ID::DPAD_LEFT},
    {G::DPAD_RIGHT, ID::DPAD_RIGHT},
};

constexpr FlxGamepadMapping::Label LABELS[] = {
    {G::A, "x"},
    {G::B, "circle"},
    {G::X, "square"},
    {G::Y, "triangle"},
    {G::LEFT_SHOULDER, "l1"},
    {G::RIGHT_SHOULDER, "r1"},
    {G::BACK, "select"},
    {G::LEFT_TRIGGER, "l2"},
    {G::RIGHT_TRIGGER, "r2"},
};

}  // namespace

void PSVitaMapping::initValues() {
  leftStick = ID::LEFT_ANALOG_STICK();
  rightStick = ID::RIGHT_ANALOG_STICK();
}

int32_t PSVitaMapping::getID(int32_t rawID) const {
  return buttonOrStickID(BUTTONS, rawID);
}

int32_t PSVitaMapping::getRawID(int32_t inputID) const {
  return buttonOrStickRaw(BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), ID::RIGHT_ANALOG_STICK().get());
}

std::optional<std::string> PSVitaMapping::getInputLabel(int32_t inputID) const { return labelFrom(LABELS, inputID); }

// The argument is a raw axis ID, not an input ID. Only the y axis of each stick matches; the x
// axes and any other axis give false.
bool PSVitaMapping::isAxisFlipped(int32_t axisRawID) const {
  return axisRawID == ID::LEFT_ANALOG_STICK()->y || axisRawID == ID::RIGHT_ANALOG_STICK()->y;
}

}  // namespace flixel::input::gamepad::mappings

RT_REFLECT(flixel::input::gamepad::mappings::PSVitaMapping, "flixel.input.gamepad.mappings.PSVitaMapping") {
  c.constructor<std::optional<flixel::input::gamepad::FlxGamepadAttachment>>({platform::rt::Value()});
}
