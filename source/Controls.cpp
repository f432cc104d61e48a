/*
 * Turns keyboard and gamepad bindings into named actions that the rest of the game can query. The
 * constructor makes the actions and indexes them by name, and constructed() then applies the
 * starting keyboard scheme. Binding and unbinding by control both go through forEachBound, which
 * pairs each action of a control with the input state it needs, and the static helpers then edit
 * the action's own binding list. Queries read only those lists, while keyboardScheme and
 * gamepadsAdded merely record what was bound. The end of the code converts schemes, devices and
 * button maps to and from script values and registers the class for use by name.
 */
#include "Controls.h"

#include <algorithm>
#include <cctype>

#include "ClientPrefs.h"
#include "engine/core/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/actions/FlxInputDevice.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Record.h"

using flixel::input::FlxInputState;
using flixel::input::actions::FlxActionInput;
using flixel::input::actions::FlxActionInputDigitalGamepad;
using flixel::input::actions::FlxActionInputDigitalKeyboard;
using flixel::input::actions::FlxInputDevice;
using flixel::input::gamepad::FlxGamepadInputID;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// These local names differ from the engine's: HELD is the engine's PRESSED, true for as long as
// the key is down, while PRESSED here is JUST_PRESSED. Mixing them up would make a press action
// fire for as long as the key is held.
constexpr int32_t HELD = FlxInputState::PRESSED;
constexpr int32_t PRESSED = FlxInputState::JUST_PRESSED;
constexpr int32_t RELEASED = FlxInputState::JUST_RELEASED;


// Walks the action's bindings from the last, taking out those that match;
// the bindings themselves are left alone.
template <class Match>
void removeMatching(const Controls::ActionRef& action, Match match) {
  // An action may have no binding list at all, in which case there is nothing to take out.
  if (!action->inputs) return;
  auto& inputs = *action->inputs;
  // Going backwards keeps the erase from shifting entries not yet visited. With [a, b, c] and b
  // matching, the erase at 1 moves c into slot 1, which is already done, and the walk goes on at
  // 0. Null entries are skipped and stay, so a match function may use its argument without a null
  // check.
  for (size_t i = inputs.size(); i-- > 0;)
    if (inputs[i] && match(inputs[i])) inputs.erase(inputs.begin() + static_cast<std::ptrdiff_t>(i));
}

