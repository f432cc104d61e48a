/*
 * Maps the Switch Pro controller's raw codes to engine input IDs and back through one table, and
 * gives each input the name printed on the button. initValues sets both sticks and the motion
 * flag, and the lookups run through helpers of the base class.
 */
#include "engine/input/gamepad/mappings/SwitchProMapping.h"

#include "engine/input/gamepad/id/SwitchProID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;
using ID = flixel::input::gamepad::id::SwitchProID;

namespace {

// Both face pairs are crossed: raw B reads as input A, raw A as input B, raw Y as X and raw X as
// Y. ZL and ZR are not marked one-way, so raw ZL reads back as LEFT_TRIGGER.
constexpr FlxGamepadMapping::Pair BUTTONS[] = {
    {G::A, ID::B},
    {G::B, ID::A},
    {G::X, ID::Y},
    {G::Y, ID::X},
    {G::LEFT_SHOULDER, ID::L},
    {G::RIGHT_SHOULDER, ID::R},
    {G::BACK, ID::MINUS},
    {G::START, ID::PLUS},
    {G::LEFT_STICK_CLICK, ID::LEFT_STICK_CLICK},
    {G::RIGHT_STICK_CLICK, ID::RIGHT_STICK_CLICK},
    {G::GUIDE, ID::HOME},
    {G::DPAD_UP, ID::DPAD_UP},
    {G::DPAD_DOWN, ID::DPAD_DOWN},
    {G::DPAD_LEFT, ID::DPAD_LEFT},
    {G::DPAD_RIGHT, ID::DPAD_RIGHT},
    {G::LEFT_TRIGGER, ID::ZL},
    {G::RIGHT_TRIGGER, ID::ZR},
    {G::EXTRA_0, ID::CAPTURE},
};

// These follow the crossed rows of BUTTONS, so input X is labelled "y"; the two tables have to
// change together.
constexpr FlxGamepadMapping::Label LABELS[] = {
    {G::A, "b"},
    {G::B, "a"},
    {G::X, "y"},
    {G::Y, "x"},
    {G::LEFT_SHOULDER, "l"},
    {G::RIGHT_SHOULDER, "r"},
    {G::BACK, "minus"},
    {G::START, "plus"},
    {G::GUIDE, "home"},
    {G::LEFT_TRIGGER, "zl"},
    {G::RIGHT_TRIGGER, "zr"},
    {G::EXTRA_0, "capture"},
};

}  // namespace

void SwitchProMapping::initValues() {
  leftStick = ID::LEFT_ANALOG_STICK();
  rightStick = ID::RIGHT_ANALOG_STICK();
  supportsMotion = true;
}

int32_t SwitchProMapping::getID(int32_t rawID) const {
  return buttonOrStickID(BUTTONS, rawID);
}

int32_t SwitchProMapping::getRawID(int32_t inputID) const {
  return buttonOrStickRaw(BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), ID::RIGHT_ANALOG_STICK().get());
}

std::optional<std::string> SwitchProMapping::getInputLabel(int32_t inputID) const { return labelFrom(LABELS, inputID); }

}  // namespace flixel::input::gamepad::mappings

RT_REFLECT(flixel::input::gamepad::mappings::SwitchProMapping, "flixel.input.gamepad.mappings.SwitchProMapping") {
  c.constructor<std::optional<flixel::input::gamepad::FlxGamepadAttachment>>({platform::rt::Value()});
}
