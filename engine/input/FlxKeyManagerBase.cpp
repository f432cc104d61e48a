/*
 * Turns stage key events into per-key states and answers queries about them. An event is resolved
 * to a code, may be stopped from travelling further, and then presses or releases the matching
 * input; update() later settles the "just" states. Queries by code go through the map, while scans
 * over all keys follow the array, and both containers hold the same input objects. The ANY and
 * NONE codes are passed to the status list of the wanted state, which scans the array in turn.
 */
#include "engine/input/FlxKeyManagerBase.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/input/FlxBaseKeyList.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input {

using platform::app::KeyboardEvent;

// The callables must be bound before listen(true), which hands them to the stage. They are kept as
// members so that removal can pass the same ones again.
FlxKeyManagerBase::FlxKeyManagerBase() {
  _onKeyDown = platform::rt::Callable::bind(this, &FlxKeyManagerBase::onKeyDown);
  _onKeyUp = platform::rt::Callable::bind(this, &FlxKeyManagerBase::onKeyUp);
  listen(true);
}

void FlxKeyManagerBase::listen(bool on) {
  if (on) {
    // The stage is remembered here so that removal goes to the one that was listened to, even if
    // FlxG has another by then. The link is weak: with the stage gone, removal does nothing.
    _stage = FlxG::get_stage();
    if (platform::display::Stage* stage = _stage.get()) {
      stage->addEventListener(KeyboardEvent::KEY_DOWN, _onKeyDown);
      stage->addEventListener(KeyboardEvent::KEY_UP, _onKeyUp);
    }
  } else if (platform::display::Stage* stage = _stage.get()) {
    stage->removeEventListener(KeyboardEvent::KEY_DOWN, _onKeyDown);
    stage->removeEventListener(KeyboardEvent::KEY_UP, _onKeyUp);
    _stage = nullptr;
  }
}

void FlxKeyManagerBase::onKeyDown(KeyEvent event) {
  int32_t code = resolveKeyCode(event);
  // This comes before the `enabled` test, so a disabled manager still stops its listed keys.
  handlePreventDefaultKeys(code, event);
  if (enabled) updateKeyStates(code, true);
}

void FlxKeyManagerBase::onKeyUp(KeyEvent event) {
  int32_t code = resolveKeyCode(event);
  handlePreventDefaultKeys(code, event);
  if (enabled) updateKeyStates(code, false);
}

void FlxKeyManagerBase::handlePreventDefaultKeys(int32_t keyCode, const KeyEvent& event) {
  Input* key = find(keyCode);
  // A listed code that was never added as a key has no input, so its events pass on untouched.
  if (!key || !event) return;
  if (std::find(preventDefaultKeys.begin(), preventDefaultKeys.end(), key->ID) == preventDefaultKeys.end()) return;
  event->stopImmediatePropagation();
  event->stopPropagation();
}

// Codes without an input are ignored. A repeated down event on a held key gives PRESSED, not a
// second JUST_PRESSED.
void FlxKeyManagerBase::updateKeyStates(int32_t keyCode, bool down) {
  Input* key = find(keyCode);
  if (!key) return;
  if (down)
    key->press();
  else
    key->releaseInput();
}

// No key may be registered under -2 or -1: get_ANY passes each key's ID back to this method, and
// such an ID would send it into get_ANY again without end.
bool FlxKeyManagerBase::checkStatus(int32_t keyCode, int32_t state) const {
  if (keyCode == ANY || keyCode == NONE) {
    FlxBaseKeyList* list = statusList(state);
    if (!list) return false;
    return keyCode == ANY ? list->get_ANY() : list->get_NONE();
  }
  Input* key = find(keyCode);
  return key && key->hasState(state);
}

bool FlxKeyManagerBase::checkKeyArrayState(const std::vector<int32_t>* keys, int32_t state) const {
  if (!keys) return false;
  return std::any_of(keys->begin(), keys->end(), [&](int32_t code) { return checkStatus(code, state); });
}

// The result follows the order in which keys were added, not the order in which they were pressed.
// The -1 for "no key" equals NONE.
int32_t FlxKeyManagerBase::firstWith(bool (Input::*test)() const) const {
  for (const InputRef& key : _keyListArray)
    if (key && ((*key).*test)()) return key->ID;
  return -1;
}

