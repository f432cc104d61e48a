/*
 * Maps a Wii remote whose raw codes depend on what is plugged into it. set_attachment chooses the
 * sticks, and the attachment then selects the button table in getID and getRawID, the tilt axes in
 * isAxisForMotion and the label table in getInputLabel. The label methods are static and take no
 * state from an instance, so they can be used without a mapping object.
 */
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"

#include "engine/input/gamepad/id/WiiRemoteID.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;
using ID = flixel::input::gamepad::id::WiiRemoteID;

namespace {

// Used for the bare remote. The two tilt rows are one-way: TILT_PITCH gives its raw axis, but that
// raw axis does not read back as an input.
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
    {G::TILT_PITCH, ID::REMOTE_TILT_PITCH, true},
    {G::TILT_ROLL, ID::REMOTE_TILT_ROLL, true},
};

// The remote's buttons have their own raw IDs while a nunchuk is attached, so they are listed
// again rather than shared with DEFAULT_BUTTONS. C and Z add a left shoulder and a left trigger.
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
    {G::TILT_PITCH, ID::NUNCHUK_TILT_PITCH, true},
    {G::TILT_ROLL, ID::NUNCHUK_TILT_ROLL, true},
};

// The face buttons are crossed, so raw CLASSIC_B reads as input A. ZL and ZR are the shoulders
// here, while L and R are the triggers.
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
    {G::EXTRA_0, ID::CLASSIC_ONE},
    {G::EXTRA_1, ID::CLASSIC_TWO},
};

// The last three rows matter only when getLabelDefault is called directly, since getWiiInputLabel
// answers BACK, START and GUIDE before it reaches a table.
constexpr FlxGamepadMapping::Label DEFAULT_LABELS[] = {
    {G::X, "1"}, {G::Y, "2"}, {G::BACK, "minus"}, {G::START, "plus"}, {G::GUIDE, "home"},
};

// There are no rows for BACK, START and GUIDE, so getLabelNunchuk alone gives no label for them,
// while getWiiInputLabel does.
constexpr FlxGamepadMapping::Label NUNCHUK_LABELS[] = {
    {G::X, "1"}, {G::Y, "2"}, {G::LEFT_SHOULDER, "c"}, {G::LEFT_TRIGGER, "z"},
};

constexpr FlxGamepadMapping::Label CLASSIC_LABELS[] = {
    {G::A, "b"},  {G::B, "a"},  {G::X, "y"},        {G::Y, "x"},        {G::LEFT_SHOULDER, "zl"},
    {G::RIGHT_SHOULDER, "zr"},  {G::LEFT_TRIGGER, "l"}, {G::RIGHT_TRIGGER, "r"}, {G::EXTRA_0, "1"},
    {G::EXTRA_1, "2"},
};

// The null check has to come first, because building a std::string from a null pointer is
// undefined.
std::optional<std::string> text(const char* label) {
  return label ? std::optional<std::string>(label) : std::nullopt;
}

// Scans in order and returns the first match, or null when the input has no row.
const char* labelOf(std::span<const FlxGamepadMapping::Label> table, int32_t inputID) {
  for (const auto& l : table)
    if (l.input == inputID) return l.text;
  return nullptr;
}

}  // namespace

// The sticks are left out because they depend on the attachment; set_attachment assigns them.
void WiiRemoteMapping::initValues() { supportsMotion = true; }

// The sticks follow the attachment: the remote's d-pad alone, or the
// attachment's analog sticks.
FlxGamepadAttachment WiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
  // Every attachment other than NONE gets the analog left stick, but only the classic controller
  // has a right one. With a nunchuk, leftStick is the analog stick and rightStick is null, which
  // also clears a stick left from an earlier classic controller.
  leftStick = value == FlxGamepadAttachment::NONE ? ID::REMOTE_DPAD() : ID::LEFT_ANALOG_STICK();
  rightStick = value == FlxGamepadAttachment::WII_CLASSIC_CONTROLLER ? ID::RIGHT_ANALOG_STICK() : nullptr;
  return FlxGamepadMapping::set_attachment(value);
}

// NONE and any attachment not named here use the bare remote's table. getRawID must branch the
// same way, or the two directions would disagree.
int32_t WiiRemoteMapping::getID(int32_t rawID) const {
  switch (attachment) {
    case FlxGamepadAttachment::WII_NUNCHUCK: return getIDNunchuk(rawID);
    case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER: return getIDClassicController(rawID);
    default: return getIDDefault(rawID);
  }
}

int32_t WiiRemoteMapping::getRawID(int32_t inputID) const {
  switch (attachment) {
    case FlxGamepadAttachment::WII_NUNCHUCK: return getRawNunchuk(inputID);
    case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER: return getRawClassicController(inputID);
    default: return getRawDefault(inputID);
  }
}

// Only the table is searched. The d-pad is also the left stick in this mode, but its raw codes
// read as the DPAD inputs.
int32_t WiiRemoteMapping::getIDDefault(int32_t rawID) const { return idIn(DEFAULT_BUTTONS, rawID); }

