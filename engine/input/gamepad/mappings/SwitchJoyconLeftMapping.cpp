/*
 * Maps a single left Joy-Con to the engine's input IDs, using one table for both lookup directions
 * and one for labels. The one stick is set in initValues and named again in getRawID, so the two
 * places must agree.
 */
#include "engine/input/gamepad/mappings/SwitchJoyconLeftMapping.h"

#include "engine/input/gamepad/id/SwitchJoyconLeftID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;
using ID = flixel::input::gamepad::id::SwitchJoyconLeftID;

namespace {

// The arrow buttons stand in for the face buttons: raw DOWN reads as A and raw LEFT as X. MINUS
// serves as START, so BACK has no row, and L goes to EXTRA_0 because the shoulders are taken by SL
// and SR.
constexpr FlxGamepadMapping::Pair BUTTONS[] = {
    {G::A, ID::DOWN},
    {G::B, ID::RIGHT},
    {G::X, ID::LEFT},
    {G::Y, ID::UP},
    {G::LEFT_SHOULDER, ID::SL},
    {G::RIGHT_SHOULDER, ID::SR},
    {G::START, ID::MINUS},
    {G::LEFT_STICK_CLICK, ID::LEFT_STICK_CLICK},
    {G::LEFT_TRIGGER, ID::ZL},
    {G::EXTRA_0, ID::L},
};

constexpr FlxGamepadMapping::Label LABELS[] = {
    {G::A, "down"},
    {G::B, "right"},
    {G::X, "left"},
    {G::Y, "up"},
    {G::LEFT_SHOULDER, "sl"},
    {G::RIGHT_SHOULDER, "sr"},
    {G::START, "minus"},
    {G::LEFT_TRIGGER, "zl"},
    {G::EXTRA_0, "l"},
};

}  // namespace

void SwitchJoyconLeftMapping::initValues() {
  leftStick = ID::LEFT_ANALOG_STICK();
  supportsMotion = true;
}

int32_t SwitchJoyconLeftMapping::getID(int32_t rawID) const {
  return buttonOrStickID(BUTTONS, rawID);
}

// The null stands for the right stick, which this controller does not have.
int32_t SwitchJoyconLeftMapping::getRawID(int32_t inputID) const {
  return buttonOrStickRaw(BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), nullptr);
}

std::optional<std::string> SwitchJoyconLeftMapping::getInputLabel(int32_t inputID) const { return labelFrom(LABELS, inputID); }

}  // namespace flixel::input::gamepad::mappings

RT_REFLECT(flixel::input::gamepad::mappings::SwitchJoyconLeftMapping, "flixel.input.gamepad.mappings.SwitchJoyconLeftMapping") {
  c.constructor<std::optional<flixel::input::gamepad::FlxGamepadAttachment>>({platform::rt::Value()});
}
