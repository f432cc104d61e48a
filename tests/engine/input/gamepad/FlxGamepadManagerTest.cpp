// The gamepad manager with SDL's virtual pads: model detection, device
// indices and slots, removal, focus and the queries over all gamepads.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/GamepadTestSupport.h"
#include "engine/input/gamepad/id/XInputID.h"

using flixel::input::FlxInputState;
using namespace flixel::input::gamepad;
using platform::rt::Ref;
using testing_gamepad::VirtualGamepad;

namespace {

using ManagerTest = testing_gamepad::GamepadTest;

// The lookup is static, so a plain TEST without the pad fixture is enough. Some names contain the
// phrases of two models and pin down which one wins: "OUYA Wireless Controller" gives OUYA
// although "Wireless Controller" alone gives PS4, and "Wireless Controller Pro Controller" stays
// PS4. Reordering the lookup can break these rows while the simple names still pass.
TEST(GamepadManagerNames, ModelFromDeviceName) {
  struct Case {
    // Optional, because a device may report no name at all; nullopt must end in UNKNOWN too.
    std::optional<std::string> name;
    FlxGamepadModel model;
  };
  const Case cases[] = {
      {"Xbox 360 Controller", FlxGamepadModel::XINPUT},
      {"Xbox One Controller", FlxGamepadModel::UNKNOWN},
      {"XInput Controller", FlxGamepadModel::XINPUT},
      {"Wireless Controller", FlxGamepadModel::PS4},
      {"Wireless Controller Pro Controller", FlxGamepadModel::PS4},
      {"OUYA Wireless Controller", FlxGamepadModel::OUYA},
      {"PS4 Controller", FlxGamepadModel::PS4},
      {"Logitech Dual Action", FlxGamepadModel::LOGITECH},
      {"Joy-Con (L)", FlxGamepadModel::SWITCH_JOYCON_LEFT},
      {"Joy-Con (R)", FlxGamepadModel::SWITCH_JOYCON_RIGHT},
      {"Joy-Con L+R", FlxGamepadModel::SWITCH_PRO},
      {"Nintendo Switch Pro Controller", FlxGamepadModel::SWITCH_PRO},
      {"Nintendo RVL-CNT-01-TR", FlxGamepadModel::WII_REMOTE},
      {"Nintendo RVL-CNT-01", FlxGamepadModel::WII_REMOTE},
      {"Mayflash WiiMote PC Adapter", FlxGamepadModel::MAYFLASH_WII_REMOTE},
      {"MFi Gamepad", FlxGamepadModel::MFI},
      {"", FlxGamepadModel::UNKNOWN},
      {std::nullopt, FlxGamepadModel::UNKNOWN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FlxGamepadManager::getModelFromDeviceName(c.name), c.model) << c.name.value_or("(null)");
}

TEST_F(ManagerTest, ConnectingDetectsTheModelAndSignals) {
  std::vector<Ref<FlxGamepad>> connected;
  // The listener is added before the virtual pad exists, so the connection reported during step()
  // cannot be missed.
  pads->deviceConnected.add(platform::rt::Callable::from([&](Ref<FlxGamepad> g) { connected.push_back(g); }));
  VirtualGamepad ps4("Wireless Controller");
  step();
  // Fatal on purpose, since connected[0] is read next.
  ASSERT_EQ(connected.size(), 1u);
  auto g = connected[0];
  EXPECT_EQ(g, padOf(ps4));
  EXPECT_EQ(g->get_model(), FlxGamepadModel::PS4);
  EXPECT_EQ(g->detectedModel, FlxGamepadModel::PS4);
  EXPECT_EQ(g->get_name(), std::optional<std::string>("Wireless Controller"));
  EXPECT_EQ(pads->lastActive, g);
  EXPECT_EQ(pads->firstActive, g);
  EXPECT_EQ(pads->getByID(0), g);
  EXPECT_EQ(pads->get_numActiveGamepads(), 1);
  // _gamepads is indexed by device index, so with this one pad its size is the index plus one: id
  // 0 gives size 1.
  EXPECT_EQ(static_cast<int32_t>(pads->_gamepads.size()), g->id + 1) << "a gamepad sits at its device index";
}

// Two numberings are kept apart here: the slot in _activeGamepads, which a later pad may reuse,
// and the device index, which ties a gamepad to its own pad.
TEST_F(ManagerTest, SlotsKeepTheirHolesAndLiveGamepadsKeepTheirDevices) {
  auto first = std::make_unique<VirtualGamepad>("XInput Controller");
  VirtualGamepad second("XInput Controller");
  step();
  auto g0 = padOf(*first), g1 = padOf(second);
  ASSERT_TRUE(g0 && g1);
  first->unplug();
  step();
  // Unplugging empties slot 0 but does not shift g1 down, so IDs held by callers stay valid. The
  // count skips the hole, and firstActive is null because it looks at slot 0 rather than at the
  // first live gamepad.
  EXPECT_EQ(pads->_activeGamepads, (std::vector<Ref<FlxGamepad>>{nullptr, g1}));
  EXPECT_FALSE(pads->getByID(0));
  EXPECT_EQ(pads->getByID(1), g1);
  EXPECT_EQ(pads->get_numActiveGamepads(), 1);
  EXPECT_FALSE(pads->firstActive);
  EXPECT_EQ(pads->lastActive, g1);

  VirtualGamepad third("XInput Controller");
  step();
  auto g2 = padOf(third);
  ASSERT_TRUE(g2);
  EXPECT_NE(g2, g1) << "a device added after a removal never takes over a live gamepad";
  EXPECT_EQ(pads->getByID(0), g2);
  EXPECT_EQ(pads->firstActive, g2);
  // g2 sits in slot 0 while g1 is in slot 1, so lastActive follows the latest connection, not the
  // highest slot.
  EXPECT_EQ(pads->lastActive, g2);

  // Each gamepad still reads its own pad.
  second.button(SDL_CONTROLLER_BUTTON_A, true);
  step();
  EXPECT_TRUE(g1->pressed->get_A());
  EXPECT_FALSE(g2->pressed->get_A());
  // Unlike firstActive, this query looks for a gamepad with input. g2 holds the lower slot but is
  // idle, so g1 with A down is the answer.
  EXPECT_EQ(pads->getFirstActiveGamepad(), g1);
  EXPECT_EQ(pads->getFirstActiveGamepadID(), g1->id);
}

TEST_F(ManagerTest, ARemovedGamepadIsSeenIntactThenDestroyedWithoutARelease) {
  auto pad = std::make_unique<VirtualGamepad>("XInput Controller");
  step();
  auto g = padOf(*pad);
  ASSERT_TRUE(g);
  pad->button(SDL_CONTROLLER_BUTTON_START, true);
  step();
  // A second step with START still down moves it from just pressed to held before the pad goes
  // away.
  step();
  // Set only inside the listener, so the later check also fails if the signal is not sent.
  bool wasIntact = false;
  pads->deviceDisconnected.add(platform::rt::Callable::from([&](Ref<FlxGamepad> gone) {
    // The signal has to go out before the gamepad is torn down: listeners still see it connected
    // and with its buttons as last read.
    wasIntact = gone == g && gone->connected && gone->pressed->get_START();
  }));
  pad->unplug();
  step();
  EXPECT_TRUE(wasIntact);
  // The local Ref keeps the object alive, which allows a look at it after the manager has dropped
  // it: no buttons, no manager, not connected.
  EXPECT_FALSE(g->connected);
  EXPECT_TRUE(g->buttons.empty());
  EXPECT_FALSE(g->get_manager());
  EXPECT_FALSE(pads->anyJustReleased(FlxGamepadInputID::START)) << "no release is reported";
  EXPECT_FALSE(pads->anyButton(FlxInputState::RELEASED));
  EXPECT_FALSE(pads->lastActive);
}

TEST_F(ManagerTest, LosingFocusReleasesEveryButton) {
  VirtualGamepad pad("XInput Controller");
  step();
  pad.button(SDL_CONTROLLER_BUTTON_B, true);
  // The stick counts as a button as well, so the loop below also covers an axis that was out of
  // its dead zone.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0.9);
  step();
  auto g = padOf(pad);
  ASSERT_TRUE(g->justPressed->get_B());
  pads->onFocusLost();
  for (auto& button : g->buttons) {
    // The list is indexed by raw ID and may have empty entries.
    if (!button) continue;
    // No step runs in between, so onFocusLost itself must set RELEASED directly, without passing
    // through JUST_RELEASED.
    EXPECT_EQ(button->current, FlxInputState::RELEASED) << button->ID;
  }
  // B is still down on the pad, yet regaining focus alone does not bring the press back.
  pads->onFocus();
  EXPECT_FALSE(g->pressed->get_B());
}

TEST_F(ManagerTest, QueriesOverAllGamepads) {
  EXPECT_FALSE(pads->anyHasState(FlxGamepadInputID::NONE, FlxInputState::PRESSED)) << "no gamepads: all false";
  EXPECT_EQ(pads->anyMovedXAxis(id::XInputID::LEFT_ANALOG_STICK().get()), 0);
  VirtualGamepad low("XInput Controller");
  VirtualGamepad high("XInput Controller");
  step();
  auto gl = padOf(low), gh = padOf(high);
  // The axis check below relies on this order of device indices.
  ASSERT_LT(gl->id, gh->id);
  EXPECT_FALSE(pads->getFirstActiveGamepad()) << "connected but idle";
  // NONE asks whether a gamepad has nothing pressed, so idle gamepads answer true where an empty
  // manager answered false.
  EXPECT_TRUE(pads->anyHasState(FlxGamepadInputID::NONE, FlxInputState::PRESSED));

  // Opposite signs and different sizes tell the rules apart: -0.5 comes from the lower index,
  // while the larger movement would give 0.8 and a sum 0.3.
  low.axis(SDL_CONTROLLER_AXIS_LEFTX, -0.5);
  high.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.8);
  high.button(SDL_CONTROLLER_BUTTON_Y, true);
  step();
  EXPECT_NEAR(pads->anyMovedXAxis(id::XInputID::LEFT_ANALOG_STICK().get()), -0.5, 1e-4) << "the lower index answers";
  EXPECT_TRUE(pads->anyJustPressed(FlxGamepadInputID::Y));
  EXPECT_TRUE(pads->anyPressed(FlxGamepadInputID::ANY));
  EXPECT_FALSE(pads->anyPressed(FlxGamepadInputID::GUIDE)) << "XInput has no guide button";

  // The 99 is there to show that existing entries survive. The low pad has only its stick moved
  // and is still listed.
  std::vector<int32_t> ids{99};
  pads->getActiveGamepadIDs(ids);
  EXPECT_EQ(ids, (std::vector<int32_t>{99, gl->id, gh->id})) << "appended, not cleared (sticks hold buttons too)";
  std::vector<Ref<FlxGamepad>> active;
  EXPECT_EQ(pads->getActiveGamepads(active).size(), 2u);
}

// The global zone is an optional that masks each gamepad's own value. Setting 0.05 while 0.4 is in
// force is remembered, and shows once the global value is reset.
TEST_F(ManagerTest, GlobalDeadZoneOverridesEveryGamepad) {
  VirtualGamepad pad("XInput Controller");
  step();
  auto g = padOf(pad);
  pads->globalDeadZone = 0.4;
  EXPECT_EQ(g->get_deadZone(), 0.4);
  g->set_deadZone(0.05);
  EXPECT_EQ(g->get_deadZone(), 0.4) << "the gamepad's own zone is kept, not used";
  pads->globalDeadZone.reset();
  EXPECT_EQ(g->get_deadZone(), 0.05);
  EXPECT_NE(g->toString().find("deadZone"), std::string::npos);
}

TEST_F(ManagerTest, ReadableByName) {
  VirtualGamepad pad("XInput Controller");
  // Pressed before the first step, so connecting and pressing fall into the same step. One more
  // step would turn START from just pressed to held and fail the check below.
  pad.button(SDL_CONTROLLER_BUTTON_START, true);
  step();
  // Wraps the manager for lookup by name: numActiveGamepads has to resolve to what
  // get_numActiveGamepads returns, and nested lookups go on through the gamepad and its lists.
  platform::rt::Value self(pads);
  EXPECT_TRUE(self.get("deviceConnected").isObject());
  EXPECT_TRUE(self.get("deviceDisconnected").isObject());
  EXPECT_EQ(self.get("numActiveGamepads").asInt(), 1);
  EXPECT_TRUE(self.get("lastActive").get("justPressed").get("START").asBool());
  EXPECT_FALSE(self.get("lastActive").get("pressed").get("GUIDE").asBool());
}

}  // namespace
