/*
 * Turns the readings of a device into button states and answers queries from them. update() drives
 * this: it makes a button for each control below MAX_RAW_ID, lets the sticks press and release
 * their direction buttons, then advances all buttons by one step. The check, any and first queries
 * only read the `buttons` array, while the axis queries go past it and read the device directly.
 * Input IDs are translated by `mapping`, which is built from the model and the attachment, so
 * changing either must also change the mapping.
 */
#include "engine/input/gamepad/FlxGamepad.h"

#include <cmath>

#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"
#include "engine/input/gamepad/mappings/LogitechMapping.h"
#include "engine/input/gamepad/mappings/MFiMapping.h"
#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/OUYAMapping.h"
#include "engine/input/gamepad/mappings/PS4Mapping.h"
#include "engine/input/gamepad/mappings/PSVitaMapping.h"
#include "engine/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "engine/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "engine/input/gamepad/mappings/SwitchProMapping.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/XInputMapping.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad {

using platform::rt::make;
using platform::rt::Ref;

namespace {

bool held(const FlxGamepadButton& b) { return b.get_pressed(); }

}  // namespace

// Without a model the gamepad counts as XINPUT. detectedModel keeps the model chosen here, even
// after set_model picks another. Each list gets a bare pointer to this gamepad, which unlinkLists
// takes back in the destructor. No button exists yet; they come from update() and getButton().
FlxGamepad::FlxGamepad(int32_t id, FlxGamepadManager* manager, std::optional<FlxGamepadModel> model)
    : id(id), _manager(manager) {
  pressed = make<lists::FlxGamepadButtonList>(FlxInputState::PRESSED, this);
  released = make<lists::FlxGamepadButtonList>(FlxInputState::RELEASED, this);
  justPressed = make<lists::FlxGamepadButtonList>(FlxInputState::JUST_PRESSED, this);
  justReleased = make<lists::FlxGamepadButtonList>(FlxInputState::JUST_RELEASED, this);
  analog = make<lists::FlxGamepadAnalogList>(this);
  motion = make<lists::FlxGamepadMotionValueList>(this);
  pointer = make<lists::FlxGamepadPointerValueList>(this);
  _model = model.value_or(FlxGamepadModel::XINPUT);
  mapping = createMappingForModel(_model);
  detectedModel = _model;
}

FlxGamepad::~FlxGamepad() { unlinkLists(); }

// A list kept by someone else must not reach a gamepad that is gone.
void FlxGamepad::unlinkLists() {
  // Runs in the destructor and not in destroy(), so a list used between the two still reaches a
  // gamepad, only one without buttons. The lists may outlive this object because others can hold
  // references to them.
  for (auto* list : {pressed.get(), released.get(), justPressed.get(), justReleased.get()})
    if (list) list->gamepad = nullptr;
  if (analog) analog->unlink();
  if (motion) motion->gamepad = nullptr;
  if (pointer) pointer->gamepad = nullptr;
}

// Builds a new mapping with the current attachment but does not install it; the constructor and
// set_model do that. A model without a case of its own gets the XInput mapping.
Ref<mappings::FlxGamepadMapping> FlxGamepad::createMappingForModel(FlxGamepadModel model) const {
  using namespace mappings;
  const std::optional<FlxGamepadAttachment>& a = _attachment;
  switch (model) {
    case FlxGamepadModel::LOGITECH: return make<LogitechMapping>(a);
    case FlxGamepadModel::OUYA: return make<OUYAMapping>(a);
    case FlxGamepadModel::PS4: return make<PS4Mapping>(a);
    case FlxGamepadModel::PSVITA: return make<PSVitaMapping>(a);
    case FlxGamepadModel::MAYFLASH_WII_REMOTE: return make<MayflashWiiRemoteMapping>(a);
    case FlxGamepadModel::WII_REMOTE: return make<WiiRemoteMapping>(a);
    case FlxGamepadModel::MFI: return make<MFiMapping>(a);
    case FlxGamepadModel::SWITCH_PRO: return make<SwitchProMapping>(a);
    case FlxGamepadModel::SWITCH_JOYCON_LEFT: return make<SwitchJoyconLeftMapping>(a);
    case FlxGamepadModel::SWITCH_JOYCON_RIGHT: return make<SwitchJoyconRightMapping>(a);
    default: return make<XInputMapping>(a);
  }
}

