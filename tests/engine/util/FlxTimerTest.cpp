/*
 * Drives timers by hand: each test starts them on a manager of its own, passes chosen elapsed
 * seconds to the manager's update, then checks loop counts, flags, callbacks and the manager's
 * list. No real clock is involved, so one update can stand for a fraction of a period or for
 * several. The fixture also swaps the global signals, through which a state switch reaches the
 * manager. Internal fields such as _timeCounter, _inManager and _slot are read directly, so
 * renaming them or changing their meaning breaks these tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"

using flixel::FlxG;
using flixel::util::FlxTimer;
using flixel::util::FlxTimerManager;
using platform::rt::make;
using platform::rt::Ref;

namespace {

struct FlxTimerTest : ::testing::Test {
  void SetUp() override {
    savedSignals = FlxG::signals;
    // Installed before the manager is made, because the state-switch test dispatches on this front
    // end and expects this manager to react.
    FlxG::signals = make<flixel::system::frontEnds::SignalFrontEnd>();
    manager = make<FlxTimerManager>();
  }
  void TearDown() override {
    // Destroyed while the test's own signals are still installed; the saved ones return only
    // afterwards.
    manager->destroy();
    FlxG::signals = savedSignals;
  }
  Ref<FlxTimer> timer() { return make<FlxTimer>(manager); }
  // A callback that counts its calls.
  auto counting(int& calls) {
    // Holds the counter by reference, so the counter must outlive every update that can still call
    // back.
    return [&calls](FlxTimer*) { calls++; };
  }
  Ref<flixel::system::frontEnds::SignalFrontEnd> savedSignals;
  Ref<FlxTimerManager> manager;
};

}  // namespace

TEST_F(FlxTimerTest, PeriodsPerUpdate) {
  struct Case {
    const char* name;
    double time;
    int32_t loops;
    double elapsed;
    int expectedLoops;
    int expectedCalls;
    double expectedLeft;
    bool finished;
  };
  // However many periods pass, an update makes one callback: 1.25 s over 0.5 s periods counts two
  // loops, calls once and leaves 0.25. With a single loop, counting stops after one period,
  // leaving 1.25 - 0.5 = 0.75. A zero period subtracts nothing, so the endless case needs a limit
  // of one loop per update.
  const Case cases[] = {
      {"endless, two periods in one update", 0.5, 0, 1.25, 2, 1, 0.25, false},
      {"one loop finishes in one update", 0.5, 1, 1.25, 1, 1, 0.75, true},
      {"below one period", 1.0, 1, 0.5, 0, 0, 0.5, false},
      {"zero length without end: one period per update", 0.0, 0, 1.0, 1, 1, 1.0, false},
      {"zero length with loops ends at once", 0.0, 3, 0.1, 3, 1, 0.1, true},
  };
  for (const Case& c : cases) {
    int calls = 0;
    auto t = timer();
    t->start(c.time, counting(calls), c.loops);
    manager->update(c.elapsed);
    EXPECT_EQ(t->get_elapsedLoops(), c.expectedLoops) << c.name;
    EXPECT_EQ(calls, c.expectedCalls) << c.name;
    EXPECT_NEAR(t->_timeCounter, c.expectedLeft, 1e-9) << c.name;
    EXPECT_EQ(t->finished, c.finished) << c.name;
    EXPECT_EQ(t->_inManager, !c.finished) << c.name;
    // The manager is shared by all cases, so an unfinished timer would advance in the next one and
    // call into a counter that is gone.
    t->cancel();
  }
}

TEST_F(FlxTimerTest, DefaultStartRunsOneSecondOnce) {
  int calls = 0;
  auto t = timer();
  t->start();
  // Set after start, which shows that the callback is looked up when the period ends.
  t->onComplete = platform::rt::Callable::from(counting(calls));
  // The sixtieth step of 1/60 s ends the second, rounding or not.
  for (int i = 0; i < 59; ++i) manager->update(1.0 / 60);
  EXPECT_EQ(calls, 0);
  manager->update(1.0 / 60);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(t->finished);
  EXPECT_FALSE(t->active);
  EXPECT_TRUE(manager->_timers.empty());
}

TEST_F(FlxTimerTest, NegativeArgumentsAreTakenAsAbsolute) {
  auto t = timer();
  t->start(-0.5, nullptr, -3);
  EXPECT_DOUBLE_EQ(t->time, 0.5);
  EXPECT_EQ(t->loops, 3);
  EXPECT_EQ(t->get_loopsLeft(), 3);
}

// Loops left is the loop setting minus the loops done, here 0 - 3 = -3, so a value of zero or less
// does not mean that an endless timer has stopped.
TEST_F(FlxTimerTest, EndlessTimerKeepsCallingAndLoopsLeftGoesNegative) {
  int calls = 0;
  auto t = timer();
  t->start(2, counting(calls), 0);
  for (int i = 0; i < 3; ++i) manager->update(2);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(t->get_loopsLeft(), -3);
}

TEST_F(FlxTimerTest, ResetAndPause) {
  int calls = 0;
  auto t = timer();
  t->start(1, counting(calls), 2);
  manager->update(0.5);
  // Clearing active pauses without losing the half second already counted: the 10 s update is
  // ignored, and setting active again resumes without a new start.
  t->active = false;
  manager->update(10);
  EXPECT_DOUBLE_EQ(t->get_progress(), 0.5);
  t->active = true;
  manager->update(0.5);
  EXPECT_EQ(calls, 1);
  // Takes the new period, keeps the loop setting and sets the count of loops done back to zero.
  t->reset(3);
  EXPECT_DOUBLE_EQ(t->time, 3);
  EXPECT_EQ(t->loops, 2);
  EXPECT_EQ(t->get_elapsedLoops(), 0);
  EXPECT_DOUBLE_EQ(timer()->get_progress(), 0);
}

// Unlike update, completeAll calls back once for each remaining loop, three times here. The
// endless timer has no last loop to reach, so it is passed over and stays listed.
TEST_F(FlxTimerTest, CompleteAllFinishesCountedTimersOnly) {
  int counted = 0, endless = 0;
  auto a = timer(), b = timer();
  a->start(10, counting(counted), 3);
  b->start(10, counting(endless), 0);
  manager->update(5);
  manager->completeAll();
  EXPECT_EQ(counted, 3);
  EXPECT_TRUE(a->finished);
  EXPECT_EQ(endless, 0);
  EXPECT_TRUE(b->active);
  EXPECT_EQ(manager->_timers, (std::vector<Ref<FlxTimer>>{b}));
}

TEST_F(FlxTimerTest, CompleteAllLeavesARestartedTimerRunning) {
  auto t = timer();
  // The callback restarts its own timer, so a completeAll that repeated until the timer was
  // finished would never return.
  t->start(
      1, [](FlxTimer* self) { self->reset(); }, 1);
  manager->completeAll();
  EXPECT_TRUE(t->active);
  EXPECT_FALSE(t->finished);
}

TEST_F(FlxTimerTest, TimersDroppedAtASwitchCanStartAgain) {
  int calls = 0;
  auto kept = timer();
  kept->start(1, counting(calls), 1);
  FlxG::signals->preStateSwitch.dispatch();
  EXPECT_TRUE(manager->_timers.empty());
  // The flag has to be cleared along with the list, or it would claim a membership that no longer
  // exists when the timer starts again.
  EXPECT_FALSE(kept->_inManager);
  EXPECT_FALSE(kept->active);
  kept->start(1, counting(calls), 1);
  manager->update(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(FlxTimerTest, ACancelledTimerIsNotCalledBack) {
  std::vector<std::string> calls;
  auto first = timer(), second = timer();
  first->start(1, [&](FlxTimer*) {
    calls.push_back("first");
    second->cancel();
  });
  second->start(1, [&](FlxTimer*) { calls.push_back("second"); });
  // Both timers are due in this step, so the manager must notice the cancellation after the first
  // callback and before making the second.
  manager->update(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(manager->_timers.empty());
}

TEST_F(FlxTimerTest, CallbacksRunAfterEveryTimerAdvanced) {
  std::vector<std::string> calls;
  auto a = timer(), b = timer(), late = timer();
  a->start(1, [&](FlxTimer*) {
    // Reads 1 although b started later: all loop counts advance first, and callbacks follow in the
    // order started.
    calls.push_back("a, b at " + std::to_string(b->get_elapsedLoops()));
    late->start(0.5, [&](FlxTimer*) { calls.push_back("late"); });
  });
  b->start(
      1,
      [&](FlxTimer* self) {
        calls.push_back("b");
        self->cancel();  // cancelling itself inside its callback
      },
      0);
  manager->update(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a, b at 1", "b"}));
  // An endless timer cannot run out, so it is cancel that marks it finished.
  EXPECT_TRUE(b->finished);
  manager->update(0.5);
  EXPECT_EQ(calls.back(), "late");  // started from a callback: advances from the next step
}

TEST_F(FlxTimerTest, DestroyedTimerStaysListedWithoutCallback) {
  int calls = 0;
  auto t = timer();
  // With two loops, the one-second update cannot finish the timer and so take it off the list.
  t->start(1, counting(calls), 2);
  t->destroy();
  manager->update(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(manager->_timers.size(), 1u);
}

TEST_F(FlxTimerTest, ANewTimerJoinsTheGlobalManager) {
  Ref<FlxTimerManager> saved = FlxTimer::globalManager;
  FlxTimer::globalManager = manager;
  auto t = make<FlxTimer>();
  t->start(1);
  EXPECT_EQ(manager->_timers, (std::vector<Ref<FlxTimer>>{t}));
  // The global manager outlives the test, so the previous one is put back; the expectation above
  // does not return early on failure.
  FlxTimer::globalManager = saved;
}

// Timers leave the manager in every order: finishing on their own in an
// order unlike the order they were started in, cancelled from outside, or
// cancelled by another timer's callback in the same step. Every timer left
// must still run, each once, and the manager must know each one's place
// (a removal that has to search the list makes a burst of n endings cost
// n squared).
TEST_F(FlxTimerTest, TimersLeaveInEveryOrderAndTheRestRunOn) {
  struct Case {
    const char* what;
    // The step (1-based) at which timer i ends, or 0 for one cancelled from outside at step 1.
    std::vector<int> endsAt;
  };
  const Case cases[] = {
      {"in the order started", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"newest first", {8, 7, 6, 5, 4, 3, 2, 1}},
      {"many at once", {2, 2, 2, 1, 2, 2, 1, 2}},
      {"cancelled between", {3, 0, 1, 0, 2, 0, 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Ref<FlxTimer>> timers;
    std::vector<int> calls(c.endsAt.size(), 0);
    for (size_t i = 0; i < c.endsAt.size(); ++i) {
      timers.push_back(timer());
      // A timer to be cancelled gets 100 steps, far beyond the 8 that are run, so it cannot end by
      // itself.
      const int steps = c.endsAt[i] ? c.endsAt[i] : 100;
      timers.back()->start(steps, [&calls, i](FlxTimer*) { calls[i]++; }, 1);
    }
    for (size_t i = 0; i < timers.size(); ++i)
      if (c.endsAt[i] == 0) timers[i]->cancel();
    for (int step = 1; step <= 8; ++step) {
      manager->update(1);
      for (size_t i = 0; i < timers.size(); ++i) {
        // For an end at step 3 this is false at steps 1 and 2 and true from 3 on, so a second call
        // at a later step would also fail.
        const bool ended = c.endsAt[i] != 0 && c.endsAt[i] <= step;
        EXPECT_EQ(calls[i], ended ? 1 : 0) << "timer " << i << " after step " << step;
        const bool listed = std::find(manager->_timers.begin(), manager->_timers.end(), timers[i]) !=
                            manager->_timers.end();
        EXPECT_EQ(listed, c.endsAt[i] != 0 && !ended) << "timer " << i << " after step " << step;
      }
      // Each listed timer's _slot must equal its index, so any removal that moves another timer
      // has to update that timer's _slot too.
      for (size_t slot = 0; slot < manager->_timers.size(); ++slot)
        ASSERT_EQ(manager->_timers[slot]->_slot, slot) << "the manager lost a timer's place after step " << step;
    }
    EXPECT_TRUE(manager->_timers.empty());
  }
}
