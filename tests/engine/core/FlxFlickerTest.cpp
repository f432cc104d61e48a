/*
 * Drives blinks of a counting object by stepping a private timer manager by hand, one sixtieth of
 * a second at a time. Each blink runs on a timer of that manager: every period toggles the
 * visibility, and the end sets the final visibility and then reports completion. The running
 * blinks are kept in a static table by object, so the fixture has to stop what a test leaves
 * running. The expected step counts follow from the interval divided by the step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FlxFlicker.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using flixel::FlxObject;
using flixel::effects::FlxFlicker;
using flixel::util::FlxTimer;
using flixel::util::FlxTimerManager;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

namespace {

constexpr double kStep = 1.0 / 60;

// An object that counts the changes of its `visible` flag.
class Blinker : public FlxObject {
 public:
  // Counts real changes only, so setting the value the object already has adds nothing. The
  // comparison must come before the base call overwrites the flag.
  bool set_visible(bool value) override {
    if (value != visible) toggles++;
    return FlxObject::set_visible(value);
  }
  int toggles = 0;
};

struct FlxFlickerTest : ::testing::Test {
  // The globals are swapped for fresh ones, so no timer from elsewhere runs during a test and the
  // list of timers starts empty.
  void SetUp() override {
    savedSignals = FlxG::signals;
    savedManager = FlxTimer::globalManager;
    FlxG::signals = make<flixel::system::frontEnds::SignalFrontEnd>();
    manager = make<FlxTimerManager>();
    FlxTimer::globalManager = manager;
    FlxG::elapsed = kStep;
    object = make<Blinker>();
  }
  void TearDown() override {
    // Ends a blink that the test left running. The table must then be empty, which also catches a
    // blink still bound to an earlier object in tests that replace it.
    FlxFlicker::stopFlickering(object.get());
    EXPECT_TRUE(FlxFlicker::_boundObjects.empty());
    manager->destroy();
    FlxTimer::globalManager = savedManager;
    FlxG::signals = savedSignals;
    FlxG::elapsed = 0;
  }
  // Steps until the blink is over (at most `limit` steps); the steps taken.
  int runUntilDone(int limit = 600) {
    int steps = 0;
    // The limit matters for a blink that never ends by itself; without it a failure would hang the
    // run.
    while (FlxFlicker::isFlickering(object.get()) && steps < limit) {
      manager->update(kStep);
      steps++;
    }
    return steps;
  }
  // Steps until the first toggle has hidden the object.
  void runUntilHidden() {
    // ASSERT returns from the enclosing function, which gtest allows only in one that returns
    // void, so this helper reports nothing back.
    for (int i = 0; i < 600 && object->get_visible(); ++i) manager->update(kStep);
    ASSERT_FALSE(object->get_visible());
  }

  Ref<flixel::system::frontEnds::SignalFrontEnd> savedSignals;
  Ref<FlxTimerManager> savedManager;
  Ref<FlxTimerManager> manager;
  Ref<Blinker> object;
};

}  // namespace

TEST_F(FlxFlickerTest, TogglesAndEnds) {
  struct Case {
    const char* name;
    double duration;
    double interval;
    bool endVisibility;
    int toggles;  // counted changes of `visible`, the final one included
    int steps;    // steps of 1/60 s until the blink is over
    bool visibleAfter;
  };
  // The number of toggles is the duration divided by the interval, rounded down but at least one.
  // 1.1 / 0.15 gives 7 periods of 9 steps, so 63 steps; 7 toggles leave the object hidden and
  // showing it at the end makes 8. For 0.03 and 0.04 one period of 2.4 steps ends in step 3, with
  // one toggle and the final change.
  const Case cases[] = {
      // 25 toggles leave it invisible; the end shows it again.
      {"defaults", 1, 0.04, true, 26, 60, true},
      // 10 toggles leave it visible; the end hides it.
      {"ends invisible", 1, 0.1, false, 11, 60, false},
      {"interval not dividing the duration", 1.1, 0.15, true, 8, 63, true},
      {"shorter than one interval", 0.03, 0.04, true, 2, 3, true},
  };
  for (const Case& c : cases) {
    // A new object for each case starts its count of changes at zero.
    object = make<Blinker>();
    int completions = 0;
    FlxFlicker::flicker(object.get(), c.duration, c.interval, c.endVisibility, true,
                        Callable::from([&](FlxFlicker*) { completions++; }));
    EXPECT_TRUE(FlxFlicker::isFlickering(object.get())) << c.name;
    EXPECT_TRUE(object->get_visible()) << c.name << ": unchanged at the start";
    int steps = runUntilDone();
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_EQ(object->toggles, c.toggles) << c.name;
    EXPECT_EQ(object->get_visible(), c.visibleAfter) << c.name;
    EXPECT_EQ(completions, 1) << c.name;
    EXPECT_FALSE(FlxFlicker::isFlickering(object.get())) << c.name;
  }
}

TEST_F(FlxFlickerTest, ProgressCallbackRunsOnEveryToggleBeforeTheEnd) {
  std::vector<bool> seen;
  FlxFlicker::flicker(object.get(), 1, 0.1, true, true, nullptr,
                      Callable::from([&](FlxFlicker* f) { seen.push_back(f->object->get_visible()); }));
  runUntilDone();
  // 1 / 0.1 gives ten toggles. Each call sees the visibility after its toggle, so the first one
  // finds the object hidden.
  ASSERT_EQ(seen.size(), 10u);
  // The last toggle left it visible; the final visibility came after the callback.
  EXPECT_TRUE(seen.back());
  EXPECT_FALSE(seen.front());
}

TEST_F(FlxFlickerTest, SecondCallWithoutRestartReturnsTheRunningFlicker) {
  int firstCompletions = 0;
  Ref<FlxFlicker> first =
      FlxFlicker::flicker(object.get(), 1, 0.1, false, true, Callable::from([&](FlxFlicker*) { firstCompletions++; }));
  // Six steps are 0.1 s, so the first blink is under way when the second call comes.
  for (int i = 0; i < 6; ++i) manager->update(kStep);
  // With restart off, the new duration, interval and end visibility are all ignored in favour of
  // the running blink.
  Ref<FlxFlicker> second = FlxFlicker::flicker(object.get(), 5, 0.5, true, false);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->duration, 1);
  EXPECT_EQ(first->interval, 0.1);
  EXPECT_FALSE(first->endVisibility);
  runUntilDone();
  EXPECT_EQ(firstCompletions, 1);
  EXPECT_FALSE(object->get_visible());
}

TEST_F(FlxFlickerTest, RestartShowsTheObjectAndDropsTheFirstCallback) {
  int firstCompletions = 0, secondCompletions = 0;
  FlxFlicker::flicker(object.get(), 1, 0.1, false, true, Callable::from([&](FlxFlicker*) { firstCompletions++; }));
  runUntilHidden();
  // 0.3 / 0.07 leaves 4 whole periods, which is 16.8 steps, so the blink is over in step 17.
  FlxFlicker::flicker(object.get(), 0.3, 0.07, false, true, Callable::from([&](FlxFlicker*) { secondCompletions++; }));
  // The old blink was set to end hidden, yet the restart stops it and shows the object, so the new
  // one starts from a visible state.
  EXPECT_TRUE(object->get_visible());
  // Four periods of 4.2 steps.
  EXPECT_EQ(runUntilDone(), 17);
  EXPECT_EQ(firstCompletions, 0);
  EXPECT_EQ(secondCompletions, 1);
}

TEST_F(FlxFlickerTest, StopLeavesTheObjectVisibleWithoutCallback) {
  int completions = 0;
  FlxFlicker::flicker(object.get(), 1, 0.1, false, true, Callable::from([&](FlxFlicker*) { completions++; }));
  runUntilHidden();
  FlxFlicker::stopFlickering(object.get());
  EXPECT_TRUE(object->get_visible());
  EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
  // Taken after the stop, because showing the object again is itself a change. The 120 steps are
  // two seconds, longer than the blink would have lasted.
  int toggles = object->toggles;
  for (int i = 0; i < 120; ++i) manager->update(kStep);
  EXPECT_EQ(object->toggles, toggles);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(manager->_timers.empty());
}

TEST_F(FlxFlickerTest, ZeroDurationBlinksUntilStopped) {
  int completions = 0;
  FlxFlicker::flicker(object.get(), 0, 0.07, false, true, Callable::from([&](FlxFlicker*) { completions++; }));
  for (int i = 0; i < 600; ++i) manager->update(kStep);
  EXPECT_TRUE(FlxFlicker::isFlickering(object.get()));
  // 600 steps divided by 4.2 steps per toggle is 142.8, so 142 whole periods have passed.
  EXPECT_EQ(object->toggles, 142);
  FlxFlicker::stopFlickering(object.get());
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(object->get_visible());
}

TEST_F(FlxFlickerTest, NonPositiveIntervalTogglesEveryStep) {
  struct Case {
    const char* name;
    double elapsed;
  };
  // With no elapsed time yet, one step at the update rate is used.
  const Case cases[] = {{"current step", kStep}, {"no step yet", 0}};
  for (const Case& c : cases) {
    object = make<Blinker>();
    FlxG::elapsed = c.elapsed;
    for (double interval : {0.0, -1.0}) {
      Ref<FlxFlicker> f = FlxFlicker::flicker(object.get(), 0, interval);
      // A timer with an interval of zero or less could not pace the toggles, so the stored
      // interval must have been replaced by a positive one.
      EXPECT_GT(f->interval, 0) << c.name;
      int before = object->toggles;
      for (int i = 0; i < 5; ++i) manager->update(kStep);
      // Four of five steps are enough, which allows for one step lost to rounding when interval
      // and step are about equal.
      EXPECT_GE(object->toggles - before, 4) << c.name << " interval " << interval;
      FlxFlicker::stopFlickering(object.get());
    }
  }
}

TEST_F(FlxFlickerTest, CallbacksMayStopOrRestartTheirOwnBlink) {
  // Restarted from the completion callback: the new blink keeps running, and
  // the first one's end does not touch it.
  int firstEnds = 0, secondEnds = 0;
  Callable second = Callable::from([&](FlxFlicker*) { secondEnds++; });
  // Runs inside the end of the first blink and starts another on the same object. If that end
  // still cleaned up the object's entry afterwards, it would remove the new blink.
  Callable restart = Callable::from([&](FlxFlicker* f) {
    firstEnds++;
    FlxFlicker::flicker(f->object.get(), 0.15, 0.07, false, true, second);
  });
  // Two periods of 4.2 steps each.
  FlxFlicker::flicker(object.get(), 0.15, 0.07, true, true, restart);
  // 0.15 / 0.07 leaves two periods, or 8.4 steps, so the ninth step ends the first blink and
  // starts the second. The second has the same length and needs nine steps of its own.
  for (int i = 0; i < 9; ++i) manager->update(kStep);
  EXPECT_EQ(firstEnds, 1);
  EXPECT_TRUE(FlxFlicker::isFlickering(object.get()));
  EXPECT_TRUE(object->get_visible()) << "shown when the restart stopped the first blink";
  EXPECT_EQ(runUntilDone(), 9);
  EXPECT_EQ(secondEnds, 1);
  EXPECT_FALSE(object->get_visible());

  // Stopped from the progress callback: nothing touches the object afterwards.
  object = make<Blinker>();
  FlxFlicker::flicker(object.get(), 1, 0.1, false, true, nullptr,
                      Callable::from([](FlxFlicker* f) { FlxFlicker::stopFlickering(f->object.get()); }));
  for (int i = 0; i < 60; ++i) manager->update(kStep);
  EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
  EXPECT_TRUE(object->get_visible());
  // One change when the first toggle hides the object and one when the stop shows it. The end
  // visibility of false must not be applied later.
  EXPECT_EQ(object->toggles, 2);
}

TEST_F(FlxFlickerTest, FlickersArePooled) {
  Ref<FlxFlicker> first = FlxFlicker::flicker(object.get(), 0.1, 0.1);
  runUntilDone();
  // A finished blink lets go of its object and timer before it is reused. A reference kept past
  // the end, such as this one, may therefore later describe another blink.
  EXPECT_EQ(first->object, nullptr);
  EXPECT_EQ(first->timer, nullptr);
  Ref<FlxFlicker> second = FlxFlicker::flicker(object.get(), 0.1, 0.1);
  EXPECT_EQ(second, first);
}

TEST_F(FlxFlickerTest, ClearedTimerEndsTheBlink) {
  FlxFlicker::flicker(object.get(), 1, 0.1, false);
  runUntilHidden();
  // What a state switch does to the timers.
  manager->clear();
  // Clearing the manager does not tell the blink that its timer is gone, so a blink without a live
  // timer must count as over, and the object must not stay hidden.
  EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
  EXPECT_TRUE(object->get_visible());
  // Not returned as a running blink: a new one starts.
  Ref<FlxFlicker> again = FlxFlicker::flicker(object.get(), 0.15, 0.07, true, false);
  EXPECT_EQ(again->duration, 0.15);
  EXPECT_EQ(runUntilDone(), 9);
}

TEST_F(FlxFlickerTest, NullObjectDoesNothing) {
  // Without an object there is nothing to bind, so null comes back and no timer is started.
  EXPECT_EQ(FlxFlicker::flicker(nullptr), nullptr);
  EXPECT_FALSE(FlxFlicker::isFlickering(nullptr));
  FlxFlicker::stopFlickering(nullptr);
  EXPECT_TRUE(manager->_timers.empty());
}

TEST_F(FlxFlickerTest, ReachableByName) {
  const auto* cls = platform::rt::Reflection::resolveClass("flixel.effects.FlxFlicker");
  ASSERT_NE(cls, nullptr);
  // Only the object is passed, so the call by name has to fill in the other defaults. The interval
  // of 0.04 below is one of them.
  platform::rt::Value args[] = {platform::rt::Value(object.get())};
  Callable flicker = platform::rt::Reflection::getStatic(*cls, "flicker").asCallable();
  Ref<FlxFlicker> f = flicker.call(args).as<FlxFlicker>();
  ASSERT_NE(f, nullptr);
  EXPECT_DOUBLE_EQ(platform::rt::Reflection::getField(*f, "interval").asFloat(), 0.04);
  EXPECT_TRUE(platform::rt::Reflection::getStatic(*cls, "isFlickering").asCallable().call(args).asBool());
  EXPECT_NE(platform::rt::Reflection::resolveClass("FlxPool_flixel_effects_FlxFlicker"), nullptr);
}