bool contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string upper(std::string text) {
  // The cast to unsigned char is required because toupper is undefined for negative values, which
  // a plain char above 127 can be.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// -- Schemes and devices by name -------------------------------------------------

std::string KeyboardScheme::toString() const {
  switch (kind) {
    case Kind::Solo: return "Solo";
    case Kind::Duo: return first ? "Duo(true)" : "Duo(false)";
    case Kind::None: return "None";
    case Kind::Custom: return "Custom";
  }
  // Reached only when kind holds a number outside the enum, which a cast can produce.
  return "None";
}

std::string Device::toString() const { return kind == Kind::Keys ? "Keys" : "Gamepad(" + std::to_string(id) + ")"; }

namespace {

// The name of a scheme or device given as text, or as a record's "name".
std::string nameIn(const Value& v) {
  if (v.isString()) return v.asString();
  // A record whose "name" is not text gives an empty string, which both conversions below treat
  // like an unknown name.
  if (auto record = v.asRecord()) return record->get("name").isString() ? record->get("name").asString() : "";
  return "";
}

}  // namespace

Value platform::rt::Conv<KeyboardScheme>::to(const KeyboardScheme& scheme) {
  // Duo cannot cross as its toString text, because from() matches the bare name "Duo" and would
  // not recognise "Duo(false)". It goes as a record, so that the player flag survives the round
  // trip.
  if (scheme.kind != KeyboardScheme::Kind::Duo) return Value(scheme.toString());
  return Value(Record::of({{"name", Value("Duo")}, {"first", Value(scheme.first)}}));
}

KeyboardScheme platform::rt::Conv<KeyboardScheme>::from(const Value& v) {
  // A number is the index of the Kind: 0 is Solo, 1 is Duo for the first player, 2 None and 3
  // Custom. The range check has to come before the cast, and an index such as 7 becomes None.
  if (v.isNumber()) {
    int32_t index = v.asInt();
    if (index >= 0 && index <= 3) return {static_cast<KeyboardScheme::Kind>(index), true};
    return KeyboardScheme::None();
  }
  std::string name = nameIn(v);
  if (name == "Solo") return KeyboardScheme::Solo();
  if (name == "Duo") {
    auto record = v.asRecord();
    // The flag counts as true unless a record says otherwise: the plain text "Duo" and {name:
    // "Duo"} both give Duo(true), and only a "first" that is present and not truthy gives
    // Duo(false).
    return KeyboardScheme::Duo(!record || !record->has("first") || record->get("first").truthy());
  }
  if (name == "Custom") return KeyboardScheme::Custom();
  return KeyboardScheme::None();
}

Value platform::rt::Conv<Device>::to(const Device& device) {
  // The keyboard has no parameter, so its name is enough; a gamepad needs the record to carry its
  // id.
  if (device.kind == Device::Kind::Keys) return Value("Keys");
  return Value(Record::of({{"name", Value("Gamepad")}, {"id", Value(device.id)}}));
}

Device platform::rt::Conv<Device>::from(const Value& v) {
  // An index says which kind of device is meant but not which gamepad, so 0 is the keyboard and
  // any other number is gamepad 0.
  if (v.isNumber()) return v.asInt() == 0 ? Device::Keys() : Device::Gamepad(0);
  // The text "Gamepad" alone also means gamepad 0; another id needs the record form. Any other
  // name, and any value without a name, falls through to the keyboard.
  if (nameIn(v) == "Gamepad") {
    auto record = v.asRecord();
    return Device::Gamepad(record ? record->get("id").asInt() : 0);
  }
  return Device::Keys();
}

// -- Construction ----------------------------------------------------------------

Controls::Controls(std::string name, KeyboardScheme scheme)
    : FlxActionSet(std::move(name)), keyboardScheme(KeyboardScheme::None()), _initialScheme(scheme) {
  // The names given here are the keys of byName, so changing one changes what checkByName accepts.
  // Held actions have the bare name, and the other two of a direction add "-press" or "-release".
  auto action = [](const char* actionName) { return make<Action>(actionName); };
  _ui_up = action("ui_up");
  _ui_left = action("ui_left");
  _ui_right = action("ui_right");
  _ui_down = action("ui_down");
  _ui_upP = action("ui_up-press");
  _ui_leftP = action("ui_left-press");
  _ui_rightP = action("ui_right-press");
  _ui_downP = action("ui_down-press");
  _ui_upR = action("ui_up-release");
  _ui_leftR = action("ui_left-release");
  _ui_rightR = action("ui_right-release");
  _ui_downR = action("ui_down-release");
  _note_up = action("note_up");
  _note_left = action("note_left");
  _note_right = action("note_right");
  _note_down = action("note_down");
  _note_upP = action("note_up-press");
  _note_leftP = action("note_left-press");
  _note_rightP = action("note_right-press");
  _note_downP = action("note_down-press");
  _note_upR = action("note_up-release");
  _note_leftR = action("note_left-release");
  _note_rightR = action("note_right-release");
  _note_downR = action("note_down-release");
  _accept = action("accept");
  _back = action("back");
  _pause = action("pause");
  _reset = action("reset");
  // An action left out of this list would still answer its own getter, but it would be missing
  // from digitalActions and so from byName, removeKeyboard, removeGamepad and copyFrom.
  for (const ActionRef* a :
       {&_ui_up,    &_ui_left,    &_ui_right,    &_ui_down,    &_ui_upP,    &_ui_leftP,    &_ui_rightP,
        &_ui_downP, &_ui_upR,     &_ui_leftR,    &_ui_rightR,  &_ui_downR,  &_note_up,     &_note_left,
        &_note_right, &_note_down, &_note_upP,   &_note_leftP, &_note_rightP, &_note_downP, &_note_upR,
        &_note_leftR, &_note_rightR, &_note_downR, &_accept,   &_back,      &_pause,       &_reset})
    add(*a);
  // Must follow the add calls, since it walks the digitalActions list that they fill.
  for (const ActionRef& a : digitalActions) byName[a->get_name()] = a;
}

void Controls::constructed() {
  FlxActionSet::constructed();
  // This class has bound no keys yet at this point, so the removal pass is skipped. Until this
  // call keyboardScheme is None, whatever scheme the constructor was given.
  setKeyboardScheme(_initialScheme, false);
}

// -- Queries ---------------------------------------------------------------------

bool Controls::checkByName(const std::string& name) {
  // Uses find rather than the index operator, which would insert a null action for an unknown
  // name. The names are those of the actions, such as "ui_up-press", not of the properties, such
  // as "UI_UP_P".
  auto it = byName.find(name);
  return it != byName.end() && it->second->check();
}

Controls::ActionRef Controls::getActionFromControl(Control control) const {
  switch (control) {
    case Control::UI_UP: return _ui_up;
    case Control::UI_LEFT: return _ui_left;
    case Control::UI_RIGHT: return _ui_right;
    case Control::UI_DOWN: return _ui_down;
    case Control::NOTE_UP: return _note_up;
    case Control::NOTE_LEFT: return _note_left;
    case Control::NOTE_RIGHT: return _note_right;
    case Control::NOTE_DOWN: return _note_down;
    case Control::RESET: return _reset;
    case Control::ACCEPT: return _accept;
    case Control::BACK: return _back;
    case Control::PAUSE: return _pause;
  }
  // Only a Control value outside the enum gets here. getInputsFor and getDialogueName both accept
  // the null result.
  return nullptr;
}

void Controls::forEachBound(Control control, const std::function<void(const ActionRef&, int32_t)>& fn) const {
  // The comma operators run the three calls of a direction from left to right, before the break.
  // The callback is thus called three times for a direction and once for reset, accept, back or
  // pause, and always before this method returns, so it may capture locals by reference.
  switch (control) {
    case Control::UI_UP: fn(_ui_up, HELD), fn(_ui_upP, PRESSED), fn(_ui_upR, RELEASED); break;
    case Control::UI_LEFT: fn(_ui_left, HELD), fn(_ui_leftP, PRESSED), fn(_ui_leftR, RELEASED); break;
    case Control::UI_RIGHT: fn(_ui_right, HELD), fn(_ui_rightP, PRESSED), fn(_ui_rightR, RELEASED); break;
    case Control::UI_DOWN: fn(_ui_down, HELD), fn(_ui_downP, PRESSED), fn(_ui_downR, RELEASED); break;
    case Control::NOTE_UP: fn(_note_up, HELD), fn(_note_upP, PRESSED), fn(_note_upR, RELEASED); break;
    case Control::NOTE_LEFT: fn(_note_left, HELD), fn(_note_leftP, PRESSED), fn(_note_leftR, RELEASED); break;
    case Control::NOTE_RIGHT: fn(_note_right, HELD), fn(_note_rightP, PRESSED), fn(_note_rightR, RELEASED); break;
    case Control::NOTE_DOWN: fn(_note_down, HELD), fn(_note_downP, PRESSED), fn(_note_downR, RELEASED); break;
    case Control::RESET: fn(_reset, PRESSED); break;
    case Control::ACCEPT: fn(_accept, PRESSED); break;
    case Control::BACK: fn(_back, PRESSED); break;
    case Control::PAUSE: fn(_pause, PRESSED); break;
  }
}

// -- Keyboard --------------------------------------------------------------------

void Controls::reloadControls() { setKeyboardScheme(KeyboardScheme::Solo(), true); }

void Controls::setKeyboardScheme(KeyboardScheme scheme, bool reset) {
  // Without the reset the new keys are added to those already bound, yet keyboardScheme names only
  // the new scheme.
  if (reset) removeKeyboard();
  keyboardScheme = scheme;
  switch (scheme.kind) {
    case KeyboardScheme::Kind::Solo: {
      const std::pair<const char*, Control> entries[] = {
          {"ui_up", Control::UI_UP},       {"ui_down", Control::UI_DOWN},       {"ui_left", Control::UI_LEFT},
          {"ui_right", Control::UI_RIGHT}, {"note_up", Control::NOTE_UP},       {"note_down", Control::NOTE_DOWN},
          {"note_left", Control::NOTE_LEFT}, {"note_right", Control::NOTE_RIGHT}, {"accept", Control::ACCEPT},
          {"back", Control::BACK},         {"pause", Control::PAUSE},           {"reset", Control::RESET}};
      // The stored keys are read at this moment and turned into bindings. A later change to the
      // preferences has no effect on this set until reloadControls runs.
      for (auto& [entry, control] : entries) bindKeys(control, ClientPrefs::keysOf(entry));
      break;
    }
    case KeyboardScheme::Kind::Duo: {
      bool first = scheme.first;
      // The first list is for the first player and the second for the other. For ACCEPT, Duo(true)
      // binds both G and Z, and Duo(false) binds O.
      auto pick = [first](std::vector<int32_t> a, std::vector<int32_t> b) { return first ? a : b; };
      bindKeys(Control::UI_UP, pick({FlxKey::W}, {FlxKey::UP}));
      bindKeys(Control::UI_DOWN, pick({FlxKey::S}, {FlxKey::DOWN}));
      bindKeys(Control::UI_LEFT, pick({FlxKey::A}, {FlxKey::LEFT}));
      bindKeys(Control::UI_RIGHT, pick({FlxKey::D}, {FlxKey::RIGHT}));
      bindKeys(Control::NOTE_UP, pick({FlxKey::W}, {FlxKey::UP}));
      bindKeys(Control::NOTE_DOWN, pick({FlxKey::S}, {FlxKey::DOWN}));
      bindKeys(Control::NOTE_LEFT, pick({FlxKey::A}, {FlxKey::LEFT}));
      bindKeys(Control::NOTE_RIGHT, pick({FlxKey::D}, {FlxKey::RIGHT}));
      bindKeys(Control::ACCEPT, pick({FlxKey::G, FlxKey::Z}, {FlxKey::O}));
      bindKeys(Control::BACK, pick({FlxKey::H, FlxKey::X}, {FlxKey::P}));
      bindKeys(Control::PAUSE, pick({FlxKey::ONE}, {FlxKey::ENTER}));
      bindKeys(Control::RESET, pick({FlxKey::R}, {FlxKey::BACKSPACE}));
      break;
    }
    // Neither scheme has keys of its own. With the reset, choosing one leaves the set without
    // keyboard bindings; without it, only the recorded scheme changes.
    case KeyboardScheme::Kind::None:
    case KeyboardScheme::Kind::Custom: break;
  }
}

void Controls::bindKeys(Control control, const std::vector<int32_t>& keys) {
  std::vector<int32_t> copy = keys;
  // Every action of the control gets the same keys under its own state. Binding W to UI_UP makes
  // _ui_up wait for W held, _ui_upP for W just pressed and _ui_upR for W just released.
  forEachBound(control, [&](const ActionRef& action, int32_t state) { addKeys(action, copy, state); });
}

void Controls::unbindKeys(Control control, const std::vector<int32_t>& keys) {
  std::vector<int32_t> copy = keys;
  // The state is ignored because a key has to leave all actions of the control together; otherwise
  // the held query could go quiet while the press query still answered.
  forEachBound(control, [&](const ActionRef& action, int32_t) { removeKeys(action, copy); });
}

void Controls::removeKeyboard() {
  // Clears the bindings only: gamepad bindings stay, and keyboardScheme keeps its value until the
  // caller sets it, as setKeyboardScheme does right afterwards.
  for (const ActionRef& action : digitalActions)
    removeMatching(action, [](const BindingRef& input) { return input->device == FlxInputDevice::KEYBOARD; });
}

void Controls::mergeKeyboardScheme(KeyboardScheme scheme) {
  // Merging None changes nothing, so a set keeps its scheme when it copies from one that has no
  // keyboard scheme.
  if (scheme.kind == KeyboardScheme::Kind::None) return;
  // Updates the record only; the caller has to add the bindings. None merged with Solo becomes
  // Solo, while any other starting scheme becomes Custom, even when both are the same.
  keyboardScheme = keyboardScheme.kind == KeyboardScheme::Kind::None ? scheme : KeyboardScheme::Custom();
}

// -- Gamepads --------------------------------------------------------------------

const Controls::ControlMap& Controls::defaultGamepadButtons() {
  using G = FlxGamepadInputID;
  // Built once, on the first call, and shared by all sets. One button may serve several controls:
  // A is both NOTE_DOWN and ACCEPT, B is NOTE_RIGHT and BACK, and START is ACCEPT and PAUSE, so a
  // single press can answer more than one query.
  static const ControlMap table = {
      {Control::UI_UP, {G::DPAD_UP, G::LEFT_STICK_DIGITAL_UP}},
      {Control::UI_LEFT, {G::DPAD_LEFT, G::LEFT_STICK_DIGITAL_LEFT}},
      {Control::UI_RIGHT, {G::DPAD_RIGHT, G::LEFT_STICK_DIGITAL_RIGHT}},
      {Control::UI_DOWN, {G::DPAD_DOWN, G::LEFT_STICK_DIGITAL_DOWN}},
      {Control::NOTE_UP, {G::DPAD_UP, G::LEFT_STICK_DIGITAL_UP, G::RIGHT_STICK_DIGITAL_UP, G::Y}},
      {Control::NOTE_LEFT, {G::DPAD_LEFT, G::LEFT_STICK_DIGITAL_LEFT, G::RIGHT_STICK_DIGITAL_LEFT, G::X}},
      {Control::NOTE_RIGHT, {G::DPAD_RIGHT, G::LEFT_STICK_DIGITAL_RIGHT, G::RIGHT_STICK_DIGITAL_RIGHT, G::B}},
      {Control::NOTE_DOWN, {G::DPAD_DOWN, G::LEFT_STICK_DIGITAL_DOWN, G::RIGHT_STICK_DIGITAL_DOWN, G::A}},
      {Control::RESET, {G::LEFT_STICK_CLICK}},
      {Control::ACCEPT, {G::A, G::START}},
      {Control::BACK, {G::B}},
      {Control::PAUSE, {G::START}},
  };
  return table;
}

void Controls::addDefaultGamepad(int32_t id) { addGamepad(id, defaultGamepadButtons()); }

void Controls::addGamepad(int32_t id, const ControlMap& buttonMap) {
  gamepadsAdded.push_back(id);
  // In control order, whatever order the map lists them in.
  for (int32_t c = 0; c < flixel::util::FlxEnumValues<Control>::count(); ++c)
    for (auto& [control, buttons] : buttonMap)
      if (static_cast<int32_t>(control) == c) bindButtons(control, id, buttons);
}

void Controls::addGamepadLiteral(int32_t id, const ControlMap& buttonMap) { addGamepad(id, buttonMap); }

void Controls::bindButtons(Control control, int32_t id, const std::vector<int32_t>& buttons) {
  std::vector<int32_t> copy = buttons;
  // Adds bindings without touching gamepadsAdded; addGamepad is what records the id.
  forEachBound(control, [&](const ActionRef& action, int32_t state) { addButtons(action, copy, state, id); });
}

void Controls::unbindButtons(Control control, int32_t gamepadID, const std::vector<int32_t>& buttons) {
  std::vector<int32_t> copy = buttons;
  // A gamepadID of -1 takes the buttons from the bindings of every gamepad, by the rule in
  // isGamepad.
  forEachBound(control, [&](const ActionRef& action, int32_t) { removeButtons(action, gamepadID, copy); });
}

void Controls::removeGamepad(int32_t deviceID) {
  // An id of -1, the default, matches every gamepad binding. Keyboard bindings stay in place.
  for (const ActionRef& action : digitalActions)
    removeMatching(action, [deviceID](const BindingRef& input) { return isGamepad(input, deviceID); });
  auto it = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), deviceID);
  if (it != gamepadsAdded.end()) gamepadsAdded.erase(it);
}