void FlxGamepad::update() {
  if (!_device) return;
  const int32_t count = std::min(_device->get_numControls(), MAX_RAW_ID);
  for (int32_t i = 0; i < count; ++i) {
    const double value = _device->controlValue(i);
    // Called for its side effect: it grows the array and fills slot i, which the lines below use
    // without a null check. It does so only while `connected` is true.
    getButton(i);
    // Still the previous step's reading: the directions look at the crossing.
    if (isAxisForAnalogStick(i)) handleAxisMove(i, value, buttons[static_cast<size_t>(i)]->value);
    // Taken only after handleAxisMove, which may make a direction button and so resize the array;
    // a reference taken earlier could then dangle.
    FlxGamepadButton& button = *buttons[static_cast<size_t>(i)];
    button.value = value;
    // The size counts, not the sign, so an axis pushed either way presses its own button. With a
    // zone of 0.15, -0.4 presses and 0.1 releases, while exactly 0.15 leaves the button as it was.
    const double v = std::abs(value), zone = get_deadZone();
    if (v < zone) button.releaseInput();
    else if (v > zone) button.press();
  }
  // Runs once all controls are read, and over the whole array, so direction buttons numbered past
  // the device's last control advance as well.
  for (auto& button : buttons)
    if (button) button->update();
}

void FlxGamepad::reset() {
  for (auto& button : buttons)
    if (button) button->reset();
}

// With `connected` false getButton returns null, so the emptied array cannot fill again. Without a
// manager get_deadZone falls back to the gamepad's own value. The mapping stays, so status queries
// still work and simply find no button.
void FlxGamepad::destroy() {
  connected = false;
  buttons.clear();
  _manager = nullptr;
}

std::string FlxGamepad::toString() const {
  using flixel::util::LabelValuePair;
  // Shows the dead zone in effect, which may be the manager's and not the one stored here.
  return flixel::util::FlxStringUtil::getDebugString({
      LabelValuePair::weak("id", id),
      LabelValuePair::weak("model", platform::rt::toValue(_model)),
      LabelValuePair::weak("deadZone", get_deadZone()),
  });
}

// The array grows just far enough and the slots between stay null: asking an empty gamepad for raw
// ID 20 makes 21 slots and one button. This is why every loop over `buttons` tests for null. A
// direction left at -1 also ends here as null.
Ref<FlxGamepadButton> FlxGamepad::getButton(int32_t rawID) {
  if (rawID < 0 || rawID >= MAX_RAW_ID || !connected) return nullptr;
  const auto index = static_cast<size_t>(rawID);
  if (index >= buttons.size()) buttons.resize(index + 1);
  if (!buttons[index]) buttons[index] = make<FlxGamepadButton>(rawID);
  return buttons[index];
}

// ANY and NONE stand for no single button, so they are handled before the mapping is asked. NONE
// looks at the given state alone: with JUST_PRESSED it is true when no button went down in this
// step, even if some are still held.
bool FlxGamepad::checkStatus(int32_t inputID, int32_t state) const {
  if (inputID == FlxGamepadInputID::ANY) return anyButton(state);
  if (inputID == FlxGamepadInputID::NONE) return !anyButton(state);
  return checkStatusRaw(mapping->getRawID(inputID), state);
}

// Never makes a button. A raw ID without one gives false for every state, RELEASED included.
bool FlxGamepad::checkStatusRaw(int32_t rawID, int32_t state) const {
  if (rawID < 0 || rawID >= static_cast<int32_t>(buttons.size())) return false;
  const auto& button = buttons[static_cast<size_t>(rawID)];
  return button && button->hasState(state);
}

bool FlxGamepad::anyButton(int32_t state) const {
  for (const auto& button : buttons)
    if (button && button->hasState(state)) return true;
  return false;
}

