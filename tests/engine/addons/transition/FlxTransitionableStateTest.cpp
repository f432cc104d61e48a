// The transitionable state: no data grants every switch at once, "none" and
// unknown kinds count as no data, the skip flags, the out-transition that
// holds a switch back (first target wins), the in-transition that closes
// itself, and the records that outlive the states holding them.
#include "engine/addons/transition/FlxTransitionableState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/addons/transition/Transition.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSubState.h"
#include "engine/input/InputTestGame.h"

namespace {

using namespace flixel::addons::transition;
using flixel::FlxG;
using flixel::FlxState;
using platform::rt::make;
using platform::rt::Ref;
using State = FlxTransitionableState;

class FlxTransitionableStateTest : public ::testing::Test {
 protected:
  // Defaults and skip flags are static and outlive any state, so a value left by one test would
  // reach the next. TearDown clears them again while the game still exists.
  void SetUp() override {
    State::defaultTransIn = nullptr;
    State::defaultTransOut = nullptr;
    State::skipNextTransIn = false;
    State::skipNextTransOut = false;
  }
  void TearDown() override { SetUp(); }

  static Ref<TransitionData> quick(const std::string& type) {
    auto d = make<TransitionData>(type);
    // A short time and a small region keep the number of frames low, well within the limit of
    // framesUntil.
    d->duration = 0.1;
    d->region = make<flixel::math::FlxRect>(0, 0, 64, 64);
    return d;
  }
  // Makes `state` current as the game does.
  void enter(const Ref<FlxState>& state) {
    // The call only asks for the switch, and the next frame carries it out. This fits states that
    // are free to leave; a current state with an out-transition holds the request back.
    FlxG::switchState(state);
    game.frame();
    // In a helper ASSERT_EQ returns from the helper alone, and the test goes on with the failure
    // recorded.
    ASSERT_EQ(FlxG::get_state(), state);
  }
  // The limit keeps a transition that never ends from hanging the test. Reaching it is not
  // reported, so callers check the condition again afterwards.
  void framesUntil(const std::function<bool()>& done, int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i) game.frame();
  }

  testing_input::InputTestGame game;
};

TEST_F(FlxTransitionableStateTest, WithoutDataEverySwitchIsGrantedAtOnce) {
  State::skipNextTransIn = true;
  State::skipNextTransOut = true;
  auto a = make<State>();
  enter(a);
  game.frame();
  EXPECT_FALSE(a->get_subState());
  EXPECT_TRUE(a->switchTo(make<FlxState>()));
  // A state without transitions has nothing to skip and must not use up flags meant for a later
  // state.
  EXPECT_TRUE(State::skipNextTransIn) << "the game's flags are left as the game set them";
  EXPECT_TRUE(State::skipNextTransOut);
}

TEST_F(FlxTransitionableStateTest, NoneAndUnknownKindsCountAsNoData) {
  for (const char* type : {"none", "wipe", ""}) {
    SCOPED_TRACE(type);
    auto s = make<State>(quick(type), quick(type));
    EXPECT_FALSE(s->get_hasTransIn());
    EXPECT_FALSE(s->get_hasTransOut());
    enter(s);
    game.frame();
    EXPECT_FALSE(s->get_subState());
    auto next = make<FlxState>();
    // switchTo is the question the current state is asked before it is left; true means the switch
    // may happen now. The request through FlxG below then confirms it in the running game.
    EXPECT_TRUE(s->switchTo(next)) << "never blocks the switch";
    FlxG::switchState(next);
    game.frame();
    EXPECT_EQ(FlxG::get_state(), next);
  }
}

TEST_F(FlxTransitionableStateTest, OutTransitionHoldsTheSwitchAndTheFirstTargetWins) {
  auto a = make<State>(nullptr, quick("tiles"));
  enter(a);
  auto b = make<FlxState>();
  auto c = make<FlxState>();
  // The request makes the state remember b and open the cover, which _exiting records. The second
  // request for c meets a state already on its way out and is refused without changing the target.
  FlxG::switchState(b);
  EXPECT_FALSE(a->transOutFinished);
  EXPECT_TRUE(a->_exiting);
  FlxG::switchState(c);
  game.frame();
  EXPECT_EQ(FlxG::get_state(), a) << "held while the cover runs";
  EXPECT_TRUE(a->get_subState().cast<Transition>());
  // The test makes no further request: once the cover has finished, the state itself asks for b
  // again.
  framesUntil([&] { return FlxG::get_state() != a; });
  EXPECT_EQ(FlxG::get_state(), b);
}

TEST_F(FlxTransitionableStateTest, ARequestAfterTheFinishIsGrantedAndReplacesTheTarget) {
  auto a = make<State>(nullptr, quick("fade"));
  enter(a);
  auto b = make<FlxState>();
  auto c = make<FlxState>();
  FlxG::switchState(b);
  // Stops at the first frame with the flag set, when the cover is done but a is still the current
  // state. In that gap a new request no longer waits for a cover, and c takes the place of b.
  framesUntil([&] { return a->transOutFinished; });
  ASSERT_TRUE(a->transOutFinished);
  EXPECT_TRUE(a->switchTo(c));
  FlxG::switchState(c);
  game.frame();
  EXPECT_EQ(FlxG::get_state(), c);
}

TEST_F(FlxTransitionableStateTest, InTransitionOpensAtFullCoverAndClosesItself) {
  auto s = make<State>(quick("tiles"));
  enter(s);
  game.frame();
  auto trans = s->get_subState().cast<Transition>();
  ASSERT_TRUE(trans);
  // Nothing here closes the sub-state; it must go away by itself within the limit.
  framesUntil([&] { return !s->get_subState(); });
  EXPECT_FALSE(s->get_subState());
}

TEST_F(FlxTransitionableStateTest, SkipFlagsAreConsumedByStatesThatHaveTheTransition) {
  State::skipNextTransIn = true;
  auto s = make<State>(quick("fade"));
  enter(s);
  game.frame();
  EXPECT_FALSE(s->get_subState()) << "nothing shown";
  EXPECT_FALSE(State::skipNextTransIn);

  // The flag counts for one departure: the first request is granted without a cover and clears it.
  State::skipNextTransOut = true;
  auto leaving = make<State>(nullptr, quick("fade"));
  enter(leaving);
  auto next = make<FlxState>();
  EXPECT_TRUE(leaving->switchTo(next)) << "the first request is granted";
  EXPECT_FALSE(State::skipNextTransOut);
  // Only switchTo was called, not FlxG::switchState, so the state itself must have asked for the
  // move to next.
  game.frame();
  EXPECT_EQ(FlxG::get_state(), next);
}

TEST_F(FlxTransitionableStateTest, DefaultsAreReadAtConstructionAndRecordsOutliveTheirStates) {
  auto shared = quick("fade");
  State::defaultTransIn = shared;
  auto first = make<State>();
  auto second = make<State>();
  // Replaced after both states were made: they keep the record they read in their constructors.
  State::defaultTransIn = quick("tiles");
  EXPECT_EQ(first->transIn, shared);
  // Both states hold the same record, so destroying one may drop its reference but must not
  // destroy the record or its region.
  first->destroy();
  EXPECT_EQ(shared->type, "fade");
  ASSERT_TRUE(shared->region);
  enter(second);
  game.frame();
  EXPECT_TRUE(second->get_subState().cast<Transition>()) << "the shared record still works";
}

}  // namespace
