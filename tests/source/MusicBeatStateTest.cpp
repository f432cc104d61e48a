// The screen base and the overlay base: steps and beats from the song
// clock, the scale modes, the fades around switches, and the skip flags.
#include <gtest/gtest.h>

#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "CustomFadeTransition.h"
#include "MusicBeatState.h"
#include "MusicBeatSubstate.h"
#include "ScreenTestGame.h"
#include "engine/core/FlxG.h"
#include "engine/system/scaleModes/FillScaleMode.h"
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "engine/system/scaleModes/StageSizeScaleMode.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using Transitionable = flixel::addons::transition::FlxTransitionableState;

namespace screen_test {

// The tests set the song clock by hand and check which steps and beats reach small recording
// classes, then run whole game frames to check fades, switches and scale modes. Clock tests call
// `update` directly on a screen that is never shown; transition tests show it through the game,
// since overlays and switches need frames to take effect. The clock, the skip flags and the fade's
// callback are shared statics, so the order in which a test sets them matters. At 100 beats a
// minute a step lasts 60000 / 100 / 4 = 150 ms.
class RecordingScreen : public MusicBeatState {
  RT_DECLARE_CLASS(RecordingScreen, MusicBeatState)
 public:
  // Records before calling the base, which keeps the base class's own work on a step running.
  void stepHit() override {
    steps.push_back(curStep);
    MusicBeatState::stepHit();
  }
  // Stores the step and not the beat number, so a beat at step 12 is recorded as 12 while
  // `curBeat` is 3.
  void beatHit() override { beats.push_back(curStep); }
  std::vector<int32_t> steps;
  std::vector<int32_t> beats;
};

// The overlay base keeps its own step count, so it needs a recorder of its own.
class RecordingOverlay : public MusicBeatSubstate {
  RT_DECLARE_CLASS(RecordingOverlay, MusicBeatSubstate)
 public:
  void beatHit() override { beats.push_back(curStep); }
  std::vector<int32_t> beats;
};

// Deliberately not a `MusicBeatState`, for the switch that starts from a state without the fade
// support.
class PlainState : public flixel::FlxState {
  RT_DECLARE_CLASS(PlainState, flixel::FlxState)
};

class MusicBeatStateTest : public ::testing::Test {
 protected:
  // Runs once, before the first test. The constructors come from the reflection blocks at the end
  // of the file.
  static void SetUpTestSuite() {
    platform::rt::registerClass<RecordingScreen>();
    platform::rt::registerClass<RecordingOverlay>();
    platform::rt::registerClass<PlainState>();
  }
  // The step at which a position falls, at 150 ms a step.
  static double at(double step) { return step * 150; }
  // Elapsed time is zero, so the step depends on the given position alone.
  static void frameAt(MusicBeatState& s, double position) {
    Conductor::songPosition = position;
    s.update(0);
  }
  screentest::ScreenTestGame game;
};

}  // namespace screen_test

using namespace screen_test;

TEST_F(MusicBeatStateTest, AFrameFiresOneStepHitForTheNewStepOnly) {
  auto s = make<RecordingScreen>();
  frameAt(*s, at(6));
  s->steps.clear();
  // Steps 7 and 8 are skipped rather than caught up. Step 8 would have been a beat, so that beat
  // is lost too.
  frameAt(*s, at(9));  // three steps in one frame
  EXPECT_EQ(s->steps, std::vector<int32_t>{9});
  EXPECT_TRUE(s->beats.empty()) << "step 8 was passed within the frame";
  // 1350 + 20 = 1370 ms is still short of step 10 at 1500 ms.
  frameAt(*s, at(9) + 20);
  EXPECT_EQ(s->steps.size(), 1u) << "no new step";
  frameAt(*s, at(12));
  EXPECT_EQ(s->beats, std::vector<int32_t>{12});
  EXPECT_EQ(s->curBeat, 3);
  frameAt(*s, at(5));
  EXPECT_EQ(s->steps.back(), 5) << "a step backwards (seeking) fires too";
}