int32_t WiiRemoteMapping::getIDNunchuk(int32_t rawID) const { return idIn(NUNCHUK_BUTTONS, rawID); }

// Unlike the other two modes, raw stick codes are looked up here as well as buttons.
int32_t WiiRemoteMapping::getIDClassicController(int32_t rawID) const {
  return buttonOrStickID(CLASSIC_BUTTONS, rawID);
}

// No stick is consulted, so only inputs with a row in DEFAULT_BUTTONS have a raw ID.
int32_t WiiRemoteMapping::getRawDefault(int32_t inputID) const { return rawIn(DEFAULT_BUTTONS, inputID); }

// The nunchuk's stick directions answer here only: raw to ID they read NONE.
int32_t WiiRemoteMapping::getRawNunchuk(int32_t inputID) const {
  return buttonOrStickRaw(NUNCHUK_BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), nullptr);
}

int32_t WiiRemoteMapping::getRawClassicController(int32_t inputID) const {
  return buttonOrStickRaw(CLASSIC_BUTTONS, inputID, ID::LEFT_ANALOG_STICK().get(), ID::RIGHT_ANALOG_STICK().get());
}

// The answer does not depend on the attachment: only REMOTE_NULL_AXIS counts as flipped.
bool WiiRemoteMapping::isAxisFlipped(int32_t axisRawID) const { return axisRawID == ID::REMOTE_NULL_AXIS; }

// The tilt axes have different raw IDs with and without a nunchuk, so only the current pair
// counts. With a classic controller no axis is a motion axis, even though supportsMotion stays
// true.
bool WiiRemoteMapping::isAxisForMotion(int32_t axisRawID) const {
  switch (attachment) {
    case FlxGamepadAttachment::NONE:
      return axisRawID == ID::REMOTE_TILT_PITCH || axisRawID == ID::REMOTE_TILT_ROLL;
    case FlxGamepadAttachment::WII_NUNCHUCK:
      return axisRawID == ID::NUNCHUK_TILT_PITCH || axisRawID == ID::NUNCHUK_TILT_ROLL;
    default: return false;
  }
}

// The Wii names win, and the base class is asked only when they have none. With no attachment, X
// gives "1" from the table, while A has no row and goes on to the base.
std::optional<std::string> WiiRemoteMapping::getInputLabel(int32_t inputID) const {
  if (auto label = getWiiInputLabel(inputID, attachment)) return label;
  return FlxGamepadMapping::getInputLabel(inputID);
}

// The attachment comes in as an argument because a static method has no mapping to read it from.
std::optional<std::string> WiiRemoteMapping::getWiiInputLabel(int32_t inputID, FlxGamepadAttachment attachment) {
  // These three names hold for every attachment, so BACK is "minus" even with a classic
  // controller, where its raw button is CLASSIC_SELECT.
  switch (inputID) {
    case G::BACK: return std::string("minus");
    case G::START: return std::string("plus");
    case G::GUIDE: return std::string("home");
    default: break;
  }
  switch (attachment) {
    case FlxGamepadAttachment::WII_NUNCHUCK: return getLabelNunchuk(inputID);
    case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER: return getLabelClassicController(inputID);
    default: return getLabelDefault(inputID);
  }
}

std::optional<std::string> WiiRemoteMapping::getLabelDefault(int32_t inputID) {
  return text(labelOf(DEFAULT_LABELS, inputID));
}

std::optional<std::string> WiiRemoteMapping::getLabelNunchuk(int32_t inputID) {
  return text(labelOf(NUNCHUK_LABELS, inputID));
}

std::optional<std::string> WiiRemoteMapping::getLabelClassicController(int32_t inputID) {
  return text(labelOf(CLASSIC_LABELS, inputID));
}

}  // namespace flixel::input::gamepad::mappings

// The lookups for each mode are registered too, so reflection can call one directly, whatever the
// current attachment is.
RT_REFLECT(flixel::input::gamepad::mappings::WiiRemoteMapping, "flixel.input.gamepad.mappings.WiiRemoteMapping") {
  c.constructor<std::optional<flixel::input::gamepad::FlxGamepadAttachment>>({platform::rt::Value()});
  c.method("getIDDefault", &WiiRemoteMapping::getIDDefault);
  c.method("getIDNunchuk", &WiiRemoteMapping::getIDNunchuk);
  c.method("getIDClassicController", &WiiRemoteMapping::getIDClassicController);
  c.method("getRawDefault", &WiiRemoteMapping::getRawDefault);
  c.method("getRawNunchuk", &WiiRemoteMapping::getRawNunchuk);
  c.method("getRawClassicController", &WiiRemoteMapping::getRawClassicController);
  c.staticMethod("getWiiInputLabel", &WiiRemoteMapping::getWiiInputLabel);
  c.staticMethod("getLabelDefault", &WiiRemoteMapping::getLabelDefault);
  c.staticMethod("getLabelNunchuk", &WiiRemoteMapping::getLabelNunchuk);
  c.staticMethod("getLabelClassicController", &WiiRemoteMapping::getLabelClassicController);
}
