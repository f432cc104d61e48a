// The game-controller service over SDL's virtual joysticks: control layout
// of mapped controllers and plain joysticks, and device indices that stay
// put while devices come and go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/GameInput.h"
#include "platform/app/GameInputEvent.h"
#include "platform/app/VirtualGamepad.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"

using platform::app::GameInput;
using platform::app::GameInputDevice;
using platform::app::GameInputEvent;
using platform::rt::Ref;
using testing_gamepad::pump;
using testing_gamepad::VirtualGamepad;

namespace {

// The device behind a virtual pad, by SDL's instance id.
Ref<GameInputDevice> deviceOf(const VirtualGamepad& pad) {
  // An index can be a hole after a removal, so the device is tested for null before its instance
  // id is read.
  for (int32_t i = 0; i < GameInput::get_numDevices(); ++i)
    if (auto d = GameInput::getDeviceAt(i); d && d->get_instanceID() == pad.instance()) return d;
  return nullptr;
}

// Same search as deviceOf, but it yields the index, or -1 when the pad has no device. Callers
// check for -1 before they use the result as an index.
int32_t indexOf(const VirtualGamepad& pad) {
  for (int32_t i = 0; i < GameInput::get_numDevices(); ++i)
    if (auto d = GameInput::getDeviceAt(i); d && d->get_instanceID() == pad.instance()) return i;
  return -1;
}

// The index of a control is its SDL axis number for 0 to 5, then 6 plus its SDL button number. A
// is button 0 and lands on 6; the right d-pad button is 14 and lands on 20, the last of 21
// controls.
TEST(GameInputTest, ControllerControlsComeInSdlOrder) {
  ASSERT_TRUE(GameInput::start());
  VirtualGamepad pad("XInput Controller");
  ASSERT_TRUE(pad.attached());
  pump();
  auto device = deviceOf(pad);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->get_name(), std::optional<std::string>("XInput Controller"));
  EXPECT_TRUE(device->get_isGameController());
  EXPECT_EQ(device->get_numControls(), 21) << "the mappings' stick directions start at raw 21";
  EXPECT_FALSE(device->getControlAt(21));

  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -1);
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.5);
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pump();
  EXPECT_EQ(device->getControlAt(6)->get_value(), 0) << "a device reads nothing until enabled";
  // Enabling shows the state the pad already has: the axes and buttons set above read correctly
  // with no further pump.
  device->set_enabled(true);
  EXPECT_DOUBLE_EQ(device->getControlAt(0)->get_value(), -1);
  // SDL keeps an axis as a signed 16-bit integer, so 0.5 falls between two steps and needs a
  // tolerance, while the ends -1 and 1 come out exact.
  EXPECT_NEAR(device->getControlAt(3)->get_value(), 0.5, 1e-4);
  EXPECT_EQ(device->getControlAt(4)->get_value(), 0) << "a trigger at rest";
  EXPECT_DOUBLE_EQ(device->getControlAt(5)->get_value(), 1);
  EXPECT_EQ(device->getControlAt(6)->get_value(), 1);
  EXPECT_EQ(device->getControlAt(7)->get_value(), 0);
  EXPECT_EQ(device->getControlAt(20)->get_value(), 1);
  // An index outside the range reads as 0 here, whereas getControlAt gives null for it.
  EXPECT_EQ(device->controlValue(-1), 0);
  EXPECT_EQ(device->controlValue(99), 0);
}

TEST(GameInputTest, NintendoPadsAddTheirCaptureButton) {
  VirtualGamepad pad("Nintendo Switch Pro Controller", 0x057e, 0x2009);
  pump();
  auto device = deviceOf(pad);
  ASSERT_TRUE(device);
  device->set_enabled(true);
  ASSERT_EQ(device->get_numControls(), 22);
  pad.button(SDL_CONTROLLER_BUTTON_MISC1, true);
  pump();
  // The capture button is SDL button 15, so it follows the usual 21 controls at 6 + 15 = 21.
  EXPECT_EQ(device->controlValue(21), 1);
}

TEST(GameInputTest, UnmappedJoysticksListAxesButtonsThenHats) {
  // joystick() returns a raw pointer; the unique_ptr owns it and removes the pad when the test
  // ends.
  std::unique_ptr<VirtualGamepad> wii(VirtualGamepad::joystick("Nintendo RVL-CNT-01-TR", 2, 3, 1));
  pump();
  auto device = deviceOf(*wii);
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->get_isGameController());
  device->set_enabled(true);
  // A hat counts as four controls, one for each direction. A diagonal sets two of them, so left-up
  // gives 1, 0, 1, 0 at the end of the list.
  ASSERT_EQ(device->get_numControls(), 2 + 3 + 4);
  wii->axis(1, -1);
  wii->button(2, true);
  wii->hat(0, SDL_HAT_LEFTUP);
  pump();
  std::vector<double> values;
  for (int32_t i = 0; i < device->get_numControls(); ++i) values.push_back(device->controlValue(i));
  // axes 0-1, buttons 2-4, then the hat as up, down, left, right
  EXPECT_EQ(values, (std::vector<double>{0, -1, 0, 0, 1, 1, 0, 1, 0}));
}

TEST(GameInputTest, IndicesStayPutWhileDevicesComeAndGo) {
  auto input = platform::rt::make<GameInput>();
  std::vector<std::string> events;
  auto note = platform::rt::Callable::from([&](Ref<GameInputEvent> e) {
    events.push_back(e->get_type() + " " + e->device->get_name().value_or("?"));
  });
  // Both listeners are in place before the first pad is attached, because the test compares the
  // whole list of events from "Pad A" on.
  input->addEventListener(GameInputEvent::DEVICE_ADDED, note);
  input->addEventListener(GameInputEvent::DEVICE_REMOVED, note);

  auto a = std::make_unique<VirtualGamepad>("Pad A");
  VirtualGamepad b("Pad B");
  pump();
  int32_t ia = indexOf(*a), ib = indexOf(b);
  ASSERT_GE(ia, 0);
  ASSERT_GE(ib, 0);
  // Held so that later checks compare the device object itself, not just that something sits at
  // ib.
  auto deviceB = GameInput::getDeviceAt(ib);

  a->unplug();
  pump();
  EXPECT_FALSE(GameInput::getDeviceAt(ia)) << "a removed device leaves a hole";
  EXPECT_EQ(GameInput::getDeviceAt(ib), deviceB) << "SDL's indices shift; ours do not";

  VirtualGamepad c("Pad C");
  pump();
  // With A at 0 and B at 1, unplugging A empties 0, C fills 0 and B is still at 1.
  EXPECT_EQ(indexOf(c), ia) << "a new device takes the lowest free index";
  EXPECT_EQ(GameInput::getDeviceAt(ib), deviceB);
  EXPECT_FALSE(GameInput::getDeviceAt(-1));
  EXPECT_FALSE(GameInput::getDeviceAt(GameInput::get_numDevices()));
  // The removal entry carries the pad's name, so a device can still be asked for it while its
  // removal is being announced.
  EXPECT_EQ(events, (std::vector<std::string>{"deviceAdded Pad A", "deviceAdded Pad B", "deviceRemoved Pad A",
                                              "deviceAdded Pad C"}));
}

}  // namespace
