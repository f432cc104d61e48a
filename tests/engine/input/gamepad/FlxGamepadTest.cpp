// One gamepad over an SDL virtual pad: button states by raw and input ID,
// dead zones, stick directions, axis flips, the status lists and bad raw IDs.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/GamepadTestSupport.h"
#include "engine/input/gamepad/id/PSVitaID.h"
#include "engine/input/gamepad/id/XInputID.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"

using flixel::input::FlxInputState;
using namespace flixel::input::gamepad;
using G = flixel::input::gamepad::FlxGamepadInputID;
using XI = flixel::input::gamepad::id::XInputID;
using platform::rt::Ref;
using testing_gamepad::VirtualGamepad;

namespace {

// Gives each test one connected XInput pad that has not been updated yet: `pad` is the device
// being moved, `g` the gamepad that reads it. Tests set the device first and then call step() to
// see the effect.
class OnePadTest : public testing_gamepad::GamepadTest {
 protected:
  void SetUp() override {
    GamepadTest::SetUp();
    pad = std::make_unique<VirtualGamepad>("XInput Controller");
    // Pumping delivers the connection without a gamepad update, so g->buttons is still empty when
    // a test starts. Some tests depend on that.
    testing_gamepad::pump();
    g = padOf(*pad);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use g without
    // checking it.
    ASSERT_TRUE(g);
  }
  void TearDown() override {
    // The device goes before the base fixture is torn down, in reverse order of SetUp.
    pad.reset();
    GamepadTest::TearDown();
  }
  // Needs a raw ID whose button already exists. For one past the end of the list, at() throws
  // instead of reading out of bounds.
  int32_t state(int32_t rawID) const { return g->buttons.at(static_cast<size_t>(rawID))->current; }