TEST_F(MusicBeatStateTest, StepZeroAndNegativeStepsNeverFire) {
  auto s = make<RecordingScreen>();
  frameAt(*s, at(1));
  EXPECT_EQ(s->steps, std::vector<int32_t>{1});
  frameAt(*s, at(0));
  EXPECT_EQ(s->steps.size(), 1u) << "becoming 0 never fires";
  // Steps and beats round down, not towards zero. At -601 ms the step is -5, and -5 / 4 = -1.25
  // gives beat -2; at -1 ms both are already -1.
  struct Case {
    double position;
    int32_t step, beat;
  } cases[] = {{-1, -1, -1}, {at(-2), -2, -1}, {at(-4), -4, -1}, {at(-4) - 1, -5, -2}, {at(-8), -8, -2}};
  for (const Case& c : cases) {
    frameAt(*s, c.position);
    EXPECT_EQ(s->curStep, c.step) << c.position;
    EXPECT_EQ(s->curBeat, c.beat) << c.position;
  }
  // The one entry is the step 1 from the start. Steps -4 and -8 are multiples of four and still
  // fire no beat.
  EXPECT_EQ(s->steps.size(), 1u);
  EXPECT_TRUE(s->beats.empty());
}

TEST_F(MusicBeatStateTest, AScreenSubtractsTheNoteOffsetAndAnOverlayDoesNot) {
  ClientPrefs::noteOffset = 20;
  auto screen = make<RecordingScreen>();
  auto overlay = make<RecordingOverlay>();
  // The clock stands at 1210 ms. The screen works from 1210 - 20 = 1190, which is inside step 7,
  // while the overlay uses 1210, just past the start of step 8 at 1200.
  Conductor::songPosition = at(8) + 10;
  screen->update(0);
  overlay->update(0);
  EXPECT_EQ(screen->curStep, 7);
  EXPECT_EQ(overlay->curStep, 8) << "the overlay is a step ahead near the boundary";
  EXPECT_EQ(overlay->beats, std::vector<int32_t>{8});
  EXPECT_TRUE(screen->beats.empty());
}

TEST_F(MusicBeatStateTest, TheStepFollowsTheTempoChangeInForce) {
  // The first section takes 16 steps of 150 ms, so the change to 200 falls at 2400 ms and steps
  // last 75 ms from there.
  Conductor::mapBPMChanges(platform::rt::Json::parse(
      R"({"bpm": 100, "notes": [{"lengthInSteps": 16}, {"lengthInSteps": 16, "changeBPM": true, "bpm": 200}]})"));
  Conductor::changeBPM(200);
  auto s = make<RecordingScreen>();
  frameAt(*s, 2400);  // exactly at the change
  EXPECT_EQ(s->curStep, 16);
  frameAt(*s, 2400 + 75 * 3);
  EXPECT_EQ(s->curStep, 19);
  // Before the change no entry applies, so the position is divided by the current step length of
  // 75 ms: 2399.999 / 75 is just under 32, giving 31 and not the 15 that 150 ms steps would give.
  frameAt(*s, 2399.999);
  EXPECT_EQ(s->curStep, 31) << "before the change: the start of the song at the current step length";
}

TEST_F(MusicBeatStateTest, AnOverlayFiresBeatsOnlyOnNewMultiplesOfFour) {
  auto overlay = make<RecordingOverlay>();
  // At 4.5 the step is still 4, so it does not fire twice. Going from 6 to 9 passes over 8 without
  // a beat, and 0 and -4 stay silent.
  for (double step : {1.0, 3.0, 4.0, 4.5, 6.0, 9.0, 12.0, 0.0, -4.0}) {
    Conductor::songPosition = at(step);
    overlay->update(0);
  }
  EXPECT_EQ(overlay->beats, (std::vector<int32_t>{4, 12}));
}

