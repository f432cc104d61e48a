#pragma once
// The game's input vocabulary: twelve controls (four note lanes, four menu
// directions, accept, back, pause, reset) over the engine's input actions.
// Each direction has a held, a just-pressed (_P) and a just-released (_R)
// query; the other four a just-pressed one. A control is bound by giving its
// actions the same keys or buttons, each action with its own required state.
// The keyboard bindings come from a scheme (Solo takes the stored key binds);
// gamepads get a fixed default table.
//
// Queries are answered by the actions, once per engine step and then from
// their cache, so screens may ask as often as they like. Nothing updates the
// set each step: an action is evaluated when a query asks for it (a gamepad
// binding's own press state advances only then).
//
// Bindings taken out are never destroyed: after copyFrom two sets may hold
// the same binding.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionInput.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/util/FlxEnumValues.h"
#include "platform/runtime/Convert.h"

enum class Control : int32_t {
  UI_UP,
  UI_LEFT,
  UI_RIGHT,
  UI_DOWN,
  NOTE_UP,
  NOTE_LEFT,
  NOTE_RIGHT,
  NOTE_DOWN,
  RESET,
  ACCEPT,
  BACK,
  PAUSE,
};

namespace flixel::util {
template <>
struct FlxEnumNames<Control> {
  static constexpr std::string_view className = "Control";
  static constexpr std::array<std::string_view, 12> names{"UI_UP",     "UI_LEFT",    "UI_RIGHT",  "UI_DOWN",
                                                          "NOTE_UP",   "NOTE_LEFT",  "NOTE_RIGHT", "NOTE_DOWN",
                                                          "RESET",     "ACCEPT",     "BACK",      "PAUSE"};
};
}  // namespace flixel::util

// Which keyboard keys a set binds. Duo carries whether it is the first of
// two players sharing a keyboard. Custom is what merging two schemes gives.
struct KeyboardScheme {
  enum class Kind : int32_t { Solo = 0, Duo = 1, None = 2, Custom = 3 };
  Kind kind = Kind::None;
  bool first = true;

  static KeyboardScheme Solo() { return {Kind::Solo, true}; }
  static KeyboardScheme Duo(bool first) { return {Kind::Duo, first}; }
  static KeyboardScheme None() { return {Kind::None, true}; }
  static KeyboardScheme Custom() { return {Kind::Custom, true}; }
  // "Solo", "Duo(true)", "None", "Custom".
  std::string toString() const;
  friend bool operator==(const KeyboardScheme& a, const KeyboardScheme& b) {
    return a.kind == b.kind && (a.kind != Kind::Duo || a.first == b.first);
  }
};

// A source of input: the keyboard, or one gamepad by the engine's id.
struct Device {
  enum class Kind : int32_t { Keys = 0, Gamepad = 1 };
  Kind kind = Kind::Keys;
  int32_t id = 0;

  static Device Keys() { return {Kind::Keys, 0}; }
  static Device Gamepad(int32_t id) { return {Kind::Gamepad, id}; }
  std::string toString() const;
  friend bool operator==(const Device& a, const Device& b) {
    return a.kind == b.kind && (a.kind != Kind::Gamepad || a.id == b.id);
  }
};

// By name, schemes and devices cross as their index or name ("Solo",
// "Keys"), or as a record {name, first} / {name, id} for the ones with a
// parameter.
namespace platform::rt {
template <>
struct Conv<KeyboardScheme> {
  static Value to(const KeyboardScheme& scheme);
  static KeyboardScheme from(const Value& v);
};
template <>
struct Conv<Device> {
  static Value to(const Device& device);
  static Device from(const Value& v);
};
}  // namespace platform::rt

class Controls : public flixel::input::actions::FlxActionSet {
  RT_DECLARE_CLASS(Controls, flixel::input::actions::FlxActionSet)
 public:
  using Action = flixel::input::actions::FlxActionDigital;
  using ActionRef = platform::rt::Ref<Action>;
  using BindingRef = platform::rt::Ref<flixel::input::actions::FlxActionInput>;
  using ControlMap = std::vector<std::pair<Control, std::vector<int32_t>>>;

  explicit Controls(std::string name, KeyboardScheme scheme = KeyboardScheme::None());
  void constructed() override;

