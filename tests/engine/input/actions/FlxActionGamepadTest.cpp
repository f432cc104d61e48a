// The action system's gamepad side with SDL's virtual pads: digital and
// analog bindings find their gamepads through the manager, and the action
// manager reports connections.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/actions/ActionSetRegister.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/app/VirtualGamepad.h"
#include "platform/runtime/Convert.h"

using flixel::FlxG;
using flixel::input::FlxInputState;
using namespace flixel::input::actions;
using G = flixel::input::gamepad::FlxGamepadInputID;
using platform::rt::make;
using testing_gamepad::VirtualGamepad;

namespace {

// Each test gets its own running game. Pads are locals of the test body, so they go away before
// the game member does.
class FlxActionGamepadTest : public ::testing::Test {
 protected:
  // Platform events, then one engine step.
  void frame() {
    // Pumped before the step, so that input set on a virtual pad is already known when the engine
    // updates.
    testing_gamepad::pump();
    game.frame();
  }
  template <class Binding>
  bool evaluate(Binding& binding) {
    // The binding tracks its own press state, and update advances it. Call this once per frame: a
    // second call would age a just-pressed state too early, and skipping a frame could miss a
    // change.
    binding.update();
    return binding.check(nullptr);
  }

  testing_input::InputTestGame game;
};

TEST_F(FlxActionGamepadTest, AllGamepadsJustPressedOnce) {
  VirtualGamepad pad("XInput Controller");
  auto binding = make<FlxActionInputDigitalGamepad>(G::X, FlxInputState::JUST_PRESSED, FlxInputDeviceID::ALL);
  frame();
  // The pad is connected by now but idle, so the later success comes from the button alone.
  EXPECT_FALSE(evaluate(*binding));
  pad.button(SDL_CONTROLLER_BUTTON_X, true);
  frame();
  EXPECT_TRUE(evaluate(*binding));
  frame();
  EXPECT_FALSE(evaluate(*binding)) << "held: no second just-pressed";
}

TEST_F(FlxActionGamepadTest, FirstActiveWithNoInputReleases) {
  VirtualGamepad pad("XInput Controller");
  auto binding = make<FlxActionInputDigitalGamepad>(G::A, FlxInputState::JUST_RELEASED);
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  frame();
  // Needed even though it is false: this call lets the binding record the press, without which
  // there would be nothing to release later.
  EXPECT_FALSE(evaluate(*binding));
  EXPECT_TRUE(binding->input->get_pressed());
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  frame();
  // With the button up, no pad counts as active, so the binding finds no gamepad to ask. It has to
  // treat that as a release of its own input.
  EXPECT_TRUE(evaluate(*binding)) << "no pad has input: released";
  frame();
  EXPECT_FALSE(evaluate(*binding));
}

TEST_F(FlxActionGamepadTest, AnyReleasedWhileSomeButtonIsUp) {
  VirtualGamepad pad("XInput Controller");
  // Connects the pad first, so that slot 0 is filled when the binding asks for it.
  frame();
  auto binding = make<FlxActionInputDigitalGamepad>(G::ANY, FlxInputState::RELEASED, 0);
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  frame();
  // ANY with RELEASED holds as soon as one button is up; it does not ask for the whole pad to be
  // idle.
  EXPECT_TRUE(evaluate(*binding)) << "every other button is up";
}

TEST_F(FlxActionGamepadTest, ASlotBoundControlLetsGoWhenItsPadIsUnplugged) {
  auto pad = std::make_unique<VirtualGamepad>("XInput Controller");
  // Bound to slot 0, which the first pad takes, so unplugging that pad leaves the binding with an
  // empty slot.
  auto binding = make<FlxActionInputDigitalGamepad>(G::DPAD_LEFT, FlxInputState::PRESSED, 0);
  pad->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  frame();
  EXPECT_TRUE(evaluate(*binding));
  pad->unplug();
  frame();
  EXPECT_FALSE(FlxG::gamepads->getByID(0));
  EXPECT_FALSE(evaluate(*binding)) << "not pressed until the pad comes back";
  // Losing the pad releases the held input instead of leaving it stuck, so the change reads like a
  // normal release.
  EXPECT_TRUE(binding->input->get_justReleased());
}

TEST_F(FlxActionGamepadTest, AnalogBindingsReadTriggersSticksAndTheDpad) {
  VirtualGamepad pad("XInput Controller");
  frame();
  // A trigger has a single value, which arrives on x.
  auto trigger = make<FlxActionInputAnalogGamepad>(G::RIGHT_TRIGGER, FlxInputState::PRESSED, FlxActionAxis::X_AXIS, 0);
  auto stick = make<FlxActionInputAnalogGamepad>(G::LEFT_ANALOG_STICK, FlxInputState::PRESSED,
                                                 FlxActionAxis::EITHER_AXIS, 0);
  auto dpad = make<FlxActionInputAnalogGamepad>(G::DPAD, FlxInputState::PRESSED, FlxActionAxis::EITHER_AXIS, 0);
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.75);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1);  // inside the dead zone
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -0.6);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  frame();
  trigger->update();
  stick->update();
  dpad->update();
  // SDL carries axis values as 16-bit integers, so 0.75 comes back slightly rounded and an exact
  // comparison would fail.
  EXPECT_NEAR(trigger->x, 0.75, 1e-3);
  // The dead zone works per axis: x at 0.1 drops to exactly 0 while y at -0.6 passes through.
  EXPECT_EQ(stick->x, 0);
  EXPECT_NEAR(stick->y, -0.6, 1e-3);
  // The dpad acts as a stick with full deflection: left is -1 on x, and down is +1 on y, the same
  // direction in which the stick counts.
  EXPECT_EQ(dpad->x, -1);
  EXPECT_EQ(dpad->y, 1);
}