  std::unique_ptr<VirtualGamepad> pad;
  Ref<FlxGamepad> g;
};

// With no buttons yet, ALL is true because nothing contradicts it, and ANY is false even for
// released. NONE with PRESSED reads as "nothing is pressed" and holds.
TEST_F(OnePadTest, ListsBeforeTheFirstUpdate) {
  EXPECT_FALSE(g->pressed->get_ANY());
  EXPECT_TRUE(g->pressed->get_ALL());
  EXPECT_TRUE(g->pressed->get_NONE());
  EXPECT_FALSE(g->released->get_ANY());
  EXPECT_TRUE(g->checkStatus(G::NONE, FlxInputState::PRESSED));
  EXPECT_FALSE(g->checkStatus(G::ANY, FlxInputState::PRESSED));
  EXPECT_FALSE(g->checkButtonArrayState(nullptr, FlxInputState::RELEASED));
  // An empty list of IDs matches nothing, whereas a list with NONE matches as long as no button is
  // down.
  EXPECT_FALSE(g->anyPressed({}));
  EXPECT_TRUE(g->anyPressed({G::NONE}));
}

TEST_F(OnePadTest, ButtonsGoThroughTheFourStates) {
  step();
  // Raw IDs 0 to 20, axes included. Stick directions start at 21 and are added when first needed.
  EXPECT_EQ(static_cast<int32_t>(g->buttons.size()), 21) << "a button for every control";
  // Press, hold, release, rest. `pressed` is already true in the step of the press, and
  // `justReleased` lasts a single step.
  struct Step {
    bool down;
    bool justPressed, pressed, justReleased;
  } steps[] = {{true, true, true, false}, {true, false, true, false}, {false, false, false, true},
               {false, false, false, false}};
  for (const Step& s : steps) {
    pad->button(SDL_CONTROLLER_BUTTON_A, s.down);
    step();
    EXPECT_EQ(g->justPressed->get_A(), s.justPressed);
    EXPECT_EQ(g->pressed->get_A(), s.pressed);
    EXPECT_EQ(g->justReleased->get_A(), s.justReleased);
    EXPECT_EQ(g->justPressed->check(G::A), s.justPressed);
    EXPECT_EQ(g->pressed->checkRaw(XI::A), s.pressed);
  }
  EXPECT_TRUE(g->released->get_ALL());
  // An input the model lacks reads as not pressed instead of failing.
  EXPECT_FALSE(g->pressed->byID(G::TILT_PITCH)) << "XInput has no tilt";
}

TEST_F(OnePadTest, DeadZoneAtItsEdge) {
  // SDL's reading 4915 is the dead zone exactly: neither a press nor a release.
  constexpr int16_t EDGE = 4915;
  // Divided by 32767 like the reading itself, so both sides of the comparison are the same number,
  // about 0.15.
  g->set_deadZone(EDGE / 32767.0);
  // The rows are one sequence and cannot be reordered. At exactly 4915 a resting axis stays
  // released and a held one stays pressed, because both comparisons are strict; 4916 presses, 0
  // releases.
  struct Case {
    int16_t raw;
    int32_t want;
  } cases[] = {
      {EDGE, FlxInputState::RELEASED},          {EDGE + 1, FlxInputState::JUST_PRESSED},
      {EDGE, FlxInputState::PRESSED},           {0, FlxInputState::JUST_RELEASED},
      {-6554, FlxInputState::JUST_PRESSED},  // -0.2: the absolute value counts
  };
  for (const Case& c : cases) {
    pad->axisRaw(SDL_CONTROLLER_AXIS_LEFTX, c.raw);
    step();
    EXPECT_EQ(state(XI::LEFT_ANALOG_STICK()->x), c.want) << c.raw;
  }
}

// With separate axes, x = 0.1 is dropped and y = 0.9 kept. The circular zone judges the length:
// (0.1, 0.9) is about 0.91 long and keeps both values, (0.1, 0.1) is about 0.14 long and loses
// both.
TEST_F(OnePadTest, IndependentAndCircularDeadZones) {
  struct Case {
    FlxGamepadDeadZoneMode mode;
    double x, y, wantX, wantY;
  } cases[] = {
      {FlxGamepadDeadZoneMode::INDEPENDENT_AXES, 0.1, 0.9, 0, 0.9},
      {FlxGamepadDeadZoneMode::CIRCULAR, 0.1, 0.9, 0.1, 0.9},
      {FlxGamepadDeadZoneMode::CIRCULAR, 0.1, 0.1, 0, 0},
  };
  for (const Case& c : cases) {
    g->deadZoneMode = c.mode;
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    pad->axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    step();
    EXPECT_NEAR(g->getXAxis(G::LEFT_ANALOG_STICK), c.wantX, 1e-4);
    EXPECT_NEAR(g->getYAxis(G::LEFT_ANALOG_STICK), c.wantY, 1e-4);
    EXPECT_NEAR(g->analog->value->get_LEFT_STICK_X(), c.wantX, 1e-4);
    auto point = g->getAnalogAxes(G::LEFT_ANALOG_STICK);
    EXPECT_NEAR(point->x, c.wantX, 1e-4);
    // Gives the point back to its pool, so it must not be read after this.
    point->put();
  }
  EXPECT_EQ(g->getXAxis(G::DPAD), 0) << "not a stick";
  EXPECT_NEAR(g->getAxisRaw(XI::LEFT_ANALOG_STICK()->x), 0, 1e-9) << "axis reads are per axis in any mode";

  pad->axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.6);
  step();
  EXPECT_NEAR(g->getAxis(G::LEFT_TRIGGER), 0.6, 1e-4);
  EXPECT_NEAR(g->analog->value->get_LEFT_TRIGGER(), 0.6, 1e-4);
  // No step follows, so the read itself has to ask the device whether it is enabled.
  g->get_device()->set_enabled(false);
  EXPECT_EQ(g->getAxis(G::LEFT_TRIGGER), 0) << "a disabled device reads 0";
  g->get_device()->set_enabled(true);
}

