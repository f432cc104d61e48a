/*
 * Keeps the list of gamepads in step with the platform's controllers and answers questions about
 * all of them at once. The constructor's scan and the device-added event both end in `addGamepad`,
 * which looks up the device index, guesses a model from the name and lets `createByID` store the
 * gamepad. Removal finds the gamepad by its stored device and goes through `removeByID`. Removed
 * entries are set to null instead of erased, so the loops over `_gamepads` have to skip holes.
 */
#include "engine/input/gamepad/FlxGamepadManager.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/SignalField.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::gamepad {

using platform::app::GameInput;
using platform::app::GameInputDevice;
using platform::app::GameInputEvent;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// A text to look for in a device name and the model it stands for. With `alsoNeeds360` set, the
// hit counts only if "360" occurs somewhere in the name too.
struct NamePattern {
  std::string_view text;
  FlxGamepadModel model;
  bool alsoNeeds360 = false;
};

// Tested in order on the lower-cased name without "-" and "_"; the first hit decides.
constexpr NamePattern NAME_PATTERNS[] = {
    {"ouya", FlxGamepadModel::OUYA},
    {"wireless controller", FlxGamepadModel::PS4},
    {"ps4", FlxGamepadModel::PS4},
    {"logitech", FlxGamepadModel::LOGITECH},
    {"xbox", FlxGamepadModel::XINPUT, true},
    {"xinput", FlxGamepadModel::XINPUT},
    {"nintendo rvlcnt01tr", FlxGamepadModel::WII_REMOTE},
    {"nintendo rvlcnt01", FlxGamepadModel::WII_REMOTE},
    {"mayflash wiimote pc adapter", FlxGamepadModel::MAYFLASH_WII_REMOTE},
    {"pro controller", FlxGamepadModel::SWITCH_PRO},
    {"joycon l+r", FlxGamepadModel::SWITCH_PRO},
    {"joycon (l)", FlxGamepadModel::SWITCH_JOYCON_LEFT},
    {"joycon (r)", FlxGamepadModel::SWITCH_JOYCON_RIGHT},
    {"mfi", FlxGamepadModel::MFI},
};

}  // namespace

// The `Ref` is allocated and never deleted, so no static destructor releases the service, and a
// manager destroyed late during exit can still remove its listeners.
const Ref<GameInput>& FlxGamepadManager::gameInput() {
  static const auto* input = new Ref<GameInput>(make<GameInput>());
  return *input;
}

FlxGamepadManager::FlxGamepadManager() {
  // Both callables are kept in fields so that `listen(false)` can hand back the ones that were
  // added. They must be bound before `listen(true)` uses them.
  _onAdded = platform::rt::Callable::bind(this, &FlxGamepadManager::onDeviceAdded);
  _onRemoved = platform::rt::Callable::bind(this, &FlxGamepadManager::onDeviceRemoved);
  listen(true);
  // Nobody can have subscribed to `deviceConnected` at this point, so controllers already plugged
  // in are announced to no one. Code that needs them has to read them from the manager.
  for (int32_t i = 0; i < GameInput::get_numDevices(); ++i) addGamepad(GameInput::getDeviceAt(i));
}

// A manager dropped without destroy still lets go of the platform and of its gamepads.
FlxGamepadManager::~FlxGamepadManager() {
  listen(false);
  unlinkGamepads();
}

void FlxGamepadManager::listen(bool on) {
  // Makes repeated calls harmless: after `destroy`, the destructor's `listen(false)` finds the
  // flag already off and returns.
  if (on == _listening) return;
  _listening = on;
  if (on) {
    gameInput()->addEventListener(GameInputEvent::DEVICE_ADDED, _onAdded);
    gameInput()->addEventListener(GameInputEvent::DEVICE_REMOVED, _onRemoved);
  } else {
    gameInput()->removeEventListener(GameInputEvent::DEVICE_ADDED, _onAdded);
    gameInput()->removeEventListener(GameInputEvent::DEVICE_REMOVED, _onRemoved);
  }
}