TEST_F(MusicBeatStateTest, FixAspectRatioAppliesTheUpperCaseModesOnly) {
  auto s = game.show(make<RecordingScreen>());
  auto before = FlxG::get_scaleMode();
  ClientPrefs::screenScaleMode = "Letterbox";
  s->fixAspectRatio();
  EXPECT_EQ(FlxG::get_scaleMode().get(), before.get()) << "the default matches none of the names";
  using namespace flixel::system::scaleModes;
  // PAN and LETTERBOX give the same class and differ in `fillScreen` alone, so the flag has to be
  // checked as well as the type.
  ClientPrefs::screenScaleMode = "PAN";
  s->fixAspectRatio();
  auto pan = FlxG::get_scaleMode().cast<RatioScaleMode>();
  ASSERT_TRUE(pan);
  EXPECT_TRUE(pan->fillScreen);
  ClientPrefs::screenScaleMode = "LETTERBOX";
  s->fixAspectRatio();
  auto letterbox = FlxG::get_scaleMode().cast<RatioScaleMode>();
  ASSERT_TRUE(letterbox);
  EXPECT_FALSE(letterbox->fillScreen);
  ClientPrefs::screenScaleMode = "STRETCH";
  s->fixAspectRatio();
  EXPECT_TRUE(FlxG::get_scaleMode().cast<FillScaleMode>());
  // Here the screen's own `modeStage` object is installed, so the test compares identity and not
  // just type.
  ClientPrefs::screenScaleMode = "ADAPTIVE";
  s->fixAspectRatio();
  EXPECT_EQ(FlxG::get_scaleMode().get(), s->modeStage.get());
  EXPECT_TRUE(s->modeStage.cast<StageSizeScaleMode>());
  EXPECT_TRUE(s->modeRatio.cast<RatioScaleMode>());
}

TEST_F(MusicBeatStateTest, CreateOpensTheFadeInUnlessItIsSkipped) {
  auto s = game.show(make<RecordingScreen>());
  // The fade overlay is looked for after one more frame, once the request to open it has been
  // handled.
  game.frame();
  auto fade = s->get_subState().cast<CustomFadeTransition>();
  ASSERT_TRUE(fade);
  EXPECT_TRUE(fade->isTransIn);
  EXPECT_EQ(MusicBeatState::get_musInstance().get(), s.get());
  game.seconds(1.1);
  EXPECT_FALSE(s->get_subState()) << "the fade-in closes itself after 1.0 s";

  // Despite its name this flag suppresses the fade-in of the screen being entered;
  // `skipNextTransIn` does the same for the fade-out of the one being left.
  Transitionable::skipNextTransOut = true;
  auto quiet = game.show(make<RecordingScreen>());
  game.frame();
  EXPECT_FALSE(quiet->get_subState());
  EXPECT_FALSE(Transitionable::skipNextTransOut) << "the flag is consumed";
}

TEST_F(MusicBeatStateTest, SwitchStateFadesOutThenSwitches) {
  auto from = game.show(make<RecordingScreen>());
  // Waits out the 1.0 s fade-in, so the overlay found later can only be the fade-out.
  game.seconds(1.1);
  auto to = make<RecordingScreen>();
  MusicBeatState::switchState(to);
  game.frame();
  auto fade = from->get_subState().cast<CustomFadeTransition>();
  ASSERT_TRUE(fade);
  EXPECT_FALSE(fade->isTransIn);
  // The pending switch lives in this static callback until the fade ends. The old screen stays
  // current at 0.6 s, and the new one has taken over by 0.8 s.
  EXPECT_TRUE(CustomFadeTransition::finishCallback);
  game.seconds(0.6);
  EXPECT_EQ(FlxG::get_state().get(), from.get()) << "still fading out";
  game.seconds(0.2);
  EXPECT_EQ(FlxG::get_state().get(), to.get());
  EXPECT_FALSE(CustomFadeTransition::finishCallback) << "cleared once called";
}

TEST_F(MusicBeatStateTest, TheSkipFlagSwitchesAtOnceAndIsConsumed) {
  auto from = game.show(make<RecordingScreen>());
  // With the flag set no fade is waited for, and a single frame is enough to complete the switch.
  Transitionable::skipNextTransIn = true;
  auto to = make<RecordingScreen>();
  MusicBeatState::switchState(to);
  game.frame();
  EXPECT_EQ(FlxG::get_state().get(), to.get());
  EXPECT_FALSE(Transitionable::skipNextTransIn);
}