TEST_F(OnePadTest, StickDirectionsFollowTheThreshold) {
  const auto& stick = *XI::LEFT_ANALOG_STICK();
  struct Case {
    double y;
    // Direction buttons are made on first use. Until the stick has gone up there is no button to
    // read, so the -99 rows skip that check.
    int32_t down, up;  // -99: no button yet
  } cases[] = {
      {0.7, FlxInputState::JUST_PRESSED, -99},
      {0.7, FlxInputState::PRESSED, -99},
      {0.2, FlxInputState::JUST_RELEASED, -99},
      {0.7, FlxInputState::JUST_PRESSED, -99},
      {-0.7, FlxInputState::JUST_RELEASED, FlxInputState::JUST_PRESSED},
  };
  step();
  // The threshold lies between 0.2 and 0.7. The last row jumps from 0.7 to -0.7, which must
  // release down and press up in the same step.
  for (const Case& c : cases) {
    pad->axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    step();
    EXPECT_EQ(state(stick.rawDown), c.down) << c.y;
    if (c.up != -99) {
      EXPECT_EQ(state(stick.rawUp), c.up) << c.y;
    }
  }
  EXPECT_TRUE(g->justPressed->byID(G::LEFT_STICK_DIGITAL_UP));
  // The y axis button has a lower raw ID, but it stayed held through the jump because its absolute
  // value counts, so the direction is the first new press.
  EXPECT_EQ(g->firstJustPressedID(), G::LEFT_STICK_DIGITAL_UP);
  EXPECT_EQ(g->buttons[static_cast<size_t>(stick.rawUp)]->value, 0) << "directions keep no value";
}

TEST_F(OnePadTest, OnlyAnalogSticksMakeNoDirections) {
  // A stick of this gamepad's own: the model's sticks are shared.
  auto analogOnly = FlxGamepadAnalogStick::withDirections(0, 1, 21, 22, 23, 24, 0.5, FlxAnalogToDigitalMode::ONLY_ANALOG);
  g->mapping->leftStick = analogOnly;
  pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0.9);
  step();
  // 0.9 is past the stick's 0.5 threshold and would otherwise have added a direction button at raw
  // ID 21 or above.
  EXPECT_EQ(g->buttons.size(), 21u) << "no direction button was made";
  EXPECT_NEAR(g->getYAxis(G::LEFT_ANALOG_STICK), 0.9, 1e-4);
}

TEST_F(OnePadTest, FlippedAxesCountNegated) {
  g->set_model(FlxGamepadModel::PSVITA);
  // Setting the model by hand changes the mapping but keeps what was detected at connection.
  EXPECT_EQ(g->detectedModel, FlxGamepadModel::XINPUT);
  pad->axis(SDL_CONTROLLER_AXIS_LEFTY, -0.7);
  step();
  // The Vita mapping flips y, so -0.7 on the device counts as 0.7, which is down. Button 1 still
  // stores -0.7; the sign changes when the value is read through the mapping.
  EXPECT_EQ(state(id::PSVitaID::LEFT_ANALOG_STICK()->rawDown), FlxInputState::JUST_PRESSED);
  EXPECT_NEAR(g->getYAxis(G::LEFT_ANALOG_STICK), 0.7, 1e-4);
  EXPECT_NEAR(g->buttons[1]->value, -0.7, 1e-4) << "values are kept as read";
}

// The stick as a whole has just moved only when it leaves rest. If y leaves while x is already
// out, that is news for the y axis but not for the stick.
TEST_F(OnePadTest, StickMovementStates) {
  step();
  pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 0.5);
  step();
  EXPECT_TRUE(g->analog->justMoved->get_LEFT_STICK()) << "x leaves the dead zone, y rests";
  EXPECT_TRUE(g->analog->justMoved->get_LEFT_STICK_X());
  step();
  EXPECT_FALSE(g->analog->justMoved->get_LEFT_STICK());
  pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0.5);
  step();
  EXPECT_FALSE(g->analog->justMoved->get_LEFT_STICK()) << "x was already out";
  EXPECT_TRUE(g->analog->justMoved->get_LEFT_STICK_Y());
  pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  step();
  EXPECT_TRUE(g->analog->justReleased->get_LEFT_STICK_X());
}