// Other code may hold a reference that keeps a gamepad alive longer than the manager, so the link
// back to the manager is cleared here.
void FlxGamepadManager::unlinkGamepads() {
  for (auto& gamepad : _gamepads)
    if (gamepad) gamepad->_manager = nullptr;
}

// Unlike `removeByID`, this dispatches no `deviceDisconnected` itself. It leaves `_gamepads`
// empty, so the destructor later has nothing to unlink.
void FlxGamepadManager::destroy() {
  flixel::util::FlxDestroyUtil::destroyArray(_gamepads);
  _gamepads.clear();
  firstActive = nullptr;
  lastActive = nullptr;
  listen(false);
}

// Nothing called from this loop may create a gamepad at a new index, since growing `_gamepads`
// would invalidate the iteration.
void FlxGamepadManager::update() {
  for (auto& gamepad : _gamepads)
    if (gamepad) gamepad->update();
}

void FlxGamepadManager::reset() {
  for (auto& gamepad : _gamepads)
    if (gamepad) gamepad->reset();
}

Ref<FlxGamepad> FlxGamepadManager::getByID(int32_t slot) const {
  return slot >= 0 && slot < static_cast<int32_t>(_activeGamepads.size()) ? _activeGamepads[static_cast<size_t>(slot)]
                                                                          : nullptr;
}

Ref<FlxGamepad> FlxGamepadManager::getFirstActiveGamepad() const {
  for (const auto& gamepad : _gamepads)
    if (gamepad && gamepad->anyInput()) return gamepad;
  return nullptr;
}

int32_t FlxGamepadManager::getFirstActiveGamepadID() const {
  for (const auto& gamepad : _gamepads)
    if (gamepad && gamepad->anyInput()) return gamepad->id;
  // -1 stands for no gamepad with input, as a valid device index starts at 0.
  return -1;
}

std::vector<Ref<FlxGamepad>>& FlxGamepadManager::getActiveGamepads(std::vector<Ref<FlxGamepad>>& target) const {
  for (const auto& gamepad : _gamepads)
    if (gamepad && gamepad->anyInput()) target.push_back(gamepad);
  return target;
}

std::vector<int32_t>& FlxGamepadManager::getActiveGamepadIDs(std::vector<int32_t>& target) const {
  for (const auto& gamepad : _gamepads)
    if (gamepad && gamepad->anyInput()) target.push_back(gamepad->id);
  return target;
}

// Counts the gamepads present, with or without input, whereas `getActiveGamepads` takes only those
// with input. With indices 0 and 2 filled and a hole at 1, the result is 2.
int32_t FlxGamepadManager::get_numActiveGamepads() const {
  return static_cast<int32_t>(std::count_if(_gamepads.begin(), _gamepads.end(), [](const auto& g) { return !!g; }));
}

bool FlxGamepadManager::anyButton(int32_t state) const {
  for (const auto& gamepad : _gamepads)
    if (gamepad && gamepad->anyButton(state)) return true;
  return false;
}

bool FlxGamepadManager::anyInput() const {
  for (const auto& gamepad : _gamepads)
    if (gamepad && gamepad->anyInput()) return true;
  return false;
}

bool FlxGamepadManager::anyHasState(int32_t inputID, int32_t state) const {
  for (const auto& gamepad : _gamepads) {
    if (!gamepad) continue;
    // ANY and NONE are judged per gamepad, so they are not opposites: with one gamepad holding a
    // button and another idle, both are true for the pressed state. With no gamepads at all, both
    // are false.
    bool answer = inputID == FlxGamepadInputID::ANY    ? gamepad->anyButton(state)
                  : inputID == FlxGamepadInputID::NONE ? !gamepad->anyButton(state)
                                                       : gamepad->checkStatusRaw(gamepad->mapping->getRawID(inputID), state);
    if (answer) return true;
  }
  return false;
}

