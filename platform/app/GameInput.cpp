/*
 * Keeps one process-wide list of game controllers and tells the registered `GameInput` objects
 * when one comes or goes. The first call that reaches `start` opens SDL's controller subsystem and
 * takes in the devices already present. Later changes arrive as SDL events, through `handleEvent`
 * from the application's loop or through `pumpEvents`, and are matched to the list by instance id.
 */
#include "platform/app/GameInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/app/GameInputEvent.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

namespace platform::app {

namespace {

struct Registry {
  std::vector<rt::Ref<GameInputDevice>> devices;  // null entries are holes
  std::vector<GameInput*> listeners;
  // Set before SDL is asked, so a failed start is not tried again.
  bool started = false;
  bool available = false;
};

// Never destroyed: open devices must not be closed after SDL has shut down.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

void send(const char* type, const rt::Ref<GameInputDevice>& device) {
  Registry& r = registry();
  std::vector<GameInput*> snapshot = r.listeners;  // a listener may drop a GameInput
  for (GameInput* input : snapshot) {
    if (std::find(r.listeners.begin(), r.listeners.end(), input) == r.listeners.end()) continue;
    // Holds the object through its own dispatch, since a listener may release the last other
    // reference.
    rt::Ref<GameInput> keep(input);
    input->dispatchEvent(rt::make<GameInputEvent>(type, false, false, device));
  }
}

bool known(SDL_JoystickID instance) {
  for (const auto& device : registry().devices)
    if (device && device->get_instanceID() == instance) return true;
  return false;
}

// SDL's indices may have shifted since an event was queued, so every device
// SDL lists now is compared with ours by instance id.
void addNewDevices(bool notify) {
  Registry& r = registry();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (known(SDL_JoystickGetDeviceInstanceID(i))) continue;
    auto device = rt::make<GameInputDevice>(i);
    if (device->get_instanceID() < 0) continue;
    // A new device fills the first hole, so devices already listed keep their index.
    auto hole = std::find(r.devices.begin(), r.devices.end(), nullptr);
    if (hole != r.devices.end()) *hole = device;
    else r.devices.push_back(device);
    if (notify) send(GameInputEvent::DEVICE_ADDED, device);
  }
}

void removeDevice(SDL_JoystickID instance) {
  Registry& r = registry();
  auto it = std::find_if(r.devices.begin(), r.devices.end(),
                         [instance](const auto& d) { return d && d->get_instanceID() == instance; });
  if (it == r.devices.end()) return;
  // The slot is emptied before listeners hear of it, and the device is closed only after they
  // have. Trailing holes go: with A, B, C, removing B leaves A, null, C; removing C then leaves
  // just A.
  rt::Ref<GameInputDevice> device = std::move(*it);
  *it = nullptr;
  while (!r.devices.empty() && !r.devices.back()) r.devices.pop_back();
  send(GameInputEvent::DEVICE_REMOVED, device);
  device->close();
}

bool isGameInputEvent(uint32_t type) { return type >= SDL_JOYAXISMOTION && type < SDL_FINGERDOWN; }

}  // namespace

GameInput::GameInput() {
  start();
  registry().listeners.push_back(this);
}

GameInput::~GameInput() {
  auto& listeners = registry().listeners;
  listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

bool GameInput::start() {
  Registry& r = registry();
  if (r.started) return r.available;
  r.started = true;
  // Nintendo buttons by position, as the engine's Switch tables expect.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0) {
    RT_TRACE(std::string("Game controllers are not available: ") + SDL_GetError());
    return false;
  }
  r.available = true;
  // Silent: devices found at start are read from the list, not announced.
  addNewDevices(false);
  return true;
}

// Counts holes too, so a valid index may still give a null device.
int32_t GameInput::get_numDevices() {
  start();
  return static_cast<int32_t>(registry().devices.size());
}

rt::Ref<GameInputDevice> GameInput::getDeviceAt(int32_t index) {
  start();
  const auto& devices = registry().devices;
  return index >= 0 && index < static_cast<int32_t>(devices.size()) ? devices[static_cast<size_t>(index)] : nullptr;
}

bool GameInput::handleEvent(const SDL_Event& event) {
  if (!isGameInputEvent(event.type)) return false;
  // Still reported as handled, so the caller does not translate it.
  if (!registry().available) return true;
  if (event.type == SDL_JOYDEVICEADDED) addNewDevices(true);
  else if (event.type == SDL_JOYDEVICEREMOVED) removeDevice(event.jdevice.which);
  return true;
}

void GameInput::pumpEvents() {
  if (!start()) return;
  SDL_PumpEvents();
  SDL_Event events[32];
  int n;
  // Takes only controller events and leaves the rest queued for the main loop. With 40 waiting,
  // the rounds take 32, then 8; 0 or an error ends the loop.
  while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1)) > 0)
    for (int i = 0; i < n; ++i) handleEvent(events[i]);
}

}  // namespace platform::app

RT_REFLECT(platform::app::GameInput, "openfl.ui.GameInput") {
  c.constructor<>();
  c.staticProperty("numDevices", &GameInput::get_numDevices);
  c.staticMethod("getDeviceAt", &GameInput::getDeviceAt);
}