// -- Devices and copies ------------------------------------------------------------

void Controls::removeDevice(Device device) {
  if (device.kind == Device::Kind::Keys) {
    // Relies on the default reset of setKeyboardScheme: the keys are removed first, then None is
    // recorded and nothing new is bound.
    setKeyboardScheme(KeyboardScheme::None());
  } else {
    removeGamepad(device.id);
  }
}

void Controls::replaceBinding(Control control, Device device, std::optional<int32_t> toAdd,
                              std::optional<int32_t> toRemove) {
  // Covers two cases: both values missing, and the same input on both sides, where removing and
  // adding it again would gain nothing.
  if (toAdd == toRemove) return;
  if (device.kind == Device::Kind::Keys) {
    // Either half may be missing: with only toAdd this is a plain bind, with only toRemove a plain
    // unbind.
    if (toRemove) unbindKeys(control, {*toRemove});
    if (toAdd) bindKeys(control, {*toAdd});
  } else {
    if (toRemove) unbindButtons(control, device.id, {*toRemove});
    if (toAdd) bindButtons(control, device.id, {*toAdd});
  }
}

std::vector<int32_t> Controls::getInputsFor(Control control, Device device, std::vector<int32_t> list) const {
  // One action is enough to read from, because bindKeys and bindButtons give all actions of a
  // control the same inputs. The results are appended to the list passed in, so calls can be
  // chained to collect several controls.
  ActionRef action = getActionFromControl(control);
  if (!action || !action->inputs) return list;
  for (const BindingRef& input : *action->inputs) {
    if (!input) continue;
    if (device.kind == Device::Kind::Keys) {
      if (input->device == FlxInputDevice::KEYBOARD) list.push_back(input->inputID);
    } else if (input->deviceID == device.id) {
      list.push_back(input->inputID);
    }
  }
  return list;
}