  // -- The 28 queries -----------------------------------------------------------
  bool get_UI_UP() { return _ui_up->check(); }
  bool get_UI_LEFT() { return _ui_left->check(); }
  bool get_UI_RIGHT() { return _ui_right->check(); }
  bool get_UI_DOWN() { return _ui_down->check(); }
  bool get_UI_UP_P() { return _ui_upP->check(); }
  bool get_UI_LEFT_P() { return _ui_leftP->check(); }
  bool get_UI_RIGHT_P() { return _ui_rightP->check(); }
  bool get_UI_DOWN_P() { return _ui_downP->check(); }
  bool get_UI_UP_R() { return _ui_upR->check(); }
  bool get_UI_LEFT_R() { return _ui_leftR->check(); }
  bool get_UI_RIGHT_R() { return _ui_rightR->check(); }
  bool get_UI_DOWN_R() { return _ui_downR->check(); }
  bool get_NOTE_UP() { return _note_up->check(); }
  bool get_NOTE_LEFT() { return _note_left->check(); }
  bool get_NOTE_RIGHT() { return _note_right->check(); }
  bool get_NOTE_DOWN() { return _note_down->check(); }
  bool get_NOTE_UP_P() { return _note_upP->check(); }
  bool get_NOTE_LEFT_P() { return _note_leftP->check(); }
  bool get_NOTE_RIGHT_P() { return _note_rightP->check(); }
  bool get_NOTE_DOWN_P() { return _note_downP->check(); }
  bool get_NOTE_UP_R() { return _note_upR->check(); }
  bool get_NOTE_LEFT_R() { return _note_leftR->check(); }
  bool get_NOTE_RIGHT_R() { return _note_rightR->check(); }
  bool get_NOTE_DOWN_R() { return _note_downR->check(); }
  bool get_ACCEPT() { return _accept->check(); }
  bool get_BACK() { return _back->check(); }
  bool get_PAUSE() { return _pause->check(); }
  bool get_RESET() { return _reset->check(); }

  // False for a name that is not one of the 28 actions.
  bool checkByName(const std::string& name);
  // The held action of a direction, the only action of the other four.
  ActionRef getActionFromControl(Control control) const;
  // Each action of the control with the state its bindings require.
  void forEachBound(Control control, const std::function<void(const ActionRef&, int32_t)>& fn) const;

  // -- Keyboard -------------------------------------------------------------------
  void setKeyboardScheme(KeyboardScheme scheme, bool reset = true);
  // Takes the saved key bindings again (ClientPrefs::keyBinds) as the Solo
  // scheme, in place of every key bound so far.
  void reloadControls();
  void bindKeys(Control control, const std::vector<int32_t>& keys);
  void unbindKeys(Control control, const std::vector<int32_t>& keys);
  void removeKeyboard();
  void mergeKeyboardScheme(KeyboardScheme scheme);

  // -- Gamepads -------------------------------------------------------------------
  void addDefaultGamepad(int32_t id);
  void addGamepad(int32_t id, const ControlMap& buttonMap);
  void addGamepadLiteral(int32_t id, const ControlMap& buttonMap);
  void bindButtons(Control control, int32_t id, const std::vector<int32_t>& buttons);
  void unbindButtons(Control control, int32_t gamepadID, const std::vector<int32_t>& buttons);
  void removeGamepad(int32_t deviceID = -1);

  // -- Devices and copies ---------------------------------------------------------
  void removeDevice(Device device);
  void replaceBinding(Control control, Device device, std::optional<int32_t> toAdd = std::nullopt,
                      std::optional<int32_t> toRemove = std::nullopt);
  std::vector<int32_t> getInputsFor(Control control, Device device, std::vector<int32_t> list = {}) const;
  void copyFrom(Controls* controls, std::optional<Device> device = std::nullopt);
  void copyTo(Controls* controls, std::optional<Device> device = std::nullopt);

  // "[W]" for a key, "(A)" for a gamepad button, "---" for an action
  // without bindings.
  std::string getDialogueName(const ActionRef& action) const;
  std::string getDialogueNameFromToken(const std::string& token) const;

  void update() override;

  // -- Static helpers -------------------------------------------------------------
  // Creates an action manager for the input front end; nothing calls it.
  static void init();
  static void addKeys(const ActionRef& action, const std::vector<int32_t>& keys, int32_t state);
  static void removeKeys(const ActionRef& action, const std::vector<int32_t>& keys);
  static void addButtons(const ActionRef& action, const std::vector<int32_t>& buttons, int32_t state, int32_t id);
  static void removeButtons(const ActionRef& action, int32_t gamepadID, const std::vector<int32_t>& buttons);
  static bool isDevice(const BindingRef& input, Device device);
  static bool isGamepad(const BindingRef& input, int32_t deviceID);

  // The table addDefaultGamepad binds, in control order.
  static const ControlMap& defaultGamepadButtons();

  ActionRef _ui_up, _ui_left, _ui_right, _ui_down;
  ActionRef _ui_upP, _ui_leftP, _ui_rightP, _ui_downP;
  ActionRef _ui_upR, _ui_leftR, _ui_rightR, _ui_downR;
  ActionRef _note_up, _note_left, _note_right, _note_down;
  ActionRef _note_upP, _note_leftP, _note_rightP, _note_downP;
  ActionRef _note_upR, _note_leftR, _note_rightR, _note_downR;
  ActionRef _accept, _back, _pause, _reset;
  std::unordered_map<std::string, ActionRef> byName;
  std::vector<int32_t> gamepadsAdded;
  KeyboardScheme keyboardScheme;

 private:
  // The by-name forms of forEachBound (a callable) and addGamepad (a map
  // from control name, or control index, to buttons).
  void forEachBoundByName(Control control, const platform::rt::Callable& fn);
  void addGamepadByName(int32_t id, const platform::rt::Value& buttonMap);

  KeyboardScheme _initialScheme;
};