int32_t FlxKeyManagerBase::firstPressed() const { return firstWith(&Input::get_pressed); }
int32_t FlxKeyManagerBase::firstJustPressed() const { return firstWith(&Input::get_justPressed); }
int32_t FlxKeyManagerBase::firstJustReleased() const { return firstWith(&Input::get_justReleased); }

std::vector<FlxKeyManagerBase::InputRef> FlxKeyManagerBase::getIsDown() const {
  std::vector<InputRef> down;
  for (const InputRef& key : _keyListArray)
    if (key && key->get_pressed()) down.push_back(key);
  return down;
}

// An unknown code gives a null reference, so callers must test the result.
FlxKeyManagerBase::InputRef FlxKeyManagerBase::getKey(int32_t keyCode) const { return InputRef(find(keyCode)); }

// An ANY entry matches whatever the event resolves to. An empty list matches nothing.
bool FlxKeyManagerBase::inKeyArray(const std::vector<int32_t>& keys, const KeyEvent& event) {
  int32_t code = resolveKeyCode(event);
  return std::any_of(keys.begin(), keys.end(), [code](int32_t k) { return k == code || k == ANY; });
}

// A key pressed between steps has last 0 and current 2. The first update only sets last to 2; the
// second finds both at 2 and moves current to PRESSED.
void FlxKeyManagerBase::update() {
  for (const InputRef& key : _keyListArray)
    if (key) key->update();
}

void FlxKeyManagerBase::reset() {
  for (const InputRef& key : _keyListArray)
    if (key) key->releaseInput();
}

// The stage listeners go too: a key event after destroy finds no manager.
void FlxKeyManagerBase::destroy() {
  listen(false);
  _keyListArray.clear();
  _keyListMap.clear();
}

// Add each code once. A repeat would put a second input in the array while the map, and so find(),
// would reach only the newer one.
void FlxKeyManagerBase::addKey(int32_t code) {
  auto input = platform::rt::make<Input>(code);
  _keyListArray.push_back(input);
  _keyListMap[code] = input;
}

FlxKeyManagerBase::Input* FlxKeyManagerBase::find(int32_t code) const {
  auto found = _keyListMap.find(code);
  return found == _keyListMap.end() ? nullptr : found->second.get();
}

}  // namespace flixel::input

RT_REFLECT(flixel::input::FlxKeyManagerBase, "flixel.input.FlxKeyManager") {
  using platform::rt::Value;
  c.field("enabled", &FlxKeyManagerBase::enabled);
  c.field("preventDefaultKeys", &FlxKeyManagerBase::preventDefaultKeys);
  c.field("_keyListArray", &FlxKeyManagerBase::_keyListArray);
  c.method("onKeyUp", &FlxKeyManagerBase::onKeyUp);
  c.method("onKeyDown", &FlxKeyManagerBase::onKeyDown);
  c.method("resolveKeyCode", &FlxKeyManagerBase::resolveKeyCode);
  c.method("checkStatus", &FlxKeyManagerBase::checkStatus);
  // The cast picks the overload taking a reference, since the name alone is ambiguous.
  c.method("checkKeyArrayState",
           static_cast<bool (FlxKeyManagerBase::*)(const std::vector<int32_t>&, int32_t) const>(
               &FlxKeyManagerBase::checkKeyArrayState));
  c.method("anyPressed", &FlxKeyManagerBase::anyPressed);
  c.method("anyJustPressed", &FlxKeyManagerBase::anyJustPressed);
  c.method("anyJustReleased", &FlxKeyManagerBase::anyJustReleased);
  c.method("firstPressed", &FlxKeyManagerBase::firstPressed);
  c.method("firstJustPressed", &FlxKeyManagerBase::firstJustPressed);
  c.method("firstJustReleased", &FlxKeyManagerBase::firstJustReleased);
  c.method("getIsDown", &FlxKeyManagerBase::getIsDown);
  c.method("getKey", &FlxKeyManagerBase::getKey);
  c.method("inKeyArray", &FlxKeyManagerBase::inKeyArray);
  c.method("update", &FlxKeyManagerBase::update);
  c.method("reset", &FlxKeyManagerBase::reset);
  c.method("destroy", &FlxKeyManagerBase::destroy);
}