// The first non-zero reading wins, not the largest: 0.2 from index 0 hides 0.9 from index 1.
double FlxGamepadManager::anyMovedXAxis(const FlxGamepadAnalogStick* stick) const {
  for (const auto& gamepad : _gamepads)
    if (gamepad)
      if (double v = gamepad->getXAxisRaw(stick); v != 0) return v;
  return 0;
}

// Decided separately from the X axis, so in the same step X and Y may come from different
// gamepads.
double FlxGamepadManager::anyMovedYAxis(const FlxGamepadAnalogStick* stick) const {
  for (const auto& gamepad : _gamepads)
    if (gamepad)
      if (double v = gamepad->getYAxisRaw(stick); v != 0) return v;
  return 0;
}

void FlxGamepadManager::onDeviceAdded(Ref<GameInputEvent> event) {
  if (event) addGamepad(event->device);
}

void FlxGamepadManager::onDeviceRemoved(Ref<GameInputEvent> event) {
  if (event) removeGamepad(event->device);
}

void FlxGamepadManager::addGamepad(const Ref<GameInputDevice>& device) {
  if (!device) return;
  device->set_enabled(true);
  int32_t index = findGamepadIndex(device);
  if (index < 0) return;
  // If the index already holds a gamepad, `createByID` returns that one and the model guessed here
  // is ignored.
  Ref<FlxGamepad> gamepad = createByID(index, getModelFromDeviceName(device->get_name()));
  // Set before the dispatch so that listeners see the device. `removeGamepad` also matches on this
  // field, so a gamepad made directly with `createByID` has to be removed by index.
  gamepad->_device = device;
  deviceConnected.dispatch(gamepad);
}

// Compares the device stored in each gamepad instead of calling `findGamepadIndex`, so it does not
// depend on the platform still listing the device.
void FlxGamepadManager::removeGamepad(const Ref<GameInputDevice>& device) {
  if (!device) return;
  for (size_t i = 0; i < _gamepads.size(); ++i)
    if (_gamepads[i] && _gamepads[i]->_device == device) removeByID(static_cast<int32_t>(i));
}

int32_t FlxGamepadManager::findGamepadIndex(const Ref<GameInputDevice>& device) const {
  if (!device) return -1;
  for (int32_t i = 0; i < GameInput::get_numDevices(); ++i)
    if (GameInput::getDeviceAt(i) == device) return i;
  return -1;
}

// Returns the gamepad already at the index or makes one there. A negative index creates nothing
// and gives null.
Ref<FlxGamepad> FlxGamepadManager::createByID(int32_t deviceIndex, FlxGamepadModel model) {
  Ref<FlxGamepad> gamepad = deviceIndex >= 0 && deviceIndex < static_cast<int32_t>(_gamepads.size())
                                ? _gamepads[static_cast<size_t>(deviceIndex)]
                                : nullptr;
  if (!gamepad && deviceIndex >= 0) {
    gamepad = make<FlxGamepad>(deviceIndex, this, model);
    // Growing fills the gap with nulls: index 3 on an empty list gives four entries, of which 0 to
    // 2 are holes.
    if (static_cast<size_t>(deviceIndex) >= _gamepads.size()) _gamepads.resize(static_cast<size_t>(deviceIndex) + 1);
    _gamepads[static_cast<size_t>(deviceIndex)] = gamepad;
    // Reusing a hole keeps the other slot numbers unchanged: with slots 0 and 2 taken and 1 empty,
    // the new gamepad gets slot 1. The slot need not equal the device index; a first gamepad at
    // index 3 gets slot 0.
    auto hole = std::find(_activeGamepads.begin(), _activeGamepads.end(), nullptr);
    if (hole != _activeGamepads.end()) *hole = gamepad;
    else _activeGamepads.push_back(gamepad);
  }
  // `lastActive` follows creation and lookup here, not button presses. `firstActive` stays until
  // its gamepad goes, and then the next call fills it again.
  lastActive = gamepad;
  if (!firstActive) firstActive = gamepad;
  return gamepad;
}

