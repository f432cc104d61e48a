/*
 * Supplies the lookups that the model mappings build on: linear searches over a model's button and
 * label tables, a fallback to the digital directions of its sticks, and the shared labels. A miss
 * is G::NONE for an input ID, -1 for a raw ID and null for a label. Subclasses pass their tables
 * to the protected helpers and keep leftStick and rightStick filled, since the raw-to-ID search
 * reads those members.
 */
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad::mappings {

using G = FlxGamepadInputID;

namespace {

// An ID without a row, such as POINTER_X or EXTRA_0, has no shared label even on a model that maps
// it.
constexpr FlxGamepadMapping::Label GENERIC_LABELS[] = {
    {G::A, "a"},
    {G::B, "b"},
    {G::X, "x"},
    {G::Y, "y"},
    {G::LEFT_SHOULDER, "lb"},
    {G::RIGHT_SHOULDER, "rb"},
    {G::BACK, "back"},
    {G::START, "start"},
    {G::LEFT_STICK_CLICK, "ls-click"},
    {G::RIGHT_STICK_CLICK, "rs-click"},
    {G::GUIDE, "guide"},
    {G::DPAD_UP, "up"},
    {G::DPAD_DOWN, "down"},
    {G::DPAD_LEFT, "left"},
    {G::DPAD_RIGHT, "right"},
    {G::LEFT_TRIGGER_BUTTON, "l2-click"},
    {G::RIGHT_TRIGGER_BUTTON, "r2-click"},
    {G::LEFT_TRIGGER, "lt"},
    {G::RIGHT_TRIGGER, "rt"},
    {G::LEFT_ANALOG_STICK, "ls"},
    {G::RIGHT_ANALOG_STICK, "rs"},
    {G::DPAD, "dpad"},
    {G::LEFT_STICK_DIGITAL_UP, "ls-up"},
    {G::LEFT_STICK_DIGITAL_RIGHT, "ls-right"},
    {G::LEFT_STICK_DIGITAL_DOWN, "ls-down"},
    {G::LEFT_STICK_DIGITAL_LEFT, "ls-left"},
    {G::RIGHT_STICK_DIGITAL_UP, "rs-up"},
    {G::RIGHT_STICK_DIGITAL_RIGHT, "rs-right"},
    {G::RIGHT_STICK_DIGITAL_DOWN, "rs-down"},
    {G::RIGHT_STICK_DIGITAL_LEFT, "rs-left"},
};

// getAnalogStick returns a reference, so "no stick" needs a null Ref that outlives the call. It is
// allocated once and not freed, which keeps it valid even while statics are destroyed at exit.
const platform::rt::Ref<FlxGamepadAnalogStick>& noStick() {
  static const auto* none = new platform::rt::Ref<FlxGamepadAnalogStick>();
  return *none;
}

}  // namespace

// Both steps are virtual calls, which from the base constructor would reach only the base
// versions. The attachment goes first so that initValues runs with it in place; when none was
// given, set_attachment is not called here.
void FlxGamepadMapping::constructed() {
  Object::constructed();
  if (_initialAttachment) set_attachment(*_initialAttachment);
  initValues();
}

const platform::rt::Ref<FlxGamepadAnalogStick>& FlxGamepadMapping::getAnalogStick(int32_t inputID) const {
  if (inputID == G::LEFT_ANALOG_STICK) return leftStick;
  if (inputID == G::RIGHT_ANALOG_STICK) return rightStick;
  return noStick();
}

std::optional<std::string> FlxGamepadMapping::getInputLabel(int32_t inputID) const {
  // The virtual getRawID decides whether the model has the input, so a shared label appears only
  // for inputs that are mapped.
  if (getRawID(inputID) == -1) return std::nullopt;
  const char* label = genericLabel(inputID);
  return label ? std::optional<std::string>(label) : std::nullopt;
}

std::optional<std::string> FlxGamepadMapping::labelFrom(std::span<const Label> table, int32_t inputID) const {
  if (const char* own = labelIn(table, inputID)) return std::string(own);
  // The class name in this call matters: an unqualified getInputLabel would dispatch back to the
  // override that called labelFrom and recurse without end. A row in the model's own table has
  // already been returned above, without asking getRawID.
  return FlxGamepadMapping::getInputLabel(inputID);
}

const char* FlxGamepadMapping::genericLabel(int32_t inputID) { return labelIn(GENERIC_LABELS, inputID); }

// The first matching row wins, so row order counts if two two-way rows share a raw ID.
int32_t FlxGamepadMapping::idIn(std::span<const Pair> table, int32_t rawID) {
  for (const Pair& p : table)
    if (!p.oneWay && p.raw == rawID) return p.input;
  return G::NONE;
}

// One-way rows count here, unlike in idIn.
int32_t FlxGamepadMapping::rawIn(std::span<const Pair> table, int32_t inputID) {
  for (const Pair& p : table)
    if (p.input == inputID) return p.raw;
  return -1;
}

// The table is asked before the sticks, so a raw ID claimed by both reads as the button.
int32_t FlxGamepadMapping::buttonOrStickID(std::span<const Pair> table, int32_t rawID) const {
  int32_t id = idIn(table, rawID);
  return id != G::NONE ? id : stickDirectionID(rawID);
}

// The sticks come in as arguments because this is static; it does not look at the mapping's own
// leftStick and rightStick.
int32_t FlxGamepadMapping::buttonOrStickRaw(std::span<const Pair> table, int32_t inputID,
                                            const FlxGamepadAnalogStick* left, const FlxGamepadAnalogStick* right) {
  int32_t raw = rawIn(table, inputID);
  return raw != -1 ? raw : stickDirectionRaw(inputID, left, right);
}

const char* FlxGamepadMapping::labelIn(std::span<const Label> table, int32_t inputID) {
  for (const Label& l : table)
    if (l.input == inputID) return l.text;
  return nullptr;
}

// Searches the sticks held at this moment and skips a null one, so the answer can change when a
// subclass swaps its sticks.
int32_t FlxGamepadMapping::stickDirectionID(int32_t rawID) const {
  if (const FlxGamepadAnalogStick* s = leftStick.get()) {
    if (rawID == s->rawUp) return G::LEFT_STICK_DIGITAL_UP;
    if (rawID == s->rawDown) return G::LEFT_STICK_DIGITAL_DOWN;
    if (rawID == s->rawLeft) return G::LEFT_STICK_DIGITAL_LEFT;
    if (rawID == s->rawRight) return G::LEFT_STICK_DIGITAL_RIGHT;
  }
  if (const FlxGamepadAnalogStick* s = rightStick.get()) {
    if (rawID == s->rawUp) return G::RIGHT_STICK_DIGITAL_UP;
    if (rawID == s->rawDown) return G::RIGHT_STICK_DIGITAL_DOWN;
    if (rawID == s->rawLeft) return G::RIGHT_STICK_DIGITAL_LEFT;
    if (rawID == s->rawRight) return G::RIGHT_STICK_DIGITAL_RIGHT;
  }
  return G::NONE;
}

int32_t FlxGamepadMapping::stickDirectionRaw(int32_t inputID, const FlxGamepadAnalogStick* left,
                                             const FlxGamepadAnalogStick* right) {
  // Relies on the numeric order of the IDs: the right stick's directions must be at or above
  // RIGHT_STICK_DIGITAL_UP and the left stick's below it. Unrelated IDs also pick a stick here,
  // but the switch then sends them to -1.
  const FlxGamepadAnalogStick* s = inputID >= G::RIGHT_STICK_DIGITAL_UP ? right : left;
  if (!s) return -1;
  switch (inputID) {
    case G::LEFT_STICK_DIGITAL_UP:
    case G::RIGHT_STICK_DIGITAL_UP: return s->rawUp;
    case G::LEFT_STICK_DIGITAL_RIGHT:
    case G::RIGHT_STICK_DIGITAL_RIGHT: return s->rawRight;
    case G::LEFT_STICK_DIGITAL_DOWN:
    case G::RIGHT_STICK_DIGITAL_DOWN: return s->rawDown;
    case G::LEFT_STICK_DIGITAL_LEFT:
    case G::RIGHT_STICK_DIGITAL_LEFT: return s->rawLeft;
    default: return -1;
  }
}

}  // namespace flixel::input::gamepad::mappings

