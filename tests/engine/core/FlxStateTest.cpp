/*
 * Steps a FlxState by hand through tryUpdate and compares what its substates do, in exact order,
 * with one shared log. Calls to openSubState, closeSubState and close only leave a request; the
 * next tryUpdate carries it out, so a test acts, steps, then looks. Logged substates, a logging
 * input manager and, where a test asks for them, the state's signals write into the same vector,
 * which makes the order between them testable. A counting member added to the state shows when the
 * parent itself still updates or draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSubState.h"
#include "engine/core/HeadlessGame.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"

using flixel::FlxBasic;
using flixel::FlxG;
using flixel::FlxState;
using flixel::FlxSubState;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// A member that counts its updates and draws.
class Counter : public FlxBasic {
 public:
  void update(double) override { updates++; }
  void draw() override { draws++; }
  int updates = 0;
  int draws = 0;
};

// A substate that writes its life into a log.
class LoggedSub : public FlxSubState {
 public:
  // Keeps a bare pointer to the log, so the vector must outlive the substate.
  LoggedSub(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
  void constructed() override {
    FlxSubState::constructed();
    openCallback = Callable::from([this] { note("open"); });
    closeCallback = Callable::from([this] { note("close"); });
  }
  void create() override { note("create"); }
  // Writes its entry before the base update runs. A substate that its own substate holds back gets
  // no update call and so leaves no entry.
  void update(double elapsed) override {
    note("update");
    FlxSubState::update(elapsed);
  }
  void destroy() override {
    note("destroy");
    FlxSubState::destroy();
  }
  void note(const std::string& what) { log->push_back(name + "." + what); }
  std::string name;
  std::vector<std::string>* log;
};

struct FlxStateTest : ::testing::Test {
  void SetUp() override {
    // Also called by hand inside one test, so it must leave a fresh start each time. Only
    // parentMember is carried over, with its counts.
    log.clear();
    // The hub is rebuilt first because the logger must land in the new input list. Loggers piling
    // up over repeated calls would each write "input.reset" and spoil the counts.
    testing_core::resetHub();
    FlxG::inputs->add(make<testing_core::LoggingInput>(&log));
    state = make<FlxState>();
    state->add(parentMember);
  }
  Ref<LoggedSub> sub(const std::string& name) { return make<LoggedSub>(name, &log); }
  // Call this after the opening steps a test doesn't want in its log: only later signals are
  // recorded.
  void listenToSignals() {
    state->get_subStateOpened().add([this](FlxSubState* s) { log.push_back("opened " + name(s)); });
    state->get_subStateClosed().add([this](FlxSubState* s) { log.push_back("closed " + name(s)); });
  }
  // The cast is unchecked, so a test that listens may open only LoggedSub substates.
  static std::string name(FlxSubState* s) { return static_cast<LoggedSub*>(s)->name; }

  // Declared first, hence destroyed last: the saved settings go back after the state and its
  // member are released.
  testing_core::HubSettings settings;
  std::vector<std::string> log;
  Ref<FlxState> state;
  Ref<Counter> parentMember = make<Counter>();
};

}  // namespace

TEST_F(FlxStateTest, OpenThenCloseBeforeTheStepStillOpens) {
  auto a = sub("A");
  state->openSubState(a);
  state->closeSubState();
  state->tryUpdate(0.1);
  EXPECT_EQ(state->get_subState(), a);
  // The earlier close doesn't cancel the open request. One step resets the inputs, creates and
  // opens A, and already updates it.
  EXPECT_EQ(log, (std::vector<std::string>{"input.reset", "A.create", "A.open", "A.update"}));
  EXPECT_EQ(a->_parentState.get(), state.get());
}

TEST_F(FlxStateTest, ClosingWithoutARequestLeavesNoSubstate) {
  auto a = sub("A");
  a->close();  // not open anywhere: nothing to ask
  EXPECT_FALSE(state->get_subState());
  state->openSubState(a);
  state->tryUpdate(0.1);
  log.clear();
  a->close();
  state->tryUpdate(0.1);
  EXPECT_EQ(state->get_subState(), nullptr);
  // No "A.update" here: the closing is carried out before the substate would have its turn in that
  // step.
  EXPECT_EQ(log, (std::vector<std::string>{"A.close", "A.destroy"}));
}

TEST_F(FlxStateTest, OpeningBWhileAIsOpenClosesAAndUpdatesBInTheSameStep) {
  auto a = sub("A"), b = sub("B");
  state->openSubState(a);
  state->tryUpdate(0.1);
  listenToSignals();
  log.clear();
  state->openSubState(b);
  state->tryUpdate(0.1);
  // A is taken down completely before B is created. The "closed" signal comes before the destroy,
  // so a listener still gets an intact substate.
  EXPECT_EQ(log, (std::vector<std::string>{"A.close", "closed A", "A.destroy", "input.reset", "B.create", "B.open",
                                           "opened B", "B.update"}));
}

TEST_F(FlxStateTest, PersistentUpdateDecidesWhetherTheParentRunsAndInputsReset) {
  struct Case {
    bool persistentUpdate;
    int parentUpdates;
    bool inputsReset;
  };
  for (Case c : {Case{false, 0, true}, Case{true, 1, false}}) {
    SetUp();
    state->persistentUpdate = c.persistentUpdate;
    state->openSubState(sub("A"));
    state->tryUpdate(0.1);  // the parent runs before the substate opens
    // The opening step updates the parent in both cases, so its count is dropped and only the
    // second step is measured.
    parentMember->updates = 0;
    state->tryUpdate(0.1);
    EXPECT_EQ(parentMember->updates, c.parentUpdates);
    // The log isn't cleared between the steps, so the count spans both. With persistentUpdate
    // false the opening gives the one reset; with true there is none.
    EXPECT_EQ(std::count(log.begin(), log.end(), "input.reset"), c.inputsReset ? 1 : 0);
  }
}

TEST_F(FlxStateTest, PersistentDrawDecidesWhetherTheParentDraws) {
  auto a = sub("A");
  auto inOverlay = make<Counter>();
  a->add(inOverlay);
  state->openSubState(a);
  state->tryUpdate(0.1);
  state->draw();
  EXPECT_EQ(parentMember->draws, 1);
  state->persistentDraw = false;
  state->draw();
  EXPECT_EQ(parentMember->draws, 1);
  // The overlay is drawn in both passes, while the parent's count stays at 1 once persistentDraw
  // is off.
  EXPECT_EQ(inOverlay->draws, 2);
}

TEST_F(FlxStateTest, AKeptSubstateIsCreatedOnceAndOpenedTwice) {
  state->destroySubStates = false;
  auto a = sub("A");
  for (int i = 0; i < 2; ++i) {
    state->openSubState(a);
    state->tryUpdate(0.1);
    // The close is asked for only after a step has opened A; asked for before that step, it would
    // leave A open.
    state->closeSubState();
    state->tryUpdate(0.1);
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.create"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.open"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.destroy"), 0);
}

TEST_F(FlxStateTest, SignalsExistOnlyOnceRead) {
  auto a = sub("A");
  state->openSubState(a);
  state->tryUpdate(0.1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "opened A"), 0);
  auto byName = platform::rt::Reflection::getField(*state, "subStateOpened");
  EXPECT_TRUE(byName.isObject());
}

TEST_F(FlxStateTest, DestroyingAStateDestroysItsSubstateWhateverTheSetting) {
  // This setting spares a substate when it is closed, not when its parent is destroyed.
  state->destroySubStates = false;
  auto a = sub("A");
  state->openSubState(a);
  state->tryUpdate(0.1);
  state->destroy();
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.destroy"), 1);
  EXPECT_EQ(state->get_subState(), nullptr);
  EXPECT_EQ(a->_parentState.get(), nullptr);
}

TEST_F(FlxStateTest, NestedSubstatesRunDownTheChain) {
  auto a = sub("A"), b = sub("B");
  state->openSubState(a);
  state->tryUpdate(0.1);
  a->openSubState(b);
  // Only the root is stepped: its tryUpdate reaches A, and A then opens B.
  state->tryUpdate(0.1);
  log.clear();
  state->tryUpdate(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"B.update"}));  // A is frozen under B
  b->close();
  a->close();
  state->tryUpdate(0.1);
  EXPECT_EQ(state->get_subState(), nullptr);
}

TEST_F(FlxStateTest, BackgroundColours) {
  EXPECT_EQ(state->get_bgColor(), 0xFF000000u);  // no camera
  FlxG::cameras->reset(make<flixel::FlxCamera>(0, 0, 10, 10, 1.0));
  // A state keeps its background on the current camera, whereas the substates below carry a colour
  // of their own.
  state->set_bgColor(0xFF112233);
  EXPECT_EQ(FlxG::camera->bgColor, 0xFF112233u);
  EXPECT_EQ(state->get_bgColor(), 0xFF112233u);
  auto plain = make<FlxSubState>();
  EXPECT_EQ(plain->get_bgColor(), 0u);
  auto tinted = make<FlxSubState>(0x80FF0000);
  EXPECT_EQ(tinted->get_bgColor(), 0x80FF0000u);
  // The camera hub is static and HubSettings doesn't cover it, so the test puts back the state
  // without a camera itself.
  FlxG::camera = nullptr;
  FlxG::cameras = make<flixel::system::frontEnds::CameraFrontEnd>();
}
