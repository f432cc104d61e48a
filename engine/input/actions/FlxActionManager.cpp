/*
 * Keeps a list of action sets beside a register that stores, for each kind of device, an index
 * into that list, with -1 for no set. Outside destroy(), a change to the sets, their actions or an
 * activation is followed by markActive(), which hands the current list to the register so that the
 * active flags follow. Gamepad events and state switches arrive through callables bound at
 * construction. Device events go out again on the manager's own signals.
 */
#include "engine/input/actions/FlxActionManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/FlxG.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"

namespace flixel::input::actions {

using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Gives listeners the enum name of the gamepad's model in lower case. The lambda takes unsigned
// char because std::tolower is undefined for the negative values a plain char can hold.
std::string modelText(const flixel::input::gamepad::FlxGamepad& gamepad) {
  std::string text(flixel::util::FlxEnumValues<flixel::input::gamepad::FlxGamepadModel>::nameOf(gamepad.get_model()));
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return text;
}

template <class A>
Ref<platform::rt::Array> namesOf(const std::vector<Ref<A>>& actions) {
  auto names = make<platform::rt::Array>();
  for (auto& action : actions)
    if (action) names->push(Value(action->get_name()));
  return names;
}

// A device travels through the signal as its enum value.
void report(const flixel::util::FlxTypedSignal<void(FlxInputDevice, int32_t, std::string)>& signal,
            FlxInputDevice device, int32_t id, const std::string& model) {
  signal.get_dispatch()(platform::rt::toValue(device), Value(id), Value(model));
}

}  // namespace

// The callables must be bound before listen(true), which registers them. The two Steam hooks are
// static, one slot each for the whole program, so constructing another manager points them at that
// one.
void FlxActionManager::constructed() {
  IFlxInputManager::constructed();
  _onConnected = Callable::bind(this, &FlxActionManager::onDeviceConnected);
  _onDisconnected = Callable::bind(this, &FlxActionManager::onDeviceDisconnected);
  _onSwitch = Callable::bind(this, &FlxActionManager::onStateSwitched);
  FlxSteamController::onControllerConnect = Callable::bind(this, &FlxActionManager::updateSteamControllers);
  FlxSteamController::onOriginUpdate = Callable::bind(this, &FlxActionManager::updateSteamOrigins);
  listen(true);
}

// Adds and removes the same stored callables, so what comes off a signal is what went on. Either
// global may be null, and its part is then skipped.
void FlxActionManager::listen(bool on) {
  if (FlxG::gamepads) {
    if (on) {
      FlxG::gamepads->deviceConnected.add(_onConnected);
      FlxG::gamepads->deviceDisconnected.add(_onDisconnected);
    } else {
      FlxG::gamepads->deviceConnected.remove(_onConnected);
      FlxG::gamepads->deviceDisconnected.remove(_onDisconnected);
    }
  }
  if (FlxG::signals) {
    if (on) FlxG::signals->preStateSwitch.add(_onSwitch);
    else FlxG::signals->preStateSwitch.remove(_onSwitch);
  }
}

// Has to follow a change to the sets or the register, or the active flags would still describe the
// earlier state. Does nothing once destroy() has cleared the register.
void FlxActionManager::markActive() {
  if (registry) registry->markActiveSets(sets);
}

void FlxActionManager::update() {
  if (registry) registry->update(sets);
}

// Stops listening too: a later connect or state switch must not reach a
// manager whose sets are gone.
void FlxActionManager::destroy() {
  listen(false);
  flixel::util::FlxDestroyUtil::destroyArray(sets);
  defaultSet = nullptr;
  registry = flixel::util::FlxDestroyUtil::destroy(registry);
}

// Refuses null and an object already held, but not a second set with the same name. The index is a
// position in the list, so the third set added to an empty manager gets 2, and removing an earlier
// set moves it down by one.
int32_t FlxActionManager::addSet(const Ref<FlxActionSet>& set) {
  if (!set || std::find(sets.begin(), sets.end(), set) != sets.end()) return -1;
  sets.push_back(set);
  markActive();
  return static_cast<int32_t>(sets.size()) - 1;
}