void Controls::copyFrom(Controls* controls, std::optional<Device> device) {
  if (!controls) return;
  for (auto& [name, action] : controls->byName) {
    auto mine = byName.find(name);
    // Actions are paired by name; one without a counterpart here, or without a binding list there,
    // is passed over.
    if (mine == byName.end() || !action->inputs) continue;
    // The binding object itself is added, not a clone, so both sets then refer to the same one.
    // Without a device every binding qualifies, and those that are not digital are skipped because
    // the cast gives null.
    for (const BindingRef& input : *action->inputs)
      if (input && (!device || isDevice(input, *device)))
        if (auto digital = input.cast<flixel::input::actions::FlxActionInputDigital>()) mine->second->add(digital);
  }
  if (!device) {
    // A full copy also takes over the gamepad ids, leaving out those already known: [0] joined
    // with [0, 1] gives [0, 1].
    for (int32_t id : controls->gamepadsAdded)
      if (!contains(gamepadsAdded, id)) gamepadsAdded.push_back(id);
    // The keys were added by the loop above, so only the scheme record is left to bring up to
    // date.
    mergeKeyboardScheme(controls->keyboardScheme);
  } else if (device->kind == Device::Kind::Keys) {
    mergeKeyboardScheme(controls->keyboardScheme);
  } else {
    gamepadsAdded.push_back(device->id);
  }
}

