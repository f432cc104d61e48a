/*
 * Drives the game loop with a clock the tests set, so that steps, draws and measured time can be
 * checked to the millisecond. A test builds a HeadlessGame, whose constructor already switches to
 * the first state, and then usually feeds it frames of chosen length. Results are read from the
 * game's fields, from the steps and draws counters, and from one log shared by states, signal
 * listeners and a logging input, whose order is the order of the calls. Listeners go on after the
 * game is built, so its start leaves no signal entries in the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/FlxSubState.h"
#include "engine/core/HeadlessGame.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"

using flixel::FlxG;
using flixel::FlxState;
using platform::rt::make;
using platform::rt::Ref;
using testing_core::HeadlessGame;
using testing_core::LoggingInput;

namespace game_test {

// Points at the running test's log and is null between tests, when note writes nothing. It is
// global because the game builds its initial state from a class, through a constructor without
// arguments.
std::vector<std::string>* gameLog = nullptr;
int gameStateCount = 0;

// A state that writes its life into the test's log.
class GameLogState : public FlxState {
  RT_DECLARE_CLASS(GameLogState, FlxState)
 public:
  // Numbers follow construction, not switching: SetUp zeroes the count, so the first GameLogState
  // built in a test is state1 even if a state of another class ran before it.
  GameLogState() : name("state" + std::to_string(++gameStateCount)) {}
  void create() override { note("create"); }
  void update(double elapsed) override {
    note("update");
    FlxState::update(elapsed);
  }
  void destroy() override {
    note("destroy");
    FlxState::destroy();
  }
  void note(const std::string& what) {
    if (gameLog) gameLog->push_back(name + "." + what);
  }
  std::string name;
};

// A game whose initial state logs, with listeners on the loop's signals.
struct FlxGameTest : ::testing::Test {
  static void SetUpTestSuite() { platform::rt::registerClass<GameLogState>(); }
  void SetUp() override {
    gameLog = &log;
    gameStateCount = 0;
  }
  void TearDown() override { gameLog = nullptr; }

  // The lambda keeps the pointer and not a copy of the text, so name must outlive the listener;
  // the callers pass string literals, which do.
  void listen(const char* name, flixel::util::FlxTypedSignal<void()>& signal) {
    signal.add([this, name] { log.push_back(name); });
  }
  void listenToSwitches() {
    auto& s = *FlxG::signals;
    listen("preStateSwitch", s.preStateSwitch);
    listen("postStateSwitch", s.postStateSwitch);
    listen("preGameReset", s.preGameReset);
    listen("postGameReset", s.postGameReset);
    listen("preGameStart", s.preGameStart);
    listen("postGameStart", s.postGameStart);
    s.preStateCreate.add([this](FlxState* st) {
      auto* logged = dynamic_cast<GameLogState*>(st);
      log.push_back("preStateCreate " + (logged ? logged->name : st->get_class().get_simpleName()));
    });
    FlxG::cameras->cameraRemoved.add([this](flixel::FlxCamera*) { log.push_back("cameraRemoved"); });
    FlxG::cameras->cameraAdded.add([this](flixel::FlxCamera*) { log.push_back("cameraAdded"); });
    // Whatever the list held is dropped, so the logging input alone stands for the inputs in a log
    // that tests compare entry by entry.
    FlxG::inputs->list.clear();
    FlxG::inputs->add(make<LoggingInput>(&log));
  }
  // Counts steps (pre-update) and drawn frames (post-draw).
  void countFrames() {
    FlxG::signals->preUpdate.add([this] { steps++; });
    FlxG::signals->postDraw.add([this] { draws++; });
  }

  std::vector<std::string> log;
  int steps = 0;
  int draws = 0;
};

}  // namespace game_test

using namespace game_test;

RT_REFLECT(game_test::GameLogState, "test.core.GameLogState") { c.constructor<>(); }

TEST_F(FlxGameTest, CreateSwitchesToTheInitialStateBeforeTheFirstFrame) {
  HeadlessGame h(&GameLogState::static_class());
  ASSERT_TRUE(h.game->_state);
  EXPECT_EQ(h.game->_state->get_class().get_name(), "test.core.GameLogState");
  EXPECT_EQ(FlxG::get_state(), h.game->_state);
  EXPECT_EQ(log, (std::vector<std::string>{"state1.create"}));
  EXPECT_EQ(FlxG::width, 1280);
  EXPECT_EQ(FlxG::camera->width, 1280);
  // The accumulator starts with one full step in it, so the first frame runs a step even when no
  // time has passed.
  EXPECT_DOUBLE_EQ(h.game->_accumulator, h.game->_stepMS);
}

TEST_F(FlxGameTest, AccumulatorRunsFixedSteps) {
  struct Case {
    const char* name;
    int32_t updateRate, drawRate;
    bool fromFirstFrame;  // else the accumulator starts empty
    int32_t frameMs;
    int expectedSteps;
    double expectedLeft;
  };
  // Time waiting in the accumulator is capped, at 32.3333 ms for 60 draws a second. A 100 ms frame
  // is cut to that, and one step of 16.6667 leaves 15.6667. At 120 updates a 40 ms frame is cut to
  // the same cap, and three steps of 8.3333 take 25 and leave 7.3333.
  const Case cases[] = {
      {"first frame runs one step", 60, 60, true, 0, 1, 0.0},
      {"60/60, a 100 ms frame", 60, 60, false, 100, 1, 15.6667},
      {"120/60, a 40 ms frame", 120, 60, false, 40, 3, 7.3333},
      {"a frame below one step", 60, 60, false, 10, 0, 10.0},
  };
  for (const Case& c : cases) {
    HeadlessGame h(nullptr, c.updateRate, c.drawRate);
    steps = draws = 0;
    // Attached anew for each game: a new HeadlessGame starts without the earlier listeners, or the
    // second case would count two draws for its one frame.
    countFrames();
    if (!c.fromFirstFrame) h.game->_accumulator = 0;
    h.frame(c.frameMs);
    EXPECT_EQ(steps, c.expectedSteps) << c.name;
    EXPECT_EQ(draws, 1) << c.name;
    EXPECT_NEAR(h.game->_accumulator, c.expectedLeft, 1e-3) << c.name;
  }
}

TEST_F(FlxGameTest, FrameRateSettersSetStepAndCap) {
  HeadlessGame h;
  EXPECT_NEAR(h.game->_stepMS, 16.6667, 1e-3);
  // The cap is two drawn frames less 1 ms: 2000 / 60 - 1 here, and 2000 / 30 - 1 = 65.6667 once
  // the draw rate is 30. It follows the draw rate, while the step follows the update rate.
  EXPECT_NEAR(h.game->_maxAccumulation, 32.3333, 1e-3);
  FlxG::set_drawFramerate(30);
  EXPECT_NEAR(h.game->_maxAccumulation, 65.6667, 1e-3);
  EXPECT_DOUBLE_EQ(h.stage->get_frameRate(), 30);
  // A negative rate is kept as written, but the step takes its magnitude, 1000 / 30 ms, so time
  // still runs forward.
  FlxG::set_updateFramerate(-30);
  EXPECT_EQ(FlxG::get_updateFramerate(), -30);
  EXPECT_NEAR(h.game->_stepMS, 33.3333, 1e-3);
  EXPECT_NEAR(h.game->_stepSeconds, 0.0333333, 1e-6);
}

TEST_F(FlxGameTest, ZeroFrameRatesNeverStopTheLoop) {
  HeadlessGame h;
  countFrames();
  FlxG::set_updateFramerate(0);
  FlxG::set_drawFramerate(0);
  // Zero becomes 1, which avoids a division by zero. The step is then 1000 ms and the cap 2000 - 1
  // = 1999, still room for a whole step, so the loop can go on.
  EXPECT_EQ(FlxG::get_updateFramerate(), 1);
  EXPECT_EQ(FlxG::get_drawFramerate(), 1);
  EXPECT_DOUBLE_EQ(h.game->_stepMS, 1000);
  EXPECT_DOUBLE_EQ(h.game->_maxAccumulation, 1999);
  h.game->_accumulator = 0;
  h.frame(1000);
  EXPECT_EQ(steps, 1);
}

TEST_F(FlxGameTest, VariableStepRunsOnceWithCappedElapsed) {
  HeadlessGame h;
  countFrames();
  h.frame(16);
  FlxG::fixedTimestep = false;
  FlxG::timeScale = 2;
  steps = 0;
  h.frame(40);
  EXPECT_EQ(steps, 1);
  EXPECT_NEAR(FlxG::elapsed, 0.08, 1e-9);
  // The frame is cut to 0.1 s before the time scale of 2 is applied; with the two the other way
  // round, elapsed would end at 0.1.
  h.frame(500);
  EXPECT_NEAR(FlxG::elapsed, 0.2, 1e-9);  // 0.1 s times the time scale
}

TEST_F(FlxGameTest, LosingFocusPausesTheLoopButNotTheClock) {
  HeadlessGame h;
  countFrames();
  h.frame(17);
  h.stage->dispatch(platform::display::Event::DEACTIVATE);
  EXPECT_TRUE(h.game->_lostFocus);
  EXPECT_DOUBLE_EQ(h.stage->get_frameRate(), 10);
  steps = draws = 0;
  h.frame(100);
  h.frame(100);
  EXPECT_EQ(steps + draws, 0);
  // The paused frames still advance the clock: 17 + 100 + 100.
  EXPECT_EQ(h.game->get_ticks(), 217);
  h.stage->dispatch(platform::display::Event::ACTIVATE);
  EXPECT_DOUBLE_EQ(h.stage->get_frameRate(), 60);
  h.frame(17);
  EXPECT_DOUBLE_EQ(h.game->_elapsedMS, 17);  // the pause is not measured
  EXPECT_EQ(steps, 1);

  FlxG::autoPause = false;
  h.stage->dispatch(platform::display::Event::DEACTIVATE);
  EXPECT_DOUBLE_EQ(h.stage->get_frameRate(), 60);
  steps = 0;
  h.frame(17);
  EXPECT_EQ(steps, 1);
}

TEST_F(FlxGameTest, ClockWrapsAndBackwardJumpsMeasureSanely) {
  HeadlessGame h;
  h.frame(0);
  h.now = INT_MAX - 10;
  h.frame(0);
  h.now = INT_MIN + 5;  // the 32-bit clock wrapped 16 ms later
  // From INT_MAX - 10 it is 10 ms to INT_MAX, one more to INT_MIN and 5 beyond. The difference has
  // to be taken in wrapping 32-bit arithmetic to come out as 16.
  h.frame(0);
  EXPECT_DOUBLE_EQ(h.game->_elapsedMS, 16);
  h.now = INT_MAX - 2000;  // a time source that went back
  // Taken the same way, the difference is -2006, and a negative one counts as no time passed.
  h.frame(0);
  EXPECT_DOUBLE_EQ(h.game->_elapsedMS, 0);
}

TEST_F(FlxGameTest, SwitchRunsInOrderAndUpdatesTheNewStateInTheSameStep) {
  HeadlessGame h(&GameLogState::static_class());
  h.frame(17);
  listenToSwitches();
  log.clear();
  FlxG::switchState(make<GameLogState>());
  EXPECT_TRUE(log.empty());  // a request only
  h.frame(17);
  // The cameras and inputs are renewed while the old state still exists, and it is destroyed
  // before the new one's create runs. The input is then updated ahead of state2, within the step
  // that made the switch.
  EXPECT_EQ(log, (std::vector<std::string>{"cameraRemoved", "cameraAdded", "input.reset", "preStateSwitch",
                                           "state1.destroy", "preStateCreate state2", "state2.create",
                                           "postStateSwitch", "input.update", "state2.update"}));
}

TEST_F(FlxGameTest, ResetGameWrapsTheStartSignalsAroundCreate) {
  HeadlessGame h(&GameLogState::static_class());
  h.frame(17);
  listenToSwitches();
  log.clear();
  FlxG::resetGame();
  h.frame(17);
  // The input is reset twice, once by the game reset and once by the state switch that follows in
  // the same step. The start signals enclose just preStateCreate and create, so postStateSwitch
  // comes after postGameStart.
  EXPECT_EQ(log, (std::vector<std::string>{"preGameReset", "input.reset", "postGameReset", "cameraRemoved",
                                           "cameraAdded", "input.reset", "preStateSwitch", "state1.destroy",
                                           "preGameStart", "preStateCreate state2", "state2.create", "postGameStart",
                                           "postStateSwitch", "input.update", "state2.update"}));
  EXPECT_FALSE(h.game->_gameJustStarted);
  EXPECT_FALSE(h.game->_resetGame);
}

TEST_F(FlxGameTest, AnInactiveStateIsNotUpdatedButStillSwitches) {
  HeadlessGame h(&GameLogState::static_class());
  h.frame(17);
  log.clear();
  // An inactive state gets no update, but the game carries out the switch itself, so such a state
  // can still be left.
  FlxG::get_state()->set_active(false);
  h.frame(17);
  EXPECT_TRUE(log.empty());
  FlxG::switchState(make<GameLogState>());
  h.frame(17);
  EXPECT_EQ(log, (std::vector<std::string>{"state1.destroy", "state2.create", "state2.update"}));
}

TEST_F(FlxGameTest, RefusedSwitchesAndNullStatesRequestNothing) {
  struct Refusing : FlxState {
    // The state being left is asked, not the one coming in, so the switch to this state goes
    // through and the later ones do not.
    bool switchTo(Ref<FlxState>) override { return false; }
  };
  HeadlessGame h;
  auto refusing = make<Refusing>();
  FlxG::switchState(refusing);
  h.frame(17);
  ASSERT_EQ(FlxG::get_state(), refusing);
  FlxG::switchState(make<FlxState>());
  FlxG::switchState(nullptr);
  // A requested state equal to the current one means that no switch is pending.
  EXPECT_EQ(h.game->_requestedState, refusing);
}

TEST_F(FlxGameTest, PausedReplayRunsOnlyRequestedFrames) {
  HeadlessGame h;
  countFrames();
  h.frame(17);
  FlxG::vcr->pause();
  steps = draws = 0;
  h.frame(17);
  EXPECT_EQ(draws, 0);
  // The request lets a single frame through the pause and is cleared by it, so every further frame
  // needs a new one.
  FlxG::vcr->stepRequested = true;
  h.frame(17);
  EXPECT_EQ(draws, 1);
  EXPECT_FALSE(FlxG::vcr->stepRequested);
  FlxG::switchState(make<FlxState>());
  h.frame(17);  // a pending switch is never held back
  EXPECT_EQ(draws, 2);
}

TEST_F(FlxGameTest, TheSplashHandsOverAndStartsTheGame) {
  // The last argument lets the splash run first. The loop below gives it up to 60 frames of 100
  // ms, 6 s against the roughly 3.64 s it takes, and ends even if the splash never hands over.
  HeadlessGame h(&GameLogState::static_class(), 60, 60, 1280, 720, false);
  EXPECT_EQ(h.game->_state->get_class().get_name(), "flixel.system.FlxSplash");
  listenToSwitches();
  log.clear();
  h.frame(17);
  EXPECT_EQ(FlxG::get_state()->get_class().get_name(), "flixel.system.FlxSplash");
  // The logo builds up for about 0.64 s, then fades out over 3 s.
  for (int i = 0; i < 60 && FlxG::get_state()->get_class().get_name() == "flixel.system.FlxSplash"; ++i)
    h.frame(100);
  h.frame(17);
  EXPECT_EQ(FlxG::get_state()->get_class().get_name(), "test.core.GameLogState");
  auto first = std::find(log.begin(), log.end(), "preGameStart");
  ASSERT_NE(first, log.end());
  // The name state1 also shows that no GameLogState was built while the splash ran.
  EXPECT_EQ(*(first + 1), "preStateCreate state1");
  EXPECT_EQ(std::count(log.begin(), log.end(), "postGameStart"), 1);
}

TEST_F(FlxGameTest, ResizeReachesScaleModeStateCamerasAndSignal) {
  HeadlessGame h;
  std::vector<int32_t> sizes;
  FlxG::signals->gameResized.add([&](int32_t w, int32_t hgt) {
    sizes.push_back(w);
    sizes.push_back(hgt);
  });
  h.game->resizeGame(1920, 1080);
  EXPECT_EQ(sizes, (std::vector<int32_t>{1920, 1080}));
  EXPECT_DOUBLE_EQ(FlxG::get_scaleMode()->scale->x, 1.5);
  // A game of 1280 by 720 fitted to a width of 1000 is 562.5 high, cut to 562, and the 438 left
  // over is halved to centre it at 219.
  h.game->resizeGame(1000, 1000);
  EXPECT_DOUBLE_EQ(FlxG::get_scaleMode()->gameSize->y, 562);
  EXPECT_DOUBLE_EQ(h.game->get_y(), 219);
}

// Numbers a script writes by name past what the loop can run are brought
// back within it (each said once), and the fields behind them, written
// directly, still leave a frame of a bounded number of bounded steps.
TEST_F(FlxGameTest, NumbersPastWhatTheLoopRunsAreBounded) {
  using platform::rt::Reflection;
  using platform::rt::Value;
  // Set up ahead of the writes below, so that the lines they trace can be counted afterwards.
  testsupport::TraceCapture capture;
  HeadlessGame h;
  struct Case {
    const char* name;
    Value written;
    double read;
  };
  const Case cases[] = {
      {"timeScale", Value(1e300), FlxG::MAX_TIME_SCALE}, {"timeScale", Value(std::nan("")), FlxG::MAX_TIME_SCALE},
      {"timeScale", Value(-3.0), 0},                     {"timeScale", Value(0.5), 0.5},
      {"updateFramerate", Value(2000000000), 1000},      {"updateFramerate", Value(-2000000000), -1000},
      {"updateFramerate", Value(240), 240},              {"drawFramerate", Value(2000000000), 1000},
      {"drawFramerate", Value(90), 90},
      {"width", Value(2000000000), FlxG::MAX_GAME_SIDE}, {"height", Value(-5), 1},
      {"initialWidth", Value(0), 1},                     {"initialHeight", Value(900), 900},
      {"width", Value(1280), 1280},                      {"height", Value(720), 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.written.toString());
    Reflection::setStatic(FlxG::static_class(), c.name, c.written);
    EXPECT_DOUBLE_EQ(Reflection::getStatic(FlxG::static_class(), c.name).asFloat(), c.read);
  }
  for (const char* setting : {"timeScale", "updateFramerate", "drawFramerate", "width"}) {
    int said = 0;
    // A line counts when it begins with the setting's name. timeScale is written out of range
    // three times above and must still be reported once.
    for (const std::string& line : testsupport::traces()) said += line.find(std::string("FlxG.") + setting) == 0;
    EXPECT_EQ(said, 1) << setting << ": said once";
  }
  EXPECT_GE(h.game->_stepMS, 1000.0 / FlxG::MAX_FRAMERATE);
  EXPECT_LE(h.game->_maxAccumulation, flixel::FlxGame::MAX_STEPS_PER_FRAME * h.game->_stepMS);

  countFrames();
  // The table left timeScale at 0.5, which would halve the elapsed values expected below.
  FlxG::timeScale = 1;
  struct Field {
    const char* name;
    double stepMS, stepSeconds;
    double elapsed;
  };
  // Each row spoils one field: a step of no length could never use up the accumulator, an endless
  // one is cut to MAX_STEP_ELAPSED, and a negative one or NaN gives an elapsed of 0.
  const Field fields[] = {
      {"no step length", 0, 1.0 / 60, 1.0 / 60},
      {"an endless step", 1000.0 / 60, 1e300, flixel::FlxGame::MAX_STEP_ELAPSED},
      {"a step of no number", 1000.0 / 60, std::nan(""), 0},
      {"a step back in time", 1000.0 / 60, -1, 0},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    Reflection::setField(*h.game, "_stepMS", Value(f.stepMS));
    Reflection::setField(*h.game, "_stepSeconds", Value(f.stepSeconds));
    // With the cap out of the way, a 1000 ms frame holds about 60 steps of 16.6667 ms, so the
    // bound on steps has to come from the loop itself. All three fields are written each time
    // because the rows share one game.
    Reflection::setField(*h.game, "_maxAccumulation", Value(1e300));
    steps = 0;
    h.frame(1000);
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, flixel::FlxGame::MAX_STEPS_PER_FRAME) << "a frame of a bounded number of steps";
    EXPECT_DOUBLE_EQ(FlxG::elapsed, f.elapsed);
  }
}
