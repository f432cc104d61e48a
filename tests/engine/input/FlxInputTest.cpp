/*
 * Checks the state machine behind a single button or key, which keeps its current state and the
 * one before it. Table-driven cases set both values directly and apply one operation; the others
 * chain press, release, update and reset as a game step would.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/FlxInput.h"

using flixel::input::FlxInput;
using flixel::input::FlxInputState;

namespace {

constexpr int32_t JR = FlxInputState::JUST_RELEASED, R = FlxInputState::RELEASED, P = FlxInputState::PRESSED,
                  JP = FlxInputState::JUST_PRESSED;

// Sets the pair directly, so a table row can start from states that would otherwise take several
// calls to reach.
FlxInput<int32_t> at(int32_t last, int32_t current) {
  FlxInput<int32_t> input(7);
  input.last = last;
  input.current = current;
  return input;
}

struct Transition {
  int32_t last, current;
  int32_t lastAfter, currentAfter;
};

TEST(FlxInputTest, PressReleaseAndUpdateFollowTheirTables) {
  // The old current value moves into last. A second press from JUST_PRESSED goes straight to
  // PRESSED.
  const std::vector<Transition> press = {{R, R, R, JP}, {R, JR, JR, JP}, {R, P, P, P}, {R, JP, JP, P}};
  for (const auto& t : press) {
    auto input = at(t.last, t.current);
    input.press();
    EXPECT_EQ(input.current, t.currentAfter) << "press from " << t.current;
    EXPECT_EQ(input.last, t.lastAfter) << "press from " << t.current;
  }
  const std::vector<Transition> release = {{R, R, R, R}, {R, JR, JR, R}, {R, P, P, JR}, {R, JP, JP, JR}};
  for (const auto& t : release) {
    auto input = at(t.last, t.current);
    input.releaseInput();
    EXPECT_EQ(input.current, t.currentAfter) << "release from " << t.current;
    EXPECT_EQ(input.last, t.lastAfter) << "release from " << t.current;
  }
  // A JUST state settles once both values agree, as in JP, JP to P, P. Otherwise update just
  // copies current into last, so a fresh event stays visible for one step.
  const std::vector<Transition> update = {
      {JR, JR, R, R}, {JP, JP, P, P}, {R, JP, JP, JP}, {P, JR, JR, JR}, {JP, P, P, P}, {R, R, R, R}};
  for (const auto& t : update) {
    auto input = at(t.last, t.current);
    input.update();
    EXPECT_EQ(input.current, t.currentAfter) << "update of (" << t.last << ", " << t.current << ")";
    EXPECT_EQ(input.last, t.lastAfter) << "update of (" << t.last << ", " << t.current << ")";
  }
}

TEST(FlxInputTest, StepsSeeEventsBetweenThem) {
  // Press and release before one step: only justReleased, then RELEASED.
  FlxInput<int32_t> quick(1);
  quick.press();
  quick.releaseInput();
  // The pair goes from R, JP to JP, JR; update makes it JR, JR, so the press itself is never seen.
  quick.update();
  EXPECT_TRUE(quick.get_justReleased());
  EXPECT_FALSE(quick.get_justPressed());
  EXPECT_FALSE(quick.get_pressed());
  quick.update();
  EXPECT_EQ(quick.current, R);

  // A second press before the update: pressed without justPressed.
  FlxInput<int32_t> twice(2);
  twice.press();
  twice.press();
  // The second press already left JP, P, and update turns that into P, P.
  twice.update();
  EXPECT_TRUE(twice.get_pressed());
  EXPECT_FALSE(twice.get_justPressed());

  // A held press: justPressed for one step, then PRESSED.
  FlxInput<int32_t> held(3);
  held.press();
  held.update();
  EXPECT_TRUE(held.get_justPressed());
  held.update();
  EXPECT_EQ(held.current, P);

  // reset drops a held input without a justReleased step.
  held.reset();
  EXPECT_EQ(held.current, R);
  EXPECT_EQ(held.last, R);
  held.update();
  EXPECT_EQ(held.current, R);
}

TEST(FlxInputTest, HasStateAsksTheMatchingProperty) {
  auto justPressed = at(R, JP), justReleased = at(P, JR);
  // A just-pressed input also counts as pressed, and a just-released one as released.
  EXPECT_TRUE(justPressed.hasState(P));
  EXPECT_TRUE(justPressed.hasState(JP));
  EXPECT_FALSE(justPressed.hasState(R));
  EXPECT_TRUE(justReleased.hasState(R));
  EXPECT_TRUE(justReleased.hasState(JR));
  EXPECT_FALSE(justReleased.hasState(P));
  // A number that is no known state answers false instead of falling back to one of the
  // properties.
  EXPECT_FALSE(justPressed.hasState(5));
  EXPECT_FALSE(justReleased.hasState(5));
}

}  // namespace