TEST_F(MusicBeatStateTest, ResetStateMakesANewInstanceOfTheClassAfterTheFade) {
  auto first = game.show(make<RecordingScreen>());
  game.seconds(1.1);
  MusicBeatState::resetState();
  game.seconds(0.8);
  auto second = FlxG::get_state().cast<RecordingScreen>();
  ASSERT_TRUE(second);
  // `first` is still held here, so a different address does mean a new object and not reused
  // memory.
  EXPECT_NE(second.get(), first.get());
  game.frame();
  EXPECT_TRUE(second->get_subState().cast<CustomFadeTransition>()) << "the new screen fades in";
}

TEST_F(MusicBeatStateTest, TwoQuickSwitchesEndOnTheLastOneRequestedOnce) {
  auto from = game.show(make<RecordingScreen>());
  game.seconds(1.1);
  auto a = make<RecordingScreen>();
  auto b = make<RecordingScreen>();
  MusicBeatState::switchState(a);
  game.frame();
  // Requested while the fade towards `a` is running. The callback is one shared slot, so `b` has
  // to replace `a` there; the extra second at the end would expose a leftover call.
  MusicBeatState::switchState(b);
  game.seconds(1.0);
  EXPECT_EQ(FlxG::get_state().get(), b.get());
  EXPECT_FALSE(CustomFadeTransition::finishCallback);
  game.seconds(1.0);
  EXPECT_EQ(FlxG::get_state().get(), b.get()) << "no stale callback switches again";
}

TEST_F(MusicBeatStateTest, AStateThatIsNoScreenSwitchesThroughTheEngine) {
  // The current state cannot run the fade, so the switch completes in one frame and no callback is
  // left behind.
  game.show(make<PlainState>());
  auto to = make<RecordingScreen>();
  MusicBeatState::switchState(to);
  game.frame();
  EXPECT_EQ(FlxG::get_state().get(), to.get());
  EXPECT_FALSE(CustomFadeTransition::finishCallback);
  EXPECT_FALSE(MusicBeatState::getState() == nullptr);
}

// The names are plain strings looked up at run time, so renaming a class or static breaks these
// lookups without a compile error.
TEST_F(MusicBeatStateTest, StaticsAndScreensAreReachableByName) {
  const platform::rt::ClassInfo* type = platform::rt::ClassRegistry::find("MusicBeatState");
  ASSERT_TRUE(type);
  EXPECT_TRUE(type->findStaticMethod("switchState"));
  EXPECT_TRUE(type->findStaticMethod("resetState"));
  EXPECT_TRUE(type->findStaticMethod("getState"));
  EXPECT_TRUE(type->findStatic("musInstance"));
  const platform::rt::ClassInfo* fade = platform::rt::ClassRegistry::find("CustomFadeTransition");
  ASSERT_TRUE(fade);
  EXPECT_TRUE(fade->findStatic("finishCallback"));
  for (const char* name : {"TitleState", "PlayState", "MusicBeatState"}) {
    const platform::rt::ClassInfo* screen = platform::rt::ClassRegistry::find(name);
    ASSERT_TRUE(screen) << name;
    // Creating by name passes no arguments, so a registered screen needs a constructor that takes
    // none.
    EXPECT_TRUE(screen->create().cast<MusicBeatState>()) << name << " is made with no arguments";
  }
}

// Resetting a state makes a fresh instance from its class, which relies on the no-argument
// constructor declared here.
RT_REFLECT(screen_test::RecordingScreen, "test.screen.RecordingScreen") { c.constructor<>(); }
RT_REFLECT(screen_test::RecordingOverlay, "test.screen.RecordingOverlay") { c.constructor<>(); }
RT_REFLECT(screen_test::PlainState, "test.screen.PlainState") { c.constructor<>(); }