void Controls::copyTo(Controls* controls, std::optional<Device> device) {
  // The same copy seen from the other side: the target pulls from this set, and a null target is
  // ignored.
  if (controls) controls->copyFrom(this, device);
}

std::string Controls::getDialogueName(const ActionRef& action) const {
  // Only the first binding is shown, however many the action has, so that is the one whose absence
  // gives the placeholder.
  if (!action || !action->inputs || action->inputs->empty() || !action->inputs->front()) return "---";
  const BindingRef& input = action->inputs->front();
  switch (input->device) {
    case FlxInputDevice::KEYBOARD: {
      const char* name = FlxKey::nameOf(input->inputID);
      // The std::string is needed for the joining, as two C strings cannot be added. A key without
      // a name shows as "[---]", which differs from the bare "---" of an unbound action.
      return "[" + std::string(name ? name : "---") + "]";
    }
    case FlxInputDevice::GAMEPAD: return "(" + FlxGamepadInputID::toString(input->inputID).value_or("---") + ")";
    default:
      // Only keyboard and gamepad bindings have a text form; one from any other device raises an
      // error rather than showing a misleading label.
      throw platform::rt::Error("unhandled device: " +
                                std::string(flixel::util::FlxEnumValues<FlxInputDevice>::nameOf(input->device)));
  }
}

