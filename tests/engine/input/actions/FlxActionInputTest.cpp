// The bindings' own state machines: analog trigger tests, mouse motion
// arithmetic, the gamepad bindings with no gamepad, and the Steam bindings
// with no Steam.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/FlxInputState.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"
#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"
#include "engine/input/actions/FlxActionInputAnalogSteam.h"
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalSteam.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"

using flixel::input::FlxInputState;
using flixel::input::gamepad::FlxGamepadInputID;
using namespace flixel::input::actions;
using platform::rt::make;

namespace {

// An analog binding fed its values by hand.
class HandAnalog : public FlxActionInputAnalog {
 public:
  // No update is defined here, so the axis states change only when a test calls updateValues. Each
  // call is one step for both axes.
  HandAnalog(int32_t trigger, int32_t axis) : FlxActionInputAnalog(FlxInputDevice::OTHER, 0, trigger, axis) {}
};

// The static compareState must agree with FlxInput::hasState for all 24 pairs of six triggers and
// four states. The list includes triggers such as 3 and -5, which match no state, so the two must
// treat unknown triggers alike as well.
TEST(FlxActionInputTest, CompareStateIsTheInputsOwnStateTest) {
  const int32_t states[] = {FlxInputState::JUST_RELEASED, FlxInputState::RELEASED, FlxInputState::PRESSED,
                            FlxInputState::JUST_PRESSED};
  for (int32_t trigger : {-1, 0, 1, 2, 3, -5}) {
    for (int32_t state : states) {
      auto input = make<flixel::input::FlxInput<int32_t>>(0);
      // The state is written directly rather than reached through press and release, so each case
      // starts in exactly the state under test.
      input->current = state;
      EXPECT_EQ(FlxActionInput::compareState(trigger, state), input->hasState(trigger)) << trigger << " " << state;
    }
  }
}

// Each case feeds two samples: the first sets what the axes did before, the second makes the
// transition that check judges. A start counts only if both axes were at rest before, and a stop
// only if both are at rest after. RELEASED is looser, since one resting axis is enough: in "x at
// rest", y stays at 1 and the answer is still true.
TEST(FlxActionInputTest, EitherAxisReportsStartsAndStopsOfTheWholeStick) {
  struct Case {
    const char* what;
    int32_t trigger;
    double x0, y0, x1, y1;
    bool expected;
  };
  const Case cases[] = {
      {"x starts, y still", FlxInputState::JUST_PRESSED, 0, 0, 1, 0, true},
      {"x starts while y moves", FlxInputState::JUST_PRESSED, 0, 1, 1, 1, false},
      {"both start", FlxInputState::JUST_PRESSED, 0, 0, 1, 1, true},
      {"y starts, x still", FlxInputState::JUST_PRESSED, 0, 0, 0, -1, true},
      {"x stops, y still", FlxInputState::JUST_RELEASED, 1, 0, 0, 0, true},
      {"x stops while y moves", FlxInputState::JUST_RELEASED, 1, 1, 0, 1, false},
      {"moving on y", FlxInputState::PRESSED, 0, 1, 0, 1, true},
      {"at rest", FlxInputState::PRESSED, 0, 0, 0, 0, false},
      {"x at rest", FlxInputState::RELEASED, 0, 1, 0, 1, true},
      {"NaN counts as moved", FlxInputState::JUST_PRESSED, 0, 0, std::nan(""), 0, true},
  };
  for (const Case& c : cases) {
    auto binding = make<HandAnalog>(c.trigger, FlxActionAxis::EITHER_AXIS);
    // Without this earlier sample, "x starts while y moves" could not be told from "both start":
    // both end at 1, 1, and only the y value before differs.
    binding->updateValues(c.x0, c.y0);
    binding->updateValues(c.x1, c.y1);
    EXPECT_EQ(binding->check(nullptr), c.expected) << c.what;
  }
}

// One sample is enough here because PRESSED also holds in the step in which an axis starts to
// move. X_AXIS and Y_AXIS look at their own axis, BOTH_AXES needs the two together, and the
// unknown axis 9 fails even with both moved.
TEST(FlxActionInputTest, SingleAndBothAxesTestTheirOwnInputs) {
  struct Case {
    int32_t axis;
    double x, y;
    bool expected;
  };
  for (const Case& c : {Case{FlxActionAxis::X_AXIS, 1, 0, true}, Case{FlxActionAxis::Y_AXIS, 1, 0, false},
                        Case{FlxActionAxis::BOTH_AXES, 1, 0, false}, Case{FlxActionAxis::BOTH_AXES, 1, 1, true},
                        Case{9, 1, 1, false}}) {
    auto binding = make<HandAnalog>(FlxInputState::PRESSED, c.axis);
    binding->updateValues(c.x, c.y);
    EXPECT_EQ(binding->check(nullptr), c.expected) << c.axis << " " << c.x << "," << c.y;
  }
}

TEST(FlxActionInputTest, AValueIsHandedOnlyToAnActionThatHasNone) {
  auto binding = make<HandAnalog>(FlxInputState::PRESSED, FlxActionAxis::EITHER_AXIS);
  binding->updateValues(2, 3);
  auto action = make<FlxAction>(FlxInputType::ANALOG, "a");
  // Only _x is filled beforehand. The two fields are handled separately: _x keeps its 7, while the
  // empty _y takes the binding's 3. This is what lets the first passing binding of an action win
  // over those evaluated after it.
  action->_x = 7;
  EXPECT_TRUE(binding->check(action.get()));
  EXPECT_EQ(action->_x, 7);
  EXPECT_EQ(action->_y, 3);
}

// Movement is divided by pixels per unit, then inverted: with 10 pixels per unit, 20 and -40
// become 2 and -4, and come out as -2 and 4. A negative count such as -4 acts as 1, just like 0,
// so 5 stays 5.
TEST(FlxActionInputTest, MouseMotionScalesInvertsAndCutsTheDeadZone) {
  struct Case {
    int32_t ppu;
    double deadZone;
    bool invertX, invertY;
    double dx, dy, ex, ey;
  };
  const Case cases[] = {
      {0, 0.1, false, false, 3, -2, 3, -2},     // 0 pixels per unit is 1
      {10, 0.1, false, false, 1, 0.5, 0.1, 0},  // 0.1 passes a dead zone of 0.1, 0.05 does not
      {10, 0, true, true, 20, -40, -2, 4},
      {-4, 0, false, false, 5, 5, 5, 5},
  };
  for (const Case& c : cases) {
    // invertY is passed before invertX, the reverse of their order in Case.
    auto binding = make<FlxActionInputAnalogMouseMotion>(FlxInputState::PRESSED, FlxActionAxis::EITHER_AXIS, c.ppu,
                                                         c.deadZone, c.invertY, c.invertX);
    // This sample sets the reference position. Without it the next one would report 100 + dx, not
    // dx, as the last check of this test shows for a fresh binding.
    binding->updateXYPosition(100, 100);
    binding->updateXYPosition(100 + c.dx, 100 + c.dy);
    EXPECT_DOUBLE_EQ(binding->x, c.ex) << c.ppu << " " << c.dx;
    EXPECT_DOUBLE_EQ(binding->y, c.ey) << c.ppu << " " << c.dy;
  }
  // The first update reports the whole position as movement.
  auto fresh = make<FlxActionInputAnalogMouseMotion>(FlxInputState::PRESSED, FlxActionAxis::EITHER_AXIS, 1, 0);
  fresh->updateXYPosition(40, 30);
  EXPECT_DOUBLE_EQ(fresh->x, 40);
}

TEST(FlxActionInputTest, GamepadBindingsWithoutAGamepad) {
  testing_input::InputTestGame game;
  // The first active pad: none, so the input is released, with a
  // JUST_RELEASED step after a press.
  auto first = make<FlxActionInputDigitalGamepad>(FlxGamepadInputID::A, FlxInputState::JUST_RELEASED);
  // The press is made by hand, since no pad exists to cause it. The update that follows then has
  // something to release.
  first->input->press();
  first->update();
  EXPECT_TRUE(first->check(nullptr));
  first->update();
  EXPECT_FALSE(first->check(nullptr));
  EXPECT_TRUE(first->input->get_released());

  // An empty slot holds nothing either: a control held when its pad was
  // unplugged lets go.
  auto slot = make<FlxActionInputDigitalGamepad>(FlxGamepadInputID::A, FlxInputState::PRESSED, 1);
  slot->input->press();
  // The update finds no pad in slot 1 and releases the input itself; otherwise it would stay
  // pressed with no device left to let it go.
  slot->update();
  EXPECT_FALSE(slot->check(nullptr));
  EXPECT_TRUE(slot->input->get_justReleased());

  // All pads: none is down.
  auto all = make<FlxActionInputDigitalGamepad>(FlxGamepadInputID::ANY, FlxInputState::PRESSED, FlxInputDeviceID::ALL);
  all->update();
  EXPECT_FALSE(all->check(nullptr));

  // The text also pins the default device: no ID was passed to this binding, and -2 is what it
  // reports.
  EXPECT_EQ(first->toString(),
            "FlxActionInputDigitalGamepad{inputID:0,trigger:-1,deviceID:-2,device:GAMEPAD,type:DIGITAL}");

  // Analog: no pad gives 0, 0; all pads keep the last values.
  auto stick = make<FlxActionInputAnalogGamepad>(FlxGamepadInputID::LEFT_ANALOG_STICK, FlxInputState::PRESSED);
  stick->updateValues(0.5, 0.5);
  // The update overwrites the 0.5 set by hand, so a stick that was tilted when its pad went away
  // falls back to rest.
  stick->update();
  EXPECT_EQ(stick->x, 0);
  EXPECT_FALSE(stick->check(nullptr));
  auto every = make<FlxActionInputAnalogGamepad>(FlxGamepadInputID::LEFT_ANALOG_STICK, FlxInputState::PRESSED,
                                                 FlxActionAxis::EITHER_AXIS, FlxInputDeviceID::ALL);
  every->updateValues(0.5, 0);
  every->update();
  EXPECT_EQ(every->x, 0.5);
}

TEST(FlxActionInputTest, SteamIsAbsent) {
  // Each call must return an object of its own, so that a caller who changes one result does not
  // change another's.
  auto a = FlxSteamController::getDigitalActionData(0, 0);
  auto b = FlxSteamController::getDigitalActionData(0, 0);
  EXPECT_NE(a.get(), b.get());
  EXPECT_FALSE(a->bActive || a->bState);
  EXPECT_EQ(FlxSteamController::get_MAX_CONTROLLERS(), 0);
  EXPECT_EQ(FlxSteamController::get_MAX_ORIGINS(), 0);
  FlxSteamController::init();
  EXPECT_TRUE(FlxSteamController::controllers.empty());
  EXPECT_TRUE(FlxSteamController::getConnectedControllers().empty());
  // -1 is the "no handle" value in each of these lookups, distinct from 0, which the calls above
  // pass as an ordinary handle.
  for (int32_t handle : {FlxSteamController::getFirstActiveHandle(), FlxSteamController::getActionSetHandle("menu"),
                         FlxSteamController::getCurrentActionSet(0),
                         FlxSteamController::getDigitalActionHandle("accept"),
                         FlxSteamController::getAnalogActionHandle("move")})
    EXPECT_EQ(handle, -1);
  // Analog data is null here, while the digital call returns an inactive object, so callers must
  // test the analog result before reading it.
  EXPECT_FALSE(FlxSteamController::getAnalogActionData(0, 0));

  auto digital = make<FlxActionInputDigitalSteam>(3, FlxInputState::RELEASED);
  // Updating from inactive data leaves the input released, which is why a RELEASED trigger answers
  // true with no controller at all.
  digital->update();
  EXPECT_TRUE(digital->check(nullptr));
  EXPECT_FALSE(digital->getSteamControllerData(FlxInputDeviceID::FIRST_ACTIVE));
  auto analog = make<FlxActionInputAnalogSteam>(3, FlxInputState::PRESSED);
  EXPECT_EQ(analog->deviceID, FlxInputDeviceID::ALL);
  analog->update();
  EXPECT_FALSE(analog->check(nullptr));
}

}  // namespace
