/*
 * Records which action set each device uses, as an index into a list of sets that the caller
 * passes in, with -1 for none. setActivate only writes these indices; the sets' active flags
 * change when markActiveSets is called afterwards. Because the list itself is not kept here, a set
 * must hold its place in it between calls, or a stored index will name another set. update passes
 * the step on to the sets in list order.
 */
#include "engine/input/actions/ActionSetRegister.h"

#include "engine/core/FlxG.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

namespace {

// Rejects -1, an index past the end and a null entry. The sign test has to come before the cast,
// which would turn -1 into a huge unsigned number.
bool usable(int32_t set, const ActionSetRegister::SetList& sets) {
  return set >= 0 && static_cast<size_t>(set) < sets.size() && sets[static_cast<size_t>(set)];
}

// Grows with -1: a gap nobody assigned must not name set 0.
void writeEntry(std::vector<int32_t>& array, int32_t index, int32_t value) {
  // The first active device is passed as -1 when there is no gamepad manager, so the write is
  // dropped here.
  if (index < 0) return;
  // Writing set 4 at index 2 of an empty array gives -1, -1, 4.
  if (static_cast<size_t>(index) >= array.size()) array.resize(static_cast<size_t>(index) + 1, -1);
  array[static_cast<size_t>(index)] = value;
}

}  // namespace

ActionSetRegister::ActionSetRegister() { FlxSteamController::init(); }

// Turns one device id into writes on the per-device array or the all-devices value. NONE takes
// actionSet away from whichever devices use it and ignores value. ALL wipes the individual entries
// first, so that none of them comes back into effect when the all-devices set is later dropped.
void ActionSetRegister::setDevices(std::vector<int32_t>& perDevice, int32_t& allSet, int32_t actionSet,
                                   int32_t deviceID, int32_t firstActive, int32_t value) {
  switch (deviceID) {
    case FlxInputDeviceID::NONE: clearSetFromArray(actionSet, perDevice); break;
    case FlxInputDeviceID::FIRST_ACTIVE: writeEntry(perDevice, firstActive, value); break;
    case FlxInputDeviceID::ALL:
      clearSetFromArray(-1, perDevice);
      allSet = value;
      break;
    default: writeEntry(perDevice, deviceID, value); break;
  }
}

// Deactivating stores -1 in place of the index. Callers must follow with markActiveSets for the
// sets to notice.
void ActionSetRegister::setActivate(int32_t actionSet, FlxInputDevice device, int32_t deviceID, bool doActivate) {
  int32_t value = doActivate ? actionSet : -1;
  switch (device) {
    case FlxInputDevice::MOUSE: mouseSet = value; break;
    case FlxInputDevice::KEYBOARD: keyboardSet = value; break;
    case FlxInputDevice::GAMEPAD: {
      int32_t first = FlxG::gamepads ? FlxG::gamepads->getFirstActiveGamepadID() : -1;
      setDevices(gamepadSets, gamepadAllSet, actionSet, deviceID, first, value);
      break;
    }
    case FlxInputDevice::STEAM_CONTROLLER:
      setDevices(steamControllerSets, steamControllerAllSet, actionSet, deviceID,
                 FlxSteamController::getFirstActiveHandle(), value);
      break;
    // The device id matters only to the gamepad call; mouse and keyboard have a single slot each.
    case FlxInputDevice::ALL:
      setActivate(actionSet, FlxInputDevice::MOUSE, deviceID, doActivate);
      setActivate(actionSet, FlxInputDevice::KEYBOARD, deviceID, doActivate);
      setActivate(actionSet, FlxInputDevice::GAMEPAD, deviceID, doActivate);
      break;
    // Forces doActivate to false whatever was passed. The recursion ends because ALL calls back
    // with concrete devices only.
    case FlxInputDevice::NONE: setActivate(actionSet, FlxInputDevice::ALL, deviceID, false); break;
    default: break;
  }
}

// Keeps the array's length, so positions still stand for the same device ids. Clearing set 2 from
// 2, 0, 2 leaves -1, 0, -1.
void ActionSetRegister::clearSetFromArray(int32_t expectedSet, std::vector<int32_t>& array) {
  for (auto& entry : array)
    if (expectedSet == -1 || entry == expectedSet) entry = -1;
}

// Switches all sets off before any device switches its own on. Mixing the two per device would let
// the keyboard's turn switch off a set the mouse had just claimed.
void ActionSetRegister::markActiveSets(const SetList& sets) {
  for (auto& set : sets)
    if (set) set->active = false;
  syncDevice(FlxInputDevice::MOUSE, sets);
  syncDevice(FlxInputDevice::KEYBOARD, sets);
  syncDevice(FlxInputDevice::GAMEPAD, sets);
  syncDevice(FlxInputDevice::STEAM_CONTROLLER, sets);
}