std::string Controls::getDialogueNameFromToken(const std::string& token) const {
  // Upper-casing lets a token be written in any case: "ui_up" finds UI_UP. Tokens are Control
  // names, so a direction is described by the bindings of its held action.
  Control control = flixel::util::FlxEnumValues<Control>::createByName(upper(token));
  return getDialogueName(getActionFromControl(control));
}

void Controls::update() { FlxActionSet::update(); }

// -- Static helpers ----------------------------------------------------------------

void Controls::init() {
  auto manager = make<flixel::input::actions::FlxActionManager>();
  // The input front end may not exist yet, in which case the manager is not registered anywhere.
  if (flixel::FlxG::inputs) flixel::FlxG::inputs->add(manager);
}

void Controls::addKeys(const ActionRef& action, const std::vector<int32_t>& keys, int32_t state) {
  // An entry of FlxKey::NONE stands for no key and is skipped, so {W, NONE} adds a single binding.
  for (int32_t key : keys)
    if (key != FlxKey::NONE) action->addKey(key, state);
}

void Controls::removeKeys(const ActionRef& action, const std::vector<int32_t>& keys) {
  removeMatching(action, [&](const BindingRef& input) {
    // The device is checked as well as the number, because keys and gamepad buttons are numbered
    // separately and a button with the same number must stay.
    return input->device == FlxInputDevice::KEYBOARD && contains(keys, input->inputID);
  });
}