TEST_F(FlxActionGamepadTest, TheActionManagerReportsConnections) {
  auto manager = make<FlxActionManager>();
  std::vector<std::string> seen;
  // The listeners capture seen by reference, so the manager is destroyed at the end of the body,
  // while the vector still exists.
  manager->deviceConnected.add(platform::rt::Callable::from([&](FlxInputDevice, int32_t, std::string model) {
    seen.push_back("connect " + model);
  }));
  manager->deviceDisconnected.add(
      platform::rt::Callable::from([&](FlxInputDevice, int32_t, std::string) { seen.push_back("disconnect"); }));
  auto pad = std::make_unique<VirtualGamepad>("XInput Controller");
  frame();
  // The string is the detected model, not the device name given to the virtual pad.
  EXPECT_EQ(seen, (std::vector<std::string>{"connect xinput"}));
  pad->unplug();
  frame();
  // Connections are reported for any pad here, but a disconnection needs an active set on that
  // pad.
  EXPECT_EQ(seen, (std::vector<std::string>{"connect xinput"})) << "no set is assigned to the pad";
  manager->destroy();
}

TEST_F(FlxActionGamepadTest, TheFirstActivePadGetsItsOwnSet) {
  auto manager = make<FlxActionManager>();
  std::vector<std::string> seen;
  manager->deviceDisconnected.add(platform::rt::Callable::from(
      [&](FlxInputDevice, int32_t id, std::string model) { seen.push_back(std::to_string(id) + " " + model); }));
  manager->addSet(make<FlxActionSet>("menu"));
  // Connected first and left untouched, so that picking a pad by slot order instead of by input
  // would choose the wrong one.
  VirtualGamepad idle("XInput Controller");
  auto busy = std::make_unique<VirtualGamepad>("Wireless Controller");
  busy->button(SDL_CONTROLLER_BUTTON_B, true);
  frame();
  auto pad = FlxG::gamepads->getFirstActiveGamepad();
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->get_model(), flixel::input::gamepad::FlxGamepadModel::PS4);
  // FIRST_ACTIVE is resolved to a real pad at this call, and set 0 is stored under that pad's ID.
  // The button must therefore be down in the frame before.
  manager->activateSet(0, FlxInputDevice::GAMEPAD, FlxInputDeviceID::FIRST_ACTIVE);
  // Guards the index below: gamepadSets is indexed by pad ID and must have grown far enough.
  ASSERT_GT(manager->registry->gamepadSets.size(), static_cast<size_t>(pad->id));
  EXPECT_EQ(manager->registry->gamepadSets[static_cast<size_t>(pad->id)], 0);
  EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, FlxInputDeviceID::FIRST_ACTIVE),
            manager->sets[0]);
  // Copied while the pad is still connected, for the comparison after the unplug.
  const int32_t id = pad->id;
  busy->unplug();
  frame();
  // The report still carries the ID and model of a pad that is already gone, so listeners can tell
  // which one was lost.
  EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(id) + " ps4"})) << "its set is active: reported";
  manager->destroy();
}

}  // namespace
