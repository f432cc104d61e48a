/*
 * Answers from the states of another input object, read at the moment of check, so no update is
 * needed here. The object is held as a Ref and also as an IFlxInput pointer to the same object;
 * destroy clears both together.
 */
#include "engine/input/actions/FlxActionInputDigitalIFlxInput.h"

#include "engine/input/FlxInputState.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

// _input is cast from the stored _inputObject, which therefore has to stay declared before it. A
// null or unrelated object makes the cast null, and check then returns false.
FlxActionInputDigitalIFlxInput::FlxActionInputDigitalIFlxInput(platform::rt::Ref<platform::rt::Object> input,
                                                               int32_t trigger)
    : FlxActionInputDigital(FlxInputDevice::IFLXINPUT_OBJECT, 0, trigger),
      _inputObject(std::move(input)),
      _input(dynamic_cast<flixel::input::IFlxInput*>(_inputObject.get())) {}

void FlxActionInputDigitalIFlxInput::destroy() {
  FlxActionInputDigital::destroy();
  _inputObject = nullptr;
  _input = nullptr;
}

bool FlxActionInputDigitalIFlxInput::check(FlxAction*) {
  using flixel::input::FlxInputState;
  if (!_input) return false;
  switch (trigger) {
    case FlxInputState::JUST_PRESSED: return _input->get_justPressed();
    // The just states are included, so PRESSED also holds as a press begins and RELEASED as it
    // ends.
    case FlxInputState::PRESSED: return _input->get_pressed() || _input->get_justPressed();
    case FlxInputState::RELEASED: return !_input->get_pressed() || _input->get_justReleased();
    case FlxInputState::JUST_RELEASED: return _input->get_justReleased();
    default: return false;
  }
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionInputDigitalIFlxInput,
           "flixel.input.actions.FlxActionInputDigitalIFlxInput") {
  c.constructor<platform::rt::Ref<platform::rt::Object>, int32_t>();
  c.property("input", &FlxActionInputDigitalIFlxInput::get_input);
}