// Only ever switches sets on, so on its own it leaves behind the flags of sets no longer used;
// markActiveSets clears them first.
void ActionSetRegister::syncDevice(FlxInputDevice device, const SetList& sets) {
  auto activate = [&](int32_t set) {
    if (usable(set, sets)) sets[static_cast<size_t>(set)]->active = true;
  };
  auto perDevice = [&](int32_t allSet, const std::vector<int32_t>& entries) {
    // A usable all-devices set hides the individual entries. When it is -1 or names no set in this
    // list, the entries count again.
    if (usable(allSet, sets)) {
      activate(allSet);
      return;
    }
    for (int32_t set : entries) activate(set);
  };
  switch (device) {
    case FlxInputDevice::MOUSE: activate(mouseSet); break;
    case FlxInputDevice::KEYBOARD: activate(keyboardSet); break;
    case FlxInputDevice::GAMEPAD: perDevice(gamepadAllSet, gamepadSets); break;
    case FlxInputDevice::STEAM_CONTROLLER: perDevice(steamControllerAllSet, steamControllerSets); break;
    default: break;
  }
}

void ActionSetRegister::update(const SetList& sets) {
  for (size_t i = 0; i < sets.size(); ++i) {
    // The copied Ref holds the set while its update runs, and the loop tests the size again on
    // each turn, so a list that changes meanwhile does not break the walk.
    platform::rt::Ref<FlxActionSet> set = sets[i];
    if (set) set->update();
  }
}

void ActionSetRegister::destroy() {
  gamepadSets.clear();
  steamControllerSets.clear();
}

// Keeps a running sum and a sum of those sums, so order counts: 1, 2 gives a = 3, b = 4 and 1027,
// while 2, 1 gives a = 3, b = 5 and 1283. An empty list gives 0. Different lists can share a
// result, since 255 adds the same as 0.
int32_t ActionSetRegister::cheapChecksum(const std::vector<int32_t>& values) {
  int32_t a = 0, b = 0;
  for (int32_t v : values) {
    // In 64 bits, so the sums cannot overflow; % keeps the dividend's sign.
    a = static_cast<int32_t>((static_cast<int64_t>(a) + v) % 255);
    b = static_cast<int32_t>((static_cast<int64_t>(b) + a) % 255);
  }
  return a + 256 * b;
}

// Detaches the controller from its current set before attaching it to the new one. Either half is
// skipped when its index is unusable, so a new set of -1 only detaches.
void ActionSetRegister::changeSteamControllerActionSet(int32_t handle, int32_t newSet, const SetList* sets) {
  int32_t current = FlxSteamController::getCurrentActionSet(handle);
  if (newSet == current || !sets) return;
  if (usable(current, *sets)) (*sets)[static_cast<size_t>(current)]->attachSteamController(handle, false);
  if (usable(newSet, *sets)) (*sets)[static_cast<size_t>(newSet)]->attachSteamController(handle, true);
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::ActionSetRegister, "flixel.input.actions.ActionSetRegister") {
  using platform::rt::Value;
  using flixel::input::actions::FlxInputDeviceID;
  c.constructor<>();
  c.field("mouseSet", &ActionSetRegister::mouseSet);
  c.field("keyboardSet", &ActionSetRegister::keyboardSet);
  c.field("gamepadAllSet", &ActionSetRegister::gamepadAllSet);
  c.field("steamControllerAllSet", &ActionSetRegister::steamControllerAllSet);
  c.field("gamepadSets", &ActionSetRegister::gamepadSets);
  c.field("steamControllerSets", &ActionSetRegister::steamControllerSets);
  // Member pointers carry no default arguments, so the header's defaults are repeated here for the
  // last parameters and must be changed together with it.
  c.method("activate", &ActionSetRegister::activate, {Value(FlxInputDeviceID::FIRST_ACTIVE)});
  c.method("setActivate", &ActionSetRegister::setActivate, {Value(FlxInputDeviceID::FIRST_ACTIVE), Value(true)});
  c.method("markActiveSets", &ActionSetRegister::markActiveSets);
  c.method("update", &ActionSetRegister::update);
  c.method("destroy", &ActionSetRegister::destroy);
  c.staticMethod("cheapChecksum", &ActionSetRegister::cheapChecksum);
}