void Controls::addButtons(const ActionRef& action, const std::vector<int32_t>& buttons, int32_t state, int32_t id) {
  // The parameter order changes on the way: the lists above pass the state before the id, and the
  // action takes the button first, then both.
  for (int32_t button : buttons) action->addGamepad(button, state, id);
}

void Controls::removeButtons(const ActionRef& action, int32_t gamepadID, const std::vector<int32_t>& buttons) {
  removeMatching(action, [&](const BindingRef& input) {
    return isGamepad(input, gamepadID) && contains(buttons, input->inputID);
  });
}

bool Controls::isDevice(const BindingRef& input, Device device) {
  // There is a single keyboard, so the device's id plays no part in the match. A null binding
  // belongs to no device.
  if (device.kind == Device::Kind::Keys) return input && input->device == FlxInputDevice::KEYBOARD;
  return isGamepad(input, device.id);
}

bool Controls::isGamepad(const BindingRef& input, int32_t deviceID) {
  // The wildcard is the requested id, not the binding's: -1 matches a binding of gamepad 1, while
  // a request for 0 does not, nor does it match a binding whose own id is -1.
  return input && input->device == FlxInputDevice::GAMEPAD && (deviceID == -1 || deviceID == input->deviceID);
}

// -- By name ----------------------------------------------------------------------

void Controls::forEachBoundByName(Control control, const platform::rt::Callable& fn) {
  // Wraps both arguments as script values; the callback gets the action itself, so a script can
  // change its bindings.
  forEachBound(control, [&](const ActionRef& action, int32_t state) { fn(Value(action), Value(state)); });
}

void Controls::addGamepadByName(int32_t id, const Value& buttonMap) {
  ControlMap map;
  auto buttonsOf = [](const Value& v) { return platform::rt::fromValue<std::vector<int32_t>>(v); };
  // A record is keyed by control name and an integer map by control index. Any other value leaves
  // the map empty, and addGamepad then records the id without binding a button.
  if (auto record = buttonMap.asRecord()) {
    for (auto& [name, buttons] : record->fields())
      map.emplace_back(flixel::util::FlxEnumValues<Control>::createByName(name), buttonsOf(buttons));
  } else if (auto ints = buttonMap.asIntMap()) {
    // Walks the valid indices rather than the map's keys, so a key outside the enum is never cast
    // to a Control.
    for (int32_t c = 0; c < flixel::util::FlxEnumValues<Control>::count(); ++c)
      if (ints->exists(c)) map.emplace_back(static_cast<Control>(c), buttonsOf(ints->get(c)));
  }
  addGamepad(id, map);
}

// The Control enum's helper is registered as a class of its own, separately from Controls below.
RT_STATIC_INIT(Control_enum, -100) { platform::rt::registerClass<flixel::util::FlxEnumValues<Control>>(); }