RT_REFLECT(flixel::input::gamepad::mappings::FlxGamepadMapping, "flixel.input.gamepad.mappings.FlxGamepadMapping") {
  using flixel::input::gamepad::FlxGamepadAttachment;
  c.constructor<std::optional<FlxGamepadAttachment>>({platform::rt::Value()});
  c.field("supportsMotion", &FlxGamepadMapping::supportsMotion);
  c.field("supportsPointer", &FlxGamepadMapping::supportsPointer);
  c.field("leftStick", &FlxGamepadMapping::leftStick);
  c.field("rightStick", &FlxGamepadMapping::rightStick);
  // A property rather than a field, so that a write by name runs the virtual set_attachment, where
  // a model can change its sticks.
  c.property("attachment", &FlxGamepadMapping::get_attachment, &FlxGamepadMapping::set_attachment);
  c.field("manufacturer", &FlxGamepadMapping::manufacturer);
  c.method("initValues", &FlxGamepadMapping::initValues);
  c.method("getID", &FlxGamepadMapping::getID);
  c.method("getRawID", &FlxGamepadMapping::getRawID);
  c.method("isAxisFlipped", &FlxGamepadMapping::isAxisFlipped);
  c.method("isAxisForMotion", &FlxGamepadMapping::isAxisForMotion);
  c.method("getInputLabel", &FlxGamepadMapping::getInputLabel);
  c.method("getAnalogStick", &FlxGamepadMapping::getAnalogStick);
}