bool FlxGamepad::anyInput() const {
  for (const auto& button : buttons)
    if (button && held(*button)) return true;
  return false;
}

// One match is enough; a null or empty list gives false. ANY and NONE work as entries, because
// each ID goes through checkStatus.
bool FlxGamepad::checkButtonArrayState(const std::vector<int32_t>* inputIDs, int32_t state) const {
  if (!inputIDs) return false;
  for (int32_t inputID : *inputIDs)
    if (checkStatus(inputID, state)) return true;
  return false;
}

// As above but without the mapping, so ANY and NONE have no special meaning here.
bool FlxGamepad::checkButtonArrayStateRaw(const std::vector<int32_t>* rawIDs, int32_t state) const {
  if (!rawIDs) return false;
  for (int32_t rawID : *rawIDs)
    if (checkStatusRaw(rawID, state)) return true;
  return false;
}

// The array is ordered by raw ID, so the lowest one wins when several buttons change in the same
// step. The result is -1 when there is none, and firstJustPressedID hands that -1 on to the
// mapping.
int32_t FlxGamepad::firstJustPressedRawID() const {
  for (const auto& button : buttons)
    if (button && button->current == FlxInputState::JUST_PRESSED) return button->ID;
  return -1;
}

int32_t FlxGamepad::firstJustReleasedRawID() const {
  for (const auto& button : buttons)
    if (button && button->current == FlxInputState::JUST_RELEASED) return button->ID;
  return -1;
}

int32_t FlxGamepad::firstPressedRawID() const {
  for (const auto& button : buttons)
    if (button && held(*button)) return button->ID;
  return -1;
}

// The dead-zone mode decides whether this axis is judged alone or by how far the whole stick is
// pushed.
double FlxGamepad::getAnalogXAxisValue(const FlxGamepadAnalogStick* stick) const {
  if (!stick) return 0;
  return deadZoneMode == FlxGamepadDeadZoneMode::CIRCULAR ? getAnalogAxisValueCircular(stick, stick->x)
                                                          : getAnalogAxisValueIndependent(stick->x);
}

double FlxGamepad::getAnalogYAxisValue(const FlxGamepadAnalogStick* stick) const {
  if (!stick) return 0;
  return deadZoneMode == FlxGamepadDeadZoneMode::CIRCULAR ? getAnalogAxisValueCircular(stick, stick->y)
                                                          : getAnalogAxisValueIndependent(stick->y);
}

Ref<flixel::math::FlxPoint> FlxGamepad::getAnalogAxes(int32_t inputID) const {
  return flixel::math::FlxPoint::get(getXAxis(inputID), getYAxis(inputID));
}

// The device's reading at this moment, without a dead zone. It is 0 when the device is absent or
// disabled or has no such control. Only stick axes are flipped, so a trigger keeps its sign
// whatever the mapping says.
double FlxGamepad::getAxisValue(int32_t rawID) const {
  if (rawID < 0) return 0;
  double value = 0;
  if (_device && _device->get_enabled() && rawID < _device->get_numControls()) value = _device->controlValue(rawID);
  if (isAxisForAnalogStick(rawID) && mapping->isAxisFlipped(rawID)) value = -value;
  return value;
}

double FlxGamepad::getAnalogAxisValueIndependent(int32_t rawID) const {
  const double v = getAxisValue(rawID);
  return std::abs(v) > get_deadZone() ? v : 0;
}

// The stick's length is tested, but the single axis is returned. With both axes at 0.12 the length
// is about 0.17, past a zone of 0.15, so 0.12 comes back where the independent mode gives 0.
double FlxGamepad::getAnalogAxisValueCircular(const FlxGamepadAnalogStick* stick, int32_t rawID) const {
  if (!stick) return 0;
  const double length = std::hypot(getAxisValue(stick->x), getAxisValue(stick->y));
  return length > get_deadZone() ? getAxisValue(rawID) : 0;
}

