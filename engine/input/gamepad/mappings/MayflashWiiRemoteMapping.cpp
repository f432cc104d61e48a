/*
 * Chooses among three button tables by the current attachment: the remote alone, with a nunchuk,
 * or with a classic controller. set_attachment swaps the sticks and stores the attachment, and
 * getID and getRawID switch on that stored value, so the attachment should be changed through it
 * and not by writing the member. Labels come from the Wii remote's rules first and the generic
 * ones second.
 */
#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "engine/input/gamepad/id/MayflashWiiRemoteID.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;
using ID = flixel::input::gamepad::id::MayflashWiiRemoteID;

namespace {

// The remote alone has no shoulder or trigger rows, and its lookups add no stick directions, so
// getRawID(LEFT_SHOULDER) is -1.
constexpr FlxGamepadMapping::Pair DEFAULT_BUTTONS[] = {
    {G::A, ID::REMOTE_A},
    {G::B, ID::REMOTE_B},
    {G::X, ID::REMOTE_ONE},
    {G::Y, ID::REMOTE_TWO},
    {G::BACK, ID::REMOTE_MINUS},
    {G::START, ID::REMOTE_PLUS},
    {G::GUIDE, ID::REMOTE_HOME},
    {G::DPAD_UP, ID::REMOTE_DPAD_UP},
    {G::DPAD_DOWN, ID::REMOTE_DPAD_DOWN},
    {G::DPAD_LEFT, ID::REMOTE_DPAD_LEFT},
    {G::DPAD_RIGHT, ID::REMOTE_DPAD_RIGHT},
};

// The pointer rows are one-way: POINTER_X gives NUNCHUK_POINTER_X, but idIn skips the row when
// translating back, so that raw ID does not read as POINTER_X.
constexpr FlxGamepadMapping::Pair NUNCHUK_BUTTONS[] = {
    {G::A, ID::NUNCHUK_A},
    {G::B, ID::NUNCHUK_B},
    {G::X, ID::NUNCHUK_ONE},
    {G::Y, ID::NUNCHUK_TWO},
    {G::LEFT_SHOULDER, ID::NUNCHUK_C},
    {G::LEFT_TRIGGER, ID::NUNCHUK_Z},
    {G::BACK, ID::NUNCHUK_MINUS},
    {G::START, ID::NUNCHUK_PLUS},
    {G::GUIDE, ID::NUNCHUK_HOME},
    {G::DPAD_UP, ID::NUNCHUK_DPAD_UP},
    {G::DPAD_DOWN, ID::NUNCHUK_DPAD_DOWN},
    {G::DPAD_LEFT, ID::NUNCHUK_DPAD_LEFT},
    {G::DPAD_RIGHT, ID::NUNCHUK_DPAD_RIGHT},
    {G::POINTER_X, ID::NUNCHUK_POINTER_X, true},
    {G::POINTER_Y, ID::NUNCHUK_POINTER_Y, true},
};

// The face buttons are crossed: the controller's B reads as A and its A as B, and X and Y swap in
// the same way. ZL and ZR are the shoulders, while L and R are the triggers. The two EXTRA rows
// are one-way, so they give a raw ID but are not found from one.
constexpr FlxGamepadMapping::Pair CLASSIC_BUTTONS[] = {
    {G::A, ID::CLASSIC_B},
    {G::B, ID::CLASSIC_A},
    {G::X, ID::CLASSIC_Y},
    {G::Y, ID::CLASSIC_X},
    {G::LEFT_SHOULDER, ID::CLASSIC_ZL},
    {G::RIGHT_SHOULDER, ID::CLASSIC_ZR},
    {G::LEFT_TRIGGER, ID::CLASSIC_L},
    {G::RIGHT_TRIGGER, ID::CLASSIC_R},
    {G::BACK, ID::CLASSIC_SELECT},
    {G::START, ID::CLASSIC_START},
    {G::GUIDE, ID::CLASSIC_HOME},
    {G::DPAD_UP, ID::CLASSIC_DPAD_UP},
    {G::DPAD_DOWN, ID::CLASSIC_DPAD_DOWN},
    {G::DPAD_LEFT, ID::CLASSIC_DPAD_LEFT},
    {G::DPAD_RIGHT, ID::CLASSIC_DPAD_RIGHT},
    {G::EXTRA_0, ID::CLASSIC_ONE, true},
    {G::EXTRA_1, ID::CLASSIC_TWO, true},
};

}  // namespace

