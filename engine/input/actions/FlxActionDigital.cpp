/*
 * Adds a callback and ready-made digital bindings to the shared action evaluation. Each add helper
 * builds a binding for one kind of source and hands it to add, which stores it in the base class's
 * list. On check the base class updates and tests the bindings, and a fresh true answer then runs
 * the callback.
 */
#include "engine/input/actions/FlxActionDigital.h"

#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalIFlxInput.h"
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"
#include "engine/input/actions/FlxActionInputDigitalMouse.h"
#include "engine/input/actions/FlxActionInputDigitalMouseWheel.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

using platform::rt::make;
using platform::rt::Ref;

bool FlxActionDigital::check() {
  bool result = FlxAction::check();
  // All bindings have been processed by now, so two keys passing in the same step still cause one
  // call.
  if (result && _evaluated && callback) callback(Ref<FlxActionDigital>(this));
  return result;
}

// The callback goes first, so it is already gone while the bindings are being destroyed.
void FlxActionDigital::destroy() {
  callback = nullptr;
  FlxAction::destroy();
}

// Accepts only digital bindings, whereas addGenericInput would take any kind.
FlxActionDigital* FlxActionDigital::add(const Ref<FlxActionInputDigital>& input) {
  addGenericInput(input);
  return this;
}

FlxActionDigital* FlxActionDigital::addKey(int32_t key, int32_t trigger) {
  return add(make<FlxActionInputDigitalKeyboard>(key, trigger));
}

FlxActionDigital* FlxActionDigital::addGamepad(int32_t inputID, int32_t trigger, int32_t gamepadID) {
  return add(make<FlxActionInputDigitalGamepad>(inputID, trigger, gamepadID));
}

FlxActionDigital* FlxActionDigital::addMouse(int32_t buttonID, int32_t trigger) {
  return add(make<FlxActionInputDigitalMouse>(buttonID, trigger));
}

FlxActionDigital* FlxActionDigital::addMouseWheel(bool positive, int32_t trigger) {
  return add(make<FlxActionInputDigitalMouseWheel>(positive, trigger));
}

// Takes a plain Object because IFlxInput stands outside the object model and cannot be held by a
// Ref itself. The reference is moved into the new binding.
FlxActionDigital* FlxActionDigital::addInput(Ref<platform::rt::Object> input, int32_t trigger) {
  return add(make<FlxActionInputDigitalIFlxInput>(std::move(input), trigger));
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionDigital, "flixel.input.actions.FlxActionDigital") {
  using platform::rt::Value;
  // A null name reads as the default, the empty name.
  c.constructor<std::string, platform::rt::Callable>({Value(""), Value()});
  c.field("callback", &FlxActionDigital::callback);
  c.method("add", &FlxActionDigital::add);
  c.method("addKey", &FlxActionDigital::addKey);
  // Only the gamepad id has a default; the trigger must be given in each of these helpers.
  c.method("addGamepad", &FlxActionDigital::addGamepad,
           {Value(flixel::input::actions::FlxInputDeviceID::FIRST_ACTIVE)});
  c.method("addMouse", &FlxActionDigital::addMouse);
  c.method("addMouseWheel", &FlxActionDigital::addMouseWheel);
  c.method("addInput", &FlxActionDigital::addInput);
}