// Unlike getAxisValue this does not check that the raw ID belongs to a stick.
double FlxGamepad::applyAxisFlip(double value, int32_t rawID) const {
  return mapping->isAxisFlipped(rawID) ? -value : value;
}

bool FlxGamepad::isAxisForAnalogStick(int32_t rawID) const { return getAnalogStickByAxis(rawID) != nullptr; }

// The left stick is tried first. The pointer is borrowed from the mapping, so do not keep it
// across set_model, which replaces the mapping.
FlxGamepadAnalogStick* FlxGamepad::getAnalogStickByAxis(int32_t rawID) const {
  if (rawID < 0) return nullptr;
  for (FlxGamepadAnalogStick* stick : {mapping->leftStick.get(), mapping->rightStick.get()})
    if (stick && (stick->x == rawID || stick->y == rawID)) return stick;
  return nullptr;
}

void FlxGamepad::handleAxisMove(int32_t rawID, double value, double oldValue) {
  // Both readings are flipped together; flipping one alone would look like a jump across the
  // centre.
  if (mapping->isAxisFlipped(rawID)) {
    value = -value;
    oldValue = -oldValue;
  }
  const FlxGamepadAnalogStick* stick = getAnalogStickByAxis(rawID);
  if (!stick || stick->mode == FlxAnalogToDigitalMode::ONLY_ANALOG) return;
  // Both directions are tested in the same step, so a fast swing is handled whole. On an x axis
  // with threshold 0.5, going from -0.8 to 0.9 presses right in the first call and releases left
  // in the second.
  handleAxisMoveSub(*stick, rawID, value, oldValue, 1);
  handleAxisMoveSub(*stick, rawID, value, oldValue, -1);
}

// Presses or releases one direction button when the axis crosses the threshold, and does nothing
// while it stays on one side. A sign of 1 stands for right or down, -1 for left or up.
void FlxGamepad::handleAxisMoveSub(const FlxGamepadAnalogStick& stick, int32_t rawID, double value, double oldValue,
                                   double sign) {
  int32_t direction = -1;
  if (rawID == stick.x) direction = sign < 0 ? stick.rawLeft : stick.rawRight;
  else if (rawID == stick.y) direction = sign < 0 ? stick.rawUp : stick.rawDown;
  // The sign turns the tested direction positive, so one rule serves both. Moving left from -0.3
  // to -0.7 with threshold 0.5 gives b = 0.3 and a = 0.7, a press; going on to -0.6 calls nothing.
  // A value exactly on the threshold counts as not past it.
  const double t = stick.digitalThreshold, a = sign * value, b = sign * oldValue;
  if (a > t && b <= t) {
    if (auto button = getButton(direction)) button->press();
  } else if (a <= t && b > t) {
    if (auto button = getButton(direction)) button->releaseInput();
  }
}

std::optional<std::string> FlxGamepad::get_name() const {
  return _device ? _device->get_name() : std::nullopt;
}

// A global dead zone of the manager wins over the gamepad's own. A value given to set_deadZone
// meanwhile is stored, but reads back only once the global one is gone.
double FlxGamepad::get_deadZone() const {
  if (_manager && _manager->globalDeadZone) return *_manager->globalDeadZone;
  return _deadZone;
}

// The new mapping receives the stored attachment. Buttons are kept, since they are numbered by raw
// ID; only the translation from input IDs changes.
FlxGamepadModel FlxGamepad::set_model(FlxGamepadModel value) {
  _model = value;
  mapping = createMappingForModel(value);
  return value;
}

FlxGamepadAttachment FlxGamepad::set_attachment(FlxGamepadAttachment value) {
  // Stored as well as passed on, so that a mapping built later by set_model starts with the same
  // attachment.
  _attachment = value;
  mapping->set_attachment(value);
  return value;
}

// Null after destroy().
Ref<FlxGamepadManager> FlxGamepad::get_manager() const { return Ref<FlxGamepadManager>(_manager); }

}  // namespace flixel::input::gamepad