TEST_F(OnePadTest, MotionAndPointerNeedSupport) {
  pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 0.8);
  step();
  EXPECT_FALSE(g->motion->get_isSupported());
  EXPECT_EQ(g->motion->get_TILT_PITCH(), 0);
  EXPECT_EQ(g->pointer->get_X(), 0);
  // Takes effect without a step, since support is looked up on each call.
  g->set_model(FlxGamepadModel::PS4);
  EXPECT_TRUE(g->pointer->get_isSupported()) << "read from the current mapping";
  EXPECT_EQ(g->pointer->get_X(), 0) << "PS4 maps no pointer axis";
}

TEST_F(OnePadTest, BadRawIDsMakeNoButtons) {
  // getButton makes missing buttons on demand, so it has to refuse raw IDs outside 0 to MAX_RAW_ID
  // - 1; the limit itself is already too large.
  for (int32_t raw : {-1, -5, FlxGamepad::MAX_RAW_ID, 16777234}) EXPECT_FALSE(g->getButton(raw)) << raw;
  EXPECT_TRUE(g->buttons.empty()) << "no array grown to a huge raw ID";
  // A button that cannot exist is not in any state, not even RELEASED.
  EXPECT_FALSE(g->checkStatusRaw(-5, FlxInputState::RELEASED));
  g->set_model(FlxGamepadModel::OUYA);
  // The update must also cope with a mapping that contains such a raw ID.
  step();
  EXPECT_FALSE(g->pressed->get_GUIDE()) << "OUYA's home button is raw 16777234";
  EXPECT_TRUE(g->getButton(7));
}

// The search goes by raw ID, not by time of press: Y is 9 and START is 12, so Y wins while both
// are down and START follows once Y is up.
TEST_F(OnePadTest, FirstPressedIsTheFirstHeldButton) {
  step();
  // -1 is the raw ID for no button.
  EXPECT_EQ(g->firstPressedRawID(), -1) << "all up";
  pad->button(SDL_CONTROLLER_BUTTON_Y, true);
  pad->button(SDL_CONTROLLER_BUTTON_START, true);
  step();
  EXPECT_EQ(g->firstPressedRawID(), XI::Y);
  EXPECT_EQ(g->firstPressedID(), G::Y);
  EXPECT_EQ(g->firstJustPressedRawID(), XI::Y);
  pad->button(SDL_CONTROLLER_BUTTON_Y, false);
  step();
  EXPECT_EQ(g->firstPressedRawID(), XI::START);
  EXPECT_EQ(g->firstJustReleasedID(), G::Y);
  EXPECT_EQ(g->getInputLabel(G::START), std::optional<std::string>("start"));
}

TEST_F(OnePadTest, AttachmentReachesTheMapping) {
  // The attachment is optional on the gamepad, and connecting a pad does not set it.
  EXPECT_EQ(g->get_attachment(), std::nullopt);
  g->set_model(FlxGamepadModel::WII_REMOTE);
  EXPECT_FALSE(g->mapping->leftStick) << "no attachment yet: no sticks";
  g->set_attachment(FlxGamepadAttachment::WII_NUNCHUCK);
  EXPECT_EQ(g->mapping->get_attachment(), FlxGamepadAttachment::WII_NUNCHUCK);
  // The gamepad remembers the attachment and hands it to each mapping it switches to here; without
  // that the nunchuk's stick would be gone after a change of model.
  g->set_model(FlxGamepadModel::MAYFLASH_WII_REMOTE);
  EXPECT_EQ(g->mapping->get_attachment(), FlxGamepadAttachment::WII_NUNCHUCK) << "a new mapping gets the attachment";
  EXPECT_TRUE(g->mapping->leftStick);
}

}  // namespace