void FlxGamepadManager::removeByID(int32_t deviceIndex) {
  if (deviceIndex < 0 || deviceIndex >= static_cast<int32_t>(_gamepads.size())) return;
  // The local reference keeps the gamepad alive through the dispatch and `destroy` below, even if
  // the lists held the last other references.
  Ref<FlxGamepad> gamepad = std::move(_gamepads[static_cast<size_t>(deviceIndex)]);
  _gamepads[static_cast<size_t>(deviceIndex)] = nullptr;
  if (!gamepad) return;
  auto slot = std::find(_activeGamepads.begin(), _activeGamepads.end(), gamepad);
  if (slot != _activeGamepads.end()) {
    *slot = nullptr;
    // By now the gamepad is out of both lists, so a listener that searches them will not find it,
    // but `firstActive` and `lastActive` may still point to it.
    deviceDisconnected.dispatch(gamepad);
  }
  gamepad->destroy();
  if (lastActive == gamepad) lastActive = nullptr;
  if (firstActive == gamepad) firstActive = nullptr;
}

FlxGamepadModel FlxGamepadManager::getModelFromDeviceName(const std::optional<std::string>& deviceName) {
  if (!deviceName) return FlxGamepadModel::UNKNOWN;
  std::string name;
  // Spaces and brackets stay: "Joy-Con (L)" becomes "joycon (l)". A new pattern must therefore be
  // lower case and free of "-" and "_", or it can never match.
  for (unsigned char ch : *deviceName)
    if (ch != '-' && ch != '_') name.push_back(static_cast<char>(std::tolower(ch)));
  // "Xbox 360 Controller" contains both "xbox" and "360" and gives XINPUT. "Xbox One Controller"
  // lacks "360", matches no later pattern and ends as UNKNOWN.
  for (const NamePattern& p : NAME_PATTERNS)
    if (name.find(p.text) != std::string::npos && (!p.alsoNeeds360 || name.find("360") != std::string::npos))
      return p.model;
  return FlxGamepadModel::UNKNOWN;
}

}  // namespace flixel::input::gamepad

RT_REFLECT(flixel::input::gamepad::FlxGamepadManager, "flixel.input.gamepad.FlxGamepadManager") {
  using platform::rt::Value;
  c.constructor<>();
  c.field("firstActive", &FlxGamepadManager::firstActive);
  c.field("lastActive", &FlxGamepadManager::lastActive);
  c.field("globalDeadZone", &FlxGamepadManager::globalDeadZone);
  c.field("_gamepads", &FlxGamepadManager::_gamepads);
  c.field("_activeGamepads", &FlxGamepadManager::_activeGamepads);
  flixel::util::signalField(c, "deviceConnected", &FlxGamepadManager::deviceConnected);
  flixel::util::signalField(c, "deviceDisconnected", &FlxGamepadManager::deviceDisconnected);
  c.property("numActiveGamepads", &FlxGamepadManager::get_numActiveGamepads);
  c.method("getByID", &FlxGamepadManager::getByID);
  c.method("getFirstActiveGamepad", &FlxGamepadManager::getFirstActiveGamepad);
  c.method("getFirstActiveGamepadID", &FlxGamepadManager::getFirstActiveGamepadID);
  // The default is repeated because a member function pointer does not carry C++ default
  // arguments; keep it equal to the one in the class declaration.
  c.method("anyButton", &FlxGamepadManager::anyButton, {Value(flixel::input::FlxInputState::PRESSED)});
  c.method("anyInput", &FlxGamepadManager::anyInput);
  c.method("anyHasState", &FlxGamepadManager::anyHasState);
  c.method("anyPressed", &FlxGamepadManager::anyPressed);
  c.method("anyJustPressed", &FlxGamepadManager::anyJustPressed);
  c.method("anyJustReleased", &FlxGamepadManager::anyJustReleased);
  c.method("removeByID", &FlxGamepadManager::removeByID);
  c.method("createByID", &FlxGamepadManager::createByID);
  c.staticMethod("getModelFromDeviceName", &FlxGamepadManager::getModelFromDeviceName);
  c.method("update", &FlxGamepadManager::update);
  c.method("reset", &FlxGamepadManager::reset);
}
