/*
 * Opens one SDL device and turns it into a flat list of controls whose index alone decides what is
 * read. The constructor builds the list in a fixed order: axes, then buttons, then hat directions.
 * controlValue and joystickValue undo that order by arithmetic on the index, so a change to the
 * order must be made on both sides. Nothing is cached: each read asks SDL for the state it holds
 * at that moment.
 */
#include "platform/app/GameInputDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

namespace {

constexpr uint16_t NINTENDO_VENDOR = 0x057e;
constexpr const char* CONTROLLER_AXIS_IDS[GameInputDevice::CONTROLLER_AXES] = {
    "AXIS_LEFTX", "AXIS_LEFTY", "AXIS_RIGHTX", "AXIS_RIGHTY", "AXIS_TRIGGERLEFT", "AXIS_TRIGGERRIGHT"};

// SDL's axes run from -32768 to 32767; the engine expects -1..1.
double axisValue(int16_t raw) { return std::clamp(raw / 32767.0, -1.0, 1.0); }

// Nintendo pads have SDL's MISC1 as their capture button.
bool hasCaptureButton(SDL_GameController* controller) {
  if (SDL_GameControllerGetVendor(controller) == NINTENDO_VENDOR) return true;
  switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
#if SDL_VERSION_ATLEAST(2, 24, 0)
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
#endif
      return true;
    default: return false;
  }
}

std::optional<std::string> nameOf(const char* name) {
  if (!name) return std::nullopt;
  return std::string(name);
}

}  // namespace

GameInputDevice::GameInputDevice(int32_t sdlDeviceIndex) {
  // Returning early leaves the instance id at -1, both handles null and the control list empty.
  if (sdlDeviceIndex < 0 || sdlDeviceIndex >= SDL_NumJoysticks()) return;
  // A mapped device whose controller open fails still gets a chance as a plain joystick in the
  // else branch.
  if (SDL_IsGameController(sdlDeviceIndex)) _controller = SDL_GameControllerOpen(sdlDeviceIndex);
  if (_controller) {
    _joystick = SDL_GameControllerGetJoystick(_controller);
    _name = nameOf(SDL_GameControllerName(_controller));
    if (!_name) _name = nameOf(SDL_JoystickName(_joystick));
    // Character 5 follows "AXIS_": it is 'T' in "AXIS_TRIGGERLEFT", giving a minimum of 0, and 'L'
    // in "AXIS_LEFTX", giving -1.
    for (const char* id : CONTROLLER_AXIS_IDS) addControl(id, id[5] == 'T' ? 0 : -1, 1);
    for (int b = 0; b < CONTROLLER_BUTTONS; ++b) addControl("BUTTON_" + std::to_string(b), 0, 1);
    // This must come last: it lands at index 21, which controlValue takes to be MISC1.
    if (hasCaptureButton(_controller)) addControl("BUTTON_" + std::to_string(SDL_CONTROLLER_BUTTON_MISC1), 0, 1);
  } else {
    _joystick = SDL_JoystickOpen(sdlDeviceIndex);
    if (!_joystick) return;
    _name = nameOf(SDL_JoystickName(_joystick));
    _axes = std::max(0, SDL_JoystickNumAxes(_joystick));
    _buttons = std::max(0, SDL_JoystickNumButtons(_joystick));
    int hats = std::max(0, SDL_JoystickNumHats(_joystick));
    for (int a = 0; a < _axes; ++a) addControl("AXIS_" + std::to_string(a), -1, 1);
    for (int b = 0; b < _buttons; ++b) addControl("BUTTON_" + std::to_string(b), 0, 1);
    for (int h = 0; h < hats; ++h)
      for (const char* dir : {"UP", "DOWN", "LEFT", "RIGHT"}) addControl("HAT_" + std::to_string(h) + "_" + dir, 0, 1);
  }
  _instanceID = SDL_JoystickInstanceID(_joystick);
}

GameInputDevice::~GameInputDevice() {
  // A script may still hold a control after its device is gone; with the link cleared, get_value
  // answers 0 instead of following a dangling pointer.
  for (auto& control : _controls) control->_device = nullptr;
  close();
}

void GameInputDevice::addControl(std::string id, double minValue, double maxValue) {
  // The list's size before the push is the new control's index, so each control knows its own
  // position.
  _controls.push_back(rt::make<GameInputControl>(this, get_numControls(), std::move(id), minValue, maxValue));
}

void GameInputDevice::close() {
  // Only while SDL's joystick side still runs: at exit it may be gone already.
  if (SDL_WasInit(SDL_INIT_JOYSTICK)) {
    // A controller owns the joystick taken from it, so just one of the two is closed.
    if (_controller) SDL_GameControllerClose(_controller);
    else if (_joystick) SDL_JoystickClose(_joystick);
  }
  // Null handles make later reads answer 0 and a second close() harmless; the destructor calls it
  // again after an unplug.
  _controller = nullptr;
  _joystick = nullptr;
}

rt::Ref<GameInputControl> GameInputDevice::getControlAt(int32_t index) const {
  return index >= 0 && index < get_numControls() ? _controls[static_cast<size_t>(index)] : nullptr;
}

double GameInputDevice::controlValue(int32_t index) const {
  if (!_enabled || !_joystick || index < 0 || index >= get_numControls()) return 0;
  if (!_controller) return joystickValue(index);
  if (index < 4) return axisValue(SDL_GameControllerGetAxis(_controller, static_cast<SDL_GameControllerAxis>(index)));
  if (index < CONTROLLER_AXES)
    return std::max(0.0, axisValue(SDL_GameControllerGetAxis(_controller, static_cast<SDL_GameControllerAxis>(index))));
  // Index 6 is button 0 and index 20 is button 14; index 21 has no place in that run and maps to
  // MISC1.
  int button = index < CONTROLLER_CONTROLS ? index - CONTROLLER_AXES : SDL_CONTROLLER_BUTTON_MISC1;
  return SDL_GameControllerGetButton(_controller, static_cast<SDL_GameControllerButton>(button)) ? 1 : 0;
}

double GameInputDevice::joystickValue(int32_t index) const {
  if (index < _axes) return axisValue(SDL_JoystickGetAxis(_joystick, index));
  if (index < _axes + _buttons) return SDL_JoystickGetButton(_joystick, index - _axes) ? 1 : 0;
  int hat = (index - _axes - _buttons) / 4;
  static constexpr uint8_t DIRECTIONS[4] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT, SDL_HAT_RIGHT};
  // With 2 axes and 10 buttons, index 17 leaves 5: hat 1, direction 1, down. A diagonal sets two
  // bits, so two controls read 1 together.
  return (SDL_JoystickGetHat(_joystick, hat) & DIRECTIONS[(index - _axes - _buttons) % 4]) ? 1 : 0;
}

}  // namespace platform::app

RT_REFLECT(platform::app::GameInputDevice, "openfl.ui.GameInputDevice") {
  c.property("name", &GameInputDevice::get_name);
  c.property("id", &GameInputDevice::get_id);
  c.property("enabled", &GameInputDevice::get_enabled, &GameInputDevice::set_enabled);
  c.property("numControls", &GameInputDevice::get_numControls);
  c.method("getControlAt", &GameInputDevice::getControlAt);
}