bool FlxActionManager::removeSet(const Ref<FlxActionSet>& set, bool destroy) {
  auto it = std::find(sets.begin(), sets.end(), set);
  if (!set || it == sets.end()) return false;
  sets.erase(it);
  if (destroy) set->destroy();
  markActive();
  return true;
}

// An index out of range gives null, so the -1 that means no set elsewhere becomes a null set here.
Ref<FlxActionSet> FlxActionManager::getSet(int32_t index) const {
  return index >= 0 && index < get_numSets() ? sets[static_cast<size_t>(index)] : nullptr;
}

int32_t FlxActionManager::getSetIndex(const std::string& name) const {
  for (size_t i = 0; i < sets.size(); ++i)
    if (sets[i] && sets[i]->get_name() == name) return static_cast<int32_t>(i);
  return -1;
}

std::string FlxActionManager::getSetName(int32_t index) const {
  auto set = getSet(index);
  return set ? set->get_name() : std::string();
}

// Turns a device and id into a register index n, then into a set; n stays -1, and the result null,
// when nothing matches. For a single gamepad the set shared by all gamepads wins over its own
// entry: with gamepadAllSet 2, id 0 gives set 2. With gamepadAllSet -1 and gamepadSets {1, 0}, id
// 1 gives set 0 and id 5 gives null.
Ref<FlxActionSet> FlxActionManager::getSetActivatedForDevice(FlxInputDevice device, int32_t deviceID) const {
  if (!registry) return nullptr;
  const ActionSetRegister& r = *registry;
  auto entry = [](const std::vector<int32_t>& array, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < array.size() ? array[static_cast<size_t>(index)] : -1;
  };
  int32_t n = -1;
  switch (device) {
    case FlxInputDevice::MOUSE: n = r.mouseSet; break;
    case FlxInputDevice::KEYBOARD: n = r.keyboardSet; break;
    case FlxInputDevice::GAMEPAD:
      if (deviceID == FlxInputDeviceID::NONE) break;
      if (deviceID == FlxInputDeviceID::FIRST_ACTIVE)
        n = entry(r.gamepadSets, FlxG::gamepads ? FlxG::gamepads->getFirstActiveGamepadID() : -1);
      else if (deviceID == FlxInputDeviceID::ALL)
        n = r.gamepadAllSet;
      else
        n = r.gamepadAllSet != -1 ? r.gamepadAllSet : entry(r.gamepadSets, deviceID);
      break;
    case FlxInputDevice::STEAM_CONTROLLER:
      if (deviceID == FlxInputDeviceID::NONE) break;
      if (deviceID == FlxInputDeviceID::ALL || r.steamControllerAllSet != -1)
        n = r.steamControllerAllSet;
      else
        n = entry(r.steamControllerSets, deviceID);
      break;
    case FlxInputDevice::ALL:
      if (deviceID == FlxInputDeviceID::ALL) n = r.gamepadAllSet;
      break;
    default: break;
  }
  return getSet(n);
}

void FlxActionManager::activateSet(int32_t actionSet, FlxInputDevice device, int32_t deviceID) {
  if (!registry) return;
  registry->activate(actionSet, device, deviceID);
  markActive();
}

void FlxActionManager::deactivateSet(int32_t actionSet, int32_t deviceID) {
  if (!registry) return;
  registry->activate(actionSet, FlxInputDevice::NONE, deviceID);
  markActive();
}

void FlxActionManager::onChange() { markActive(); }

bool FlxActionManager::addAction(const Ref<FlxAction>& action, int32_t actionSet) {
  // The first action given to an empty manager creates the default set. addSet() returns 0 because
  // the list was empty, so the default actionSet of 0 finds the new set below. It is activated at
  // once because adding a set does not assign it to a device.
  if (sets.empty() && registry) {
    defaultSet = make<FlxActionSet>("default");
    int32_t index = addSet(defaultSet);
    registry->activate(index, FlxInputDevice::ALL, FlxInputDeviceID::ALL);
    markActive();
  }
  bool added = false;
  if (auto set = getSet(actionSet)) added = set->add(action);
  markActive();
  return added;
}

