#pragma once
// A controller for tests, made through SDL's virtual joysticks: attached on
// construction, detached (and the removal delivered) on destruction. Values
// set here reach SDL's state at the next pump().

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "platform/app/GameInput.h"

namespace testing_gamepad {

// SDL's pump plus the game-input events, as the application's loop does it.
inline void pump() { platform::app::GameInput::pumpEvents(); }

class VirtualGamepad {
 public:
  // A device SDL maps as a game controller (six axes, SDL's buttons).
  explicit VirtualGamepad(const std::string& name, uint16_t vendor = 0, uint16_t product = 0)
      : VirtualGamepad(name, true, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0, vendor, product) {}
  // A plain joystick SDL does not map.
  static VirtualGamepad* joystick(const std::string& name, int axes, int buttons, int hats) {
    return new VirtualGamepad(name, false, axes, buttons, hats, 0, 0);
  }

  ~VirtualGamepad() {
    unplug();
    pump();
  }
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  bool attached() const { return _joystick != nullptr; }
  SDL_JoystickID instance() const { return _instance; }

  // SDL_CONTROLLER_BUTTON_... of a controller, or a joystick's button index.
  void button(int index, bool down) { SDL_JoystickSetVirtualButton(_joystick, index, down ? 1 : 0); }
  // Sticks take -1..1; a controller's triggers (axes 4 and 5) take 0..1.
  void axis(int index, double value) {
    bool trigger = _controller && (index == SDL_CONTROLLER_AXIS_TRIGGERLEFT || index == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    double raw = trigger ? value * 65535.0 - 32768.0 : value * 32767.0;
    SDL_JoystickSetVirtualAxis(_joystick, index, static_cast<int16_t>(raw < -32768 ? -32768 : raw > 32767 ? 32767 : raw));
  }
  // SDL's own reading, for values that must hit a threshold exactly.
  void axisRaw(int index, int16_t raw) { SDL_JoystickSetVirtualAxis(_joystick, index, raw); }
  void hat(int index, uint8_t bits) { SDL_JoystickSetVirtualHat(_joystick, index, bits); }

  // Detaches the device now; the removal reaches listeners at the next pump().
  void unplug() {
    if (!_joystick) return;
    SDL_JoystickClose(_joystick);
    _joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == _instance) SDL_JoystickDetachVirtual(i);
  }

 private:
  VirtualGamepad(const std::string& name, bool controller, int axes, int buttons, int hats, uint16_t vendor,
                 uint16_t product)
      : _controller(controller) {
    platform::app::GameInput::start();
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<uint16_t>(axes);
    desc.nbuttons = static_cast<uint16_t>(buttons);
    desc.nhats = static_cast<uint16_t>(hats);
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.name = name.c_str();
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return;
    _joystick = SDL_JoystickOpen(index);
    _instance = _joystick ? SDL_JoystickInstanceID(_joystick) : -1;
  }

  bool _controller;
  SDL_Joystick* _joystick = nullptr;
  SDL_JoystickID _instance = -1;
};

}  // namespace testing_gamepad
