/*
 * Maps a single right Joy-Con to the engine's input IDs, with one table serving both lookup
 * directions and another giving the printed button names. Its stick is treated as the left one
 * both in initValues and in getRawID.
 */
#include "engine/input/gamepad/mappings/SwitchJoyconRightMapping.h"

#include "engine/input/gamepad/id/SwitchJoyconRightID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;
using ID = flixel::input::gamepad::id::SwitchJoyconRightID;

namespace {

// B and X trade places: raw X reads as input B, and raw B as input X, while A and Y keep their
// names. A change here needs the same change in LABELS, which gives "x" for input B.
constexpr FlxGamepadMapping::Pair BUTTONS[] = {
    {G::A, ID::A},
    {G::B, ID::X},
    {G::X, ID::B},
    {G::Y, ID::Y},
    {G::LEFT_SHOULDER, ID::SL},
    {G::RIGHT_SHOULDER, ID::SR},
    {G::START, ID::PLUS},
    {G::LEFT_STICK_CLICK, ID::LEFT_STICK_CLICK},
    {G::GUIDE, ID::HOME},
    {G::RIGHT_TRIGGER, ID::ZR},
    {G::EXTRA_0, ID::R},
};

constexpr FlxGamepadMapping::Label LABELS[] = {
    {G::A, "a"},
    {G::B, "x"},
    {G::X, "b"},
    {G::Y, "y"},
    {G::LEFT_SHOULDER, "sl"},
    {G::RIGHT_SHOULDER, "sr"},
    {G::START, "plus"},
    {G::GUIDE, "home"},
    {G::RIGHT_TRIGGER, "zr"},
    {G::EXTRA_0, "r"},
};

}  // namespace

void SwitchJoyconRightMapping::initValues() {
  leftStick = ID::LEFT_ANALOG_STICK();
  supportsMotion = true;
}

int32_t SwitchJoyconRightMapping::getID(int32_t rawID) const {
  return buttonOrStickID(BUTTONS, rawID);
}

// The null stands for the right stick; the controller's only stick is passed as the left one.
int32_t SwitchJoyconRightMapping::getRawID(int32_t inputID) const {
  return buttonOrStickRaw(BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), nullptr);
}

std::optional<std::string> SwitchJoyconRightMapping::getInputLabel(int32_t inputID) const { return labelFrom(LABELS, inputID); }

}  // namespace flixel::input::gamepad::mappings

RT_REFLECT(flixel::input::gamepad::mappings::SwitchJoyconRightMapping, "flixel.input.gamepad.mappings.SwitchJoyconRightMapping") {
  c.constructor<std::optional<flixel::input::gamepad::FlxGamepadAttachment>>({platform::rt::Value()});
}