// A refused action does not stop the rest: for {a, a, b} the second a is refused, b is still tried
// and the result is false. An empty list gives true.
bool FlxActionManager::addActions(const std::vector<Ref<FlxAction>>& actions, int32_t actionSet) {
  bool all = true;
  for (auto& action : actions)
    if (!addAction(action, actionSet)) all = false;
  return all;
}

// The set's remove() runs with its default argument, so an action taken out is also destroyed.
bool FlxActionManager::removeAction(const Ref<FlxAction>& action, int32_t actionSet) {
  bool removed = false;
  if (auto set = getSet(actionSet)) removed = set->remove(action);
  markActive();
  return removed;
}

// Takes parsed data, not text, and adds to the sets already held. Entries that give no set are
// skipped: of three new entries, one without a name, two are added and 2 is returned. The same two
// callbacks serve the actions of all the sets read.
int32_t FlxActionManager::initFromJson(const Value& data, Callable callbackDigital, Callable callbackAnalog) {
  if (!data.isRecord()) return 0;
  const Value* list = data.asRecord()->find("actionSets");
  if (!list || !list->isArray()) return 0;
  auto entries = list->asIArray();
  int32_t count = 0;
  for (int32_t i = 0; i < entries->get_length(); ++i) {
    auto set = FlxActionSet::fromJson(entries->read(i), callbackDigital, callbackAnalog);
    if (set && addSet(set) != -1) ++count;
  }
  markActive();
  return count;
}

// Writes the shape initFromJson() reads, with actions as bare names. Callbacks and active flags
// are not in it, so a reader must supply the callbacks again.
std::string FlxActionManager::exportToJson() const {
  auto list = make<platform::rt::Array>();
  for (auto& set : sets) {
    if (!set) continue;
    list->push(Value(Record::of({{"name", set->get_name()},
                                 {"analogActions", namesOf(set->analogActions)},
                                 {"digitalActions", namesOf(set->digitalActions)}})));
  }
  return platform::rt::Json::stringify(Value(Record::of({{"actionSets", list}})), "\t");
}

void FlxActionManager::onStateSwitched() {
  switch (resetOnStateSwitch) {
    case ResetPolicy::ALL_SETS:
      while (!sets.empty()) {
        // This reference keeps the set alive after erase() drops the list's own, so that it can
        // still be destroyed. The set leaves the list first, so markActive() is not handed a
        // destroyed one.
        Ref<FlxActionSet> first = sets.front();
        sets.erase(sets.begin());
        flixel::util::FlxDestroyUtil::destroy(first);
        markActive();
      }
      defaultSet = nullptr;
      break;
    case ResetPolicy::DEFAULT_SET_ONLY:
      if (defaultSet) {
        // The default set may have left through removeSet() already; only one still held is
        // destroyed here. The reference is cleared either way, and addAction() makes a new default
        // set once the manager is empty.
        auto it = std::find(sets.begin(), sets.end(), defaultSet);
        if (it != sets.end()) {
          sets.erase(it);
          defaultSet->destroy();
          markActive();
        }
      }
      defaultSet = nullptr;
      break;
    case ResetPolicy::NONE: break;
  }
}

void FlxActionManager::onDeviceConnected(Ref<flixel::input::gamepad::FlxGamepad> gamepad) {
  if (!gamepad) return;
  report(deviceConnected, FlxInputDevice::GAMEPAD, gamepad->id, modelText(*gamepad));
}

