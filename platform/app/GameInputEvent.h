/*
 * Adds a device reference to the ordinary display event, along with the type names that listeners
 * register for.
 */
#pragma once
// A game-input device added or removed; `device` is that device.

#include <string>

#include "platform/app/GameInputDevice.h"
#include "platform/display/Event.h"

namespace platform::app {

class GameInputEvent : public display::Event {
  RT_DECLARE_CLASS(GameInputEvent, display::Event)
 public:
  static constexpr const char* DEVICE_ADDED = "deviceAdded";
  static constexpr const char* DEVICE_REMOVED = "deviceRemoved";
  static constexpr const char* DEVICE_UNUSABLE = "deviceUnusable";

  explicit GameInputEvent(std::string type = "", bool bubbles = false, bool cancelable = false,
                          rt::Ref<GameInputDevice> device = nullptr)
      : display::Event(std::move(type), bubbles, cancelable), device(std::move(device)) {}

  rt::Ref<display::Event> clone() const override;

  // Null unless the constructor receives one, as with a default-built event. On removal the device
  // may already be closed, but its name and id stay readable, since closing clears just the SDL
  // handles.
  rt::Ref<GameInputDevice> device;
};

}  // namespace platform::app