// The sticks are not set here, because during construction this runs after set_attachment and
// would overwrite the choice made there.
void MayflashWiiRemoteMapping::initValues() { supportsPointer = true; }

// The sticks follow the attachment: the remote's d-pad alone, or the
// attachment's analog sticks.
FlxGamepadAttachment MayflashWiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
  // The nunchuk and the classic controller share the analog left stick, but only the classic
  // controller has a right one. Going from classic to nunchuk thus keeps a left stick and resets
  // the right to null.
  leftStick = value == FlxGamepadAttachment::NONE ? ID::REMOTE_DPAD() : ID::LEFT_ANALOG_STICK();
  rightStick = value == FlxGamepadAttachment::WII_CLASSIC_CONTROLLER ? ID::RIGHT_ANALOG_STICK() : nullptr;
  // The base call stores the value that getID and getRawID switch on; without it the sticks would
  // change but the button tables would not.
  return FlxGamepadMapping::set_attachment(value);
}

int32_t MayflashWiiRemoteMapping::getID(int32_t rawID) const {
  switch (attachment) {
    case FlxGamepadAttachment::WII_NUNCHUCK: return getIDNunchuk(rawID);
    case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER: return getIDClassicController(rawID);
    // Takes NONE, the remote without an attachment.
    default: return getIDDefault(rawID);
  }
}

int32_t MayflashWiiRemoteMapping::getRawID(int32_t inputID) const {
  switch (attachment) {
    case FlxGamepadAttachment::WII_NUNCHUCK: return getRawNunchuk(inputID);
    case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER: return getRawClassicController(inputID);
    default: return getRawDefault(inputID);
  }
}

int32_t MayflashWiiRemoteMapping::getIDDefault(int32_t rawID) const { return idIn(DEFAULT_BUTTONS, rawID); }

int32_t MayflashWiiRemoteMapping::getIDNunchuk(int32_t rawID) const { return idIn(NUNCHUK_BUTTONS, rawID); }

// The stick fallback reads the current leftStick and rightStick, so a direct call under another
// attachment searches that attachment's sticks.
int32_t MayflashWiiRemoteMapping::getIDClassicController(int32_t rawID) const {
  return buttonOrStickID(CLASSIC_BUTTONS, rawID);
}

int32_t MayflashWiiRemoteMapping::getRawDefault(int32_t inputID) const { return rawIn(DEFAULT_BUTTONS, inputID); }

// The nunchuk's stick directions answer here only: raw to ID they read NONE.
int32_t MayflashWiiRemoteMapping::getRawNunchuk(int32_t inputID) const {
  // With null for the right stick, RIGHT_STICK_DIGITAL_UP gives -1, while the left directions
  // still resolve.
  return buttonOrStickRaw(NUNCHUK_BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), nullptr);
}

// Takes both sticks from the ID class, so the result does not depend on the attachment set at the
// time.
int32_t MayflashWiiRemoteMapping::getRawClassicController(int32_t inputID) const {
  return buttonOrStickRaw(CLASSIC_BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), ID::RIGHT_ANALOG_STICK().get());
}

std::optional<std::string> MayflashWiiRemoteMapping::getInputLabel(int32_t inputID) const {
  if (auto label = WiiRemoteMapping::getWiiInputLabel(inputID, attachment)) return label;
  // This fallback asks getRawID under the current attachment, so an input missing from the active
  // table gets no generic label: with no attachment, LEFT_SHOULDER ends as null here.
  return FlxGamepadMapping::getInputLabel(inputID);
}

}  // namespace flixel::input::gamepad::mappings

RT_REFLECT(flixel::input::gamepad::mappings::MayflashWiiRemoteMapping, "flixel.input.gamepad.mappings.MayflashWiiRemoteMapping") {
  c.constructor<std::optional<flixel::input::gamepad::FlxGamepadAttachment>>({platform::rt::Value()});
  // The lookups for each attachment are also callable by name, bypassing the switch on the current
  // one.
  c.method("getIDDefault", &MayflashWiiRemoteMapping::getIDDefault);
  c.method("getIDNunchuk", &MayflashWiiRemoteMapping::getIDNunchuk);
  c.method("getIDClassicController", &MayflashWiiRemoteMapping::getIDClassicController);
  c.method("getRawDefault", &MayflashWiiRemoteMapping::getRawDefault);
  c.method("getRawNunchuk", &MayflashWiiRemoteMapping::getRawNunchuk);
  c.method("getRawClassicController", &MayflashWiiRemoteMapping::getRawClassicController);
}