// Makes the gamepad usable by name. No constructor is registered here, unlike for the stick class.
RT_REFLECT(flixel::input::gamepad::FlxGamepad, "flixel.input.gamepad.FlxGamepad") {
  using flixel::input::FlxInputState;
  using platform::rt::Value;
  c.field("id", &FlxGamepad::id);
  c.field("detectedModel", &FlxGamepad::detectedModel);
  c.field("mapping", &FlxGamepad::mapping);
  c.field("connected", &FlxGamepad::connected);
  c.field("deadZoneMode", &FlxGamepad::deadZoneMode);
  c.field("pressed", &FlxGamepad::pressed);
  c.field("released", &FlxGamepad::released);
  c.field("justPressed", &FlxGamepad::justPressed);
  c.field("justReleased", &FlxGamepad::justReleased);
  c.field("analog", &FlxGamepad::analog);
  c.field("motion", &FlxGamepad::motion);
  c.field("pointer", &FlxGamepad::pointer);
  c.field("buttons", &FlxGamepad::buttons);
  // No setter is given, so the name is read-only, as is `manager` below.
  c.property("name", &FlxGamepad::get_name);
  c.property("deadZone", &FlxGamepad::get_deadZone, &FlxGamepad::set_deadZone);
  // Bound to the setter and not to the field, so that a model set by name also replaces the
  // mapping.
  c.property("model", &FlxGamepad::get_model, &FlxGamepad::set_model);
  c.property("attachment", &FlxGamepad::get_attachment, &FlxGamepad::set_attachment);
  c.property("manager", &FlxGamepad::get_manager);
  c.method("update", &FlxGamepad::update);
  c.method("reset", &FlxGamepad::reset);
  c.method("destroy", &FlxGamepad::destroy);
  c.method("toString", &FlxGamepad::toString);
  c.method("getButton", &FlxGamepad::getButton);
  c.method("checkStatus", &FlxGamepad::checkStatus);
  c.method("checkStatusRaw", &FlxGamepad::checkStatusRaw);
  // A member pointer does not carry default arguments, so the default is given again here and must
  // match the one in the class declaration.
  c.method("anyButton", &FlxGamepad::anyButton, {Value(FlxInputState::PRESSED)});
  c.method("anyInput", &FlxGamepad::anyInput);
  c.method("anyPressed", &FlxGamepad::anyPressed);
  c.method("anyJustPressed", &FlxGamepad::anyJustPressed);
  c.method("anyJustReleased", &FlxGamepad::anyJustReleased);
  c.method("anyPressedRaw", &FlxGamepad::anyPressedRaw);
  c.method("anyJustPressedRaw", &FlxGamepad::anyJustPressedRaw);
  c.method("anyJustReleasedRaw", &FlxGamepad::anyJustReleasedRaw);
  c.method("firstPressedRawID", &FlxGamepad::firstPressedRawID);
  c.method("firstJustPressedRawID", &FlxGamepad::firstJustPressedRawID);
  c.method("firstJustReleasedRawID", &FlxGamepad::firstJustReleasedRawID);
  c.method("firstPressedID", &FlxGamepad::firstPressedID);
  c.method("firstJustPressedID", &FlxGamepad::firstJustPressedID);
  c.method("firstJustReleasedID", &FlxGamepad::firstJustReleasedID);
  c.method("getInputLabel", &FlxGamepad::getInputLabel);
  c.method("getAxis", &FlxGamepad::getAxis);
  c.method("getAxisRaw", &FlxGamepad::getAxisRaw);
  c.method("getXAxis", &FlxGamepad::getXAxis);
  c.method("getYAxis", &FlxGamepad::getYAxis);
  c.method("getAnalogAxes", &FlxGamepad::getAnalogAxes);
  c.method("getAxisValue", &FlxGamepad::getAxisValue);
  c.method("getAnalogAxisValueIndependent", &FlxGamepad::getAnalogAxisValueIndependent);
  c.method("applyAxisFlip", &FlxGamepad::applyAxisFlip);
  c.method("isAxisForAnalogStick", &FlxGamepad::isAxisForAnalogStick);
  c.method("createMappingForModel", &FlxGamepad::createMappingForModel);
}
