#pragma once
// One digital input as a four-state machine. Platform events call press()
// and releaseInput() at any moment between steps; update() once per step settles
// a "just" state that has been seen for a whole step, so every query of a
// step reads the same state.

#include <cstdint>
#include <string>

#include "engine/input/FlxInputState.h"
#include "engine/input/IFlxInput.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input {

template <class T>
std::string inputClassName() {
  return "flixel.input.FlxInput";
}

template <class T>
class FlxInput : public platform::rt::Object, public IFlxInput {
  RT_DECLARE_TEMPLATE_CLASS(FlxInput, platform::rt::Object, inputClassName<T>())
 public:
  explicit FlxInput(T ID = T()) : ID(ID) {}

  void press() {
    last = current;
    current = get_pressed() ? FlxInputState::PRESSED : FlxInputState::JUST_PRESSED;
  }
  // The input's `release` (so named by reflection); in C++ it cannot share
  // the name of the reference count's release, which Ref calls.
  void releaseInput() {
    last = current;
    current = get_pressed() ? FlxInputState::JUST_RELEASED : FlxInputState::RELEASED;
  }
  // Straight to RELEASED, with no JUST_RELEASED step.
  void reset() {
    current = FlxInputState::RELEASED;
    last = FlxInputState::RELEASED;
  }
  virtual void update() {
    if (last == FlxInputState::JUST_RELEASED && current == FlxInputState::JUST_RELEASED)
      current = FlxInputState::RELEASED;
    else if (last == FlxInputState::JUST_PRESSED && current == FlxInputState::JUST_PRESSED)
      current = FlxInputState::PRESSED;
    last = current;
  }
  bool hasState(int32_t state) const {
    switch (state) {
      case FlxInputState::JUST_RELEASED: return get_justReleased();
      case FlxInputState::RELEASED: return get_released();
      case FlxInputState::PRESSED: return get_pressed();
      case FlxInputState::JUST_PRESSED: return get_justPressed();
      default: return false;
    }
  }

  bool get_justReleased() const override { return current == FlxInputState::JUST_RELEASED; }
  bool get_released() const override {
    return current == FlxInputState::RELEASED || current == FlxInputState::JUST_RELEASED;
  }
  bool get_pressed() const override {
    return current == FlxInputState::PRESSED || current == FlxInputState::JUST_PRESSED;
  }
  bool get_justPressed() const override { return current == FlxInputState::JUST_PRESSED; }

  T ID;
  int32_t current = FlxInputState::RELEASED;
  int32_t last = FlxInputState::RELEASED;

  static void rt_reflect(platform::rt::ClassBuilder<FlxInput>& c) {
    c.template constructor<T>({platform::rt::Value(T())});
    c.field("ID", &FlxInput::ID);
    c.field("current", &FlxInput::current);
    c.field("last", &FlxInput::last);
    c.method("press", &FlxInput::press);
    c.method("release", &FlxInput::releaseInput);
    c.method("reset", &FlxInput::reset);
    c.method("update", &FlxInput::update);
    c.method("hasState", &FlxInput::hasState);
    c.property("justReleased", &FlxInput::get_justReleased);
    c.property("released", &FlxInput::get_released);
    c.property("pressed", &FlxInput::get_pressed);
    c.property("justPressed", &FlxInput::get_justPressed);
  }
};

}  // namespace flixel::input
