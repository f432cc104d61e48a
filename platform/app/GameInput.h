#pragma once
// The game-controller service: every controller and joystick SDL reports,
// in a device list whose indices stay put. SDL's own device indices shift
// down when a device goes; here a removed device leaves a hole (getDeviceAt
// answers null for it) and a new device takes the lowest free index, so an
// index never moves from one live device to another.
//
// Every GameInput object hears "deviceAdded" and "deviceRemoved"
// (GameInputEvent, with the device). They are sent on the main thread while
// the application's loop pumps events, between engine steps; without a
// loop, pumpEvents() does the same. Devices present at start-up are in the
// list from the first call on, without an event.

#include <cstdint>

#include "platform/app/GameInputDevice.h"
#include "platform/display/EventDispatcher.h"

union SDL_Event;

namespace platform::app {

class GameInput : public display::EventDispatcher {
  RT_DECLARE_CLASS(GameInput, display::EventDispatcher)
 public:
  GameInput();
  ~GameInput() override;

  // The length of the device list, holes included.
  static int32_t get_numDevices();
  // Null out of range and for a hole.
  static rt::Ref<GameInputDevice> getDeviceAt(int32_t index);

  // Starts SDL's controller and joystick side once and lists the devices
  // already there; false when SDL refuses (then the list stays empty).
  static bool start();
  // Device added and removed events change the list and reach the
  // listeners; true for any joystick or controller event (consumed here).
  static bool handleEvent(const SDL_Event& event);
  // SDL's pump, then every pending joystick and controller event, for
  // programs that run without the application's loop (tests, tools).
  static void pumpEvents();
};

}  // namespace platform::app