void FlxActionManager::onDeviceDisconnected(Ref<flixel::input::gamepad::FlxGamepad> gamepad) {
  if (!gamepad) return;
  // Unlike a connection, a disconnection is reported only when the gamepad resolves to a set that
  // is active at that moment.
  auto set = getSetActivatedForDevice(FlxInputDevice::GAMEPAD, gamepad->id);
  if (set && set->active) report(deviceDisconnected, FlxInputDevice::GAMEPAD, gamepad->id, modelText(*gamepad));
}

void FlxActionManager::onSteamConnected(int32_t handle) {
  if (!registry) return;
  if (registry->steamControllerAllSet == -1) {
    auto set = getSetActivatedForDevice(FlxInputDevice::STEAM_CONTROLLER, handle);
    if (set && set->active) {
      registry->activate(getSetIndex(set->get_name()), FlxInputDevice::STEAM_CONTROLLER, handle);
      markActive();
    }
  } else {
    registry->activate(registry->steamControllerAllSet, FlxInputDevice::STEAM_CONTROLLER, FlxInputDeviceID::ALL);
    markActive();
  }
  report(deviceConnected, FlxInputDevice::STEAM_CONTROLLER, handle, "");
}

void FlxActionManager::onSteamDisconnected(int32_t handle) {
  // Negative ids have special meanings in the lookup below: -1 would be read as ALL and could
  // match the set shared by all controllers.
  if (handle < 0) return;
  auto set = getSetActivatedForDevice(FlxInputDevice::STEAM_CONTROLLER, handle);
  if (set && set->active) report(deviceDisconnected, FlxInputDevice::STEAM_CONTROLLER, handle, "");
}

}  // namespace flixel::input::actions

// The values in braces are defaults for trailing parameters. A member function pointer does not
// carry C++ default arguments, so these must be kept equal to the ones in the header.
RT_REFLECT(flixel::input::actions::FlxActionManager, "flixel.input.actions.FlxActionManager") {
  using platform::rt::Value;
  using flixel::input::actions::FlxInputDeviceID;
  c.constructor<>();
  c.field("sets", &FlxActionManager::sets);
  // The word register is reserved in C++, so the member cannot bear the name it has here.
  c.field("register", &FlxActionManager::registry);
  c.field("defaultSet", &FlxActionManager::defaultSet);
  c.field("resetOnStateSwitch", &FlxActionManager::resetOnStateSwitch);
  c.property("numSets", &FlxActionManager::get_numSets);
  c.method("addSet", &FlxActionManager::addSet);
  c.method("removeSet", &FlxActionManager::removeSet, {Value(true)});
  c.method("getSet", &FlxActionManager::getSet);
  c.method("getSetIndex", &FlxActionManager::getSetIndex);
  c.method("getSetName", &FlxActionManager::getSetName);
  c.method("getSetActivatedForDevice", &FlxActionManager::getSetActivatedForDevice, {Value(FlxInputDeviceID::ALL)});
  c.method("activateSet", &FlxActionManager::activateSet);
  c.method("deactivateSet", &FlxActionManager::deactivateSet, {Value(FlxInputDeviceID::ALL)});
  c.method("onChange", &FlxActionManager::onChange);
  c.method("addAction", &FlxActionManager::addAction, {Value(0)});
  c.method("addActions", &FlxActionManager::addActions, {Value(0)});
  c.method("removeAction", &FlxActionManager::removeAction);
  c.method("initFromJson", &FlxActionManager::initFromJson, {Value(), Value()});
  c.method("exportToJson", &FlxActionManager::exportToJson);
  c.method("onStateSwitched", &FlxActionManager::onStateSwitched);
  c.method("onDeviceConnected", &FlxActionManager::onDeviceConnected);
  c.method("onDeviceDisconnected", &FlxActionManager::onDeviceDisconnected);
  c.method("onSteamConnected", &FlxActionManager::onSteamConnected);
  c.method("onSteamDisconnected", &FlxActionManager::onSteamDisconnected);
  c.method("updateSteamControllers", &FlxActionManager::updateSteamControllers);
  c.method("updateSteamOrigins", &FlxActionManager::updateSteamOrigins);
}