RT_REFLECT(Controls, "Controls") {
  // The default is given as text and becomes a scheme through the conversion above, so "None" has
  // to remain a name that it accepts.
  c.constructor<std::string, KeyboardScheme>({Value("None")});
  c.method("reloadControls", &Controls::reloadControls);
  // The queries are registered with a getter alone, and each read runs the action's check.
  c.property("UI_UP", &Controls::get_UI_UP);
  c.property("UI_LEFT", &Controls::get_UI_LEFT);
  c.property("UI_RIGHT", &Controls::get_UI_RIGHT);
  c.property("UI_DOWN", &Controls::get_UI_DOWN);
  c.property("UI_UP_P", &Controls::get_UI_UP_P);
  c.property("UI_LEFT_P", &Controls::get_UI_LEFT_P);
  c.property("UI_RIGHT_P", &Controls::get_UI_RIGHT_P);
  c.property("UI_DOWN_P", &Controls::get_UI_DOWN_P);
  c.property("UI_UP_R", &Controls::get_UI_UP_R);
  c.property("UI_LEFT_R", &Controls::get_UI_LEFT_R);
  c.property("UI_RIGHT_R", &Controls::get_UI_RIGHT_R);
  c.property("UI_DOWN_R", &Controls::get_UI_DOWN_R);
  c.property("NOTE_UP", &Controls::get_NOTE_UP);
  c.property("NOTE_LEFT", &Controls::get_NOTE_LEFT);
  c.property("NOTE_RIGHT", &Controls::get_NOTE_RIGHT);
  c.property("NOTE_DOWN", &Controls::get_NOTE_DOWN);
  c.property("NOTE_UP_P", &Controls::get_NOTE_UP_P);
  c.property("NOTE_LEFT_P", &Controls::get_NOTE_LEFT_P);
  c.property("NOTE_RIGHT_P", &Controls::get_NOTE_RIGHT_P);
  c.property("NOTE_DOWN_P", &Controls::get_NOTE_DOWN_P);
  c.property("NOTE_UP_R", &Controls::get_NOTE_UP_R);
  c.property("NOTE_LEFT_R", &Controls::get_NOTE_LEFT_R);
  c.property("NOTE_RIGHT_R", &Controls::get_NOTE_RIGHT_R);
  c.property("NOTE_DOWN_R", &Controls::get_NOTE_DOWN_R);
  c.property("ACCEPT", &Controls::get_ACCEPT);
  c.property("BACK", &Controls::get_BACK);
  c.property("PAUSE", &Controls::get_PAUSE);
  c.property("RESET", &Controls::get_RESET);
  // Of the action fields only this one and _accept are registered; scripts reach the others
  // through getActionFromControl or forEachBound.
  c.field("_ui_up", &Controls::_ui_up);
  c.field("_accept", &Controls::_accept);
  c.field("gamepadsAdded", &Controls::gamepadsAdded);
  c.field("keyboardScheme", &Controls::keyboardScheme);
  c.method("checkByName", &Controls::checkByName);
  c.method("getActionFromControl", &Controls::getActionFromControl);
  c.method("forEachBound", &Controls::forEachBoundByName);
  // A method pointer does not carry the default arguments of its declaration, so they are repeated
  // here and must be kept in step with the header.
  c.method("setKeyboardScheme", &Controls::setKeyboardScheme, {true});
  c.method("bindKeys", &Controls::bindKeys);
  c.method("unbindKeys", &Controls::unbindKeys);
  c.method("removeKeyboard", &Controls::removeKeyboard);
  c.method("mergeKeyboardScheme", &Controls::mergeKeyboardScheme);
  c.method("addDefaultGamepad", &Controls::addDefaultGamepad);
  // Both gamepad names lead to the form that takes a script value, since a script passes a record
  // or an integer map rather than a ControlMap.
  c.method("addGamepad", &Controls::addGamepadByName);
  c.method("addGamepadLiteral", &Controls::addGamepadByName);
  c.method("bindButtons", &Controls::bindButtons);
  c.method("unbindButtons", &Controls::unbindButtons);
  c.method("removeGamepad", &Controls::removeGamepad, {-1});
  c.method("removeDevice", &Controls::removeDevice);
  // An empty value stands for an argument left out, so a script can add or remove an input without
  // naming the other one.
  c.method("replaceBinding", &Controls::replaceBinding, {Value(), Value()});
  c.method("getInputsFor", &Controls::getInputsFor, {Value()});
  c.method("copyFrom", &Controls::copyFrom, {Value()});
  c.method("copyTo", &Controls::copyTo, {Value()});
  c.method("getDialogueName", &Controls::getDialogueName);
  c.method("getDialogueNameFromToken", &Controls::getDialogueNameFromToken);
  c.method("update", &Controls::update);
  c.staticMethod("init", &Controls::init);
  c.staticMethod("addKeys", &Controls::addKeys);
  c.staticMethod("removeKeys", &Controls::removeKeys);
  c.staticMethod("addButtons", &Controls::addButtons);
  c.staticMethod("removeButtons", &Controls::removeButtons);
  c.staticMethod("isDevice", &Controls::isDevice);
  c.staticMethod("isGamepad", &Controls::isGamepad);
}
