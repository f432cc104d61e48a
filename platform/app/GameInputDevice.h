#pragma once
// One game controller or joystick that SDL reports, opened for reading.
//
// Control order for a device SDL maps as a game controller: the axes left x,
// left y, right x, right y (-1..1, y positive down), left trigger, right
// trigger (0..1), then the fifteen classic buttons in SDL's order (A, B, X,
// Y, back, guide, start, left stick, right stick, left shoulder, right
// shoulder, d-pad up, down, left, right) as 0/1: 21 controls, 22 for
// Nintendo controllers, whose 22nd is the capture button. The count is
// fixed because the engine's mappings give the raw numbers above it to the
// digital directions of the sticks.
//
// A joystick SDL does not map (a Wii remote, an unknown pad) lists its axes,
// then its buttons, then each hat as up, down, left and right buttons.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/GameInputControl.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace platform::app {

class GameInputDevice : public rt::Object {
  RT_DECLARE_CLASS(GameInputDevice, rt::Object)
 public:
  static constexpr int32_t CONTROLLER_AXES = 6;
  static constexpr int32_t CONTROLLER_BUTTONS = 15;
  static constexpr int32_t CONTROLLER_CONTROLS = CONTROLLER_AXES + CONTROLLER_BUTTONS;

  // Opens SDL's device at that device index; a device that cannot be opened
  // has no controls and no instance id (-1).
  explicit GameInputDevice(int32_t sdlDeviceIndex = -1);
  ~GameInputDevice() override;

  // SDL's controller name, else its joystick name; null when it has none.
  const std::optional<std::string>& get_name() const { return _name; }
  // SDL's instance id as text, unique while the program runs.
  std::string get_id() const { return std::to_string(_instanceID); }
  bool get_enabled() const { return _enabled; }
  bool set_enabled(bool value) { return _enabled = value; }
  int32_t get_numControls() const { return static_cast<int32_t>(_controls.size()); }
  // Null out of range.
  rt::Ref<GameInputControl> getControlAt(int32_t index) const;
  // What the control at that index reads now: 0 out of range, while
  // disabled and once the device is closed.
  double controlValue(int32_t index) const;

  int32_t get_instanceID() const { return _instanceID; }
  bool get_isGameController() const { return _controller != nullptr; }
  // Lets go of SDL's device (it was unplugged); every control reads 0 after.
  void close();

 private:
  void addControl(std::string id, double minValue, double maxValue);
  double joystickValue(int32_t index) const;

  _SDL_GameController* _controller = nullptr;
  _SDL_Joystick* _joystick = nullptr;
  int32_t _instanceID = -1;
  int32_t _axes = 0;
  int32_t _buttons = 0;
  bool _enabled = false;
  std::optional<std::string> _name;
  std::vector<rt::Ref<GameInputControl>> _controls;
};

}  // namespace platform::app
