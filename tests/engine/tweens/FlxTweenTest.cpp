// The tween clock, types, delays and chains, and the manager's list rules.

#include "engine/tweens/FlxTween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"
#include "tests/engine/tweens/TweenTestSupport.h"

namespace {

using flixel::FlxSprite;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using flixel::tweens::misc::NumTween;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;
using Log = std::vector<std::string>;
using tweentest::TraceCapture;

// Exercises tweens through the fixture's own manager, which moves only when a test calls update,
// so every time in these tests is exact and chosen by hand. Most tests make tweens with callbacks
// that append to a log, step the manager, and compare the log with the expected order of start,
// update and complete. The others look at the manager's list itself: who is in it, in which slot,
// and who has been dropped. A finished or cancelled tween stays readable because the test still
// holds a reference to it.
struct FlxTweenTest : tweentest::TweenFixture {
  // Runs from 0 to 1, so without an ease the value is simply the elapsed share of the duration.
  Ref<NumTween> num(double duration, Ref<Record> options = nullptr) { return manager->num(0, 1, duration, options); }
};

TEST_F(FlxTweenTest, TypeValuesAndOptionRecord) {
  struct Case {
    int32_t given;
    int32_t stored;
    bool backward;
  };
  // A type of 0 becomes ONESHOT, and BACKWARD alone gains PERSIST, so a direction flag never
  // stands without a run mode. The last two rows already name a run mode and keep their bits: 24
  // and 6 are the plain sums of the flags given.
  const Case cases[] = {{0, FlxTween::ONESHOT, false},
                        {FlxTween::BACKWARD, FlxTween::PERSIST | FlxTween::BACKWARD, true},
                        {FlxTween::ONESHOT | FlxTween::BACKWARD, 24, true},
                        {FlxTween::LOOPING | FlxTween::PINGPONG, 6, false}};
  for (const Case& c : cases) {
    auto tween = num(1, Record::of({{"type", c.given}}));
    EXPECT_EQ(tween->get_type(), c.stored) << c.given;
    EXPECT_EQ(tween->backward, c.backward) << c.given;
  }
  // A record without a type (or a null one) gets ONESHOT written into it.
  for (auto options : {Record::of({}), Record::of({{"type", Value()}})}) {
    num(1, options);
    // The caller's own record is changed, so a record reused for a second tween carries the type
    // along.
    EXPECT_EQ(options->get("type").asInt(), FlxTween::ONESHOT);
  }
  // Negative delays act as their absolute values.
  auto delayed = num(1, Record::of({{"startDelay", -0.5}, {"loopDelay", -2.0}}));
  EXPECT_DOUBLE_EQ(delayed->get_startDelay(), 0.5);
  EXPECT_DOUBLE_EQ(delayed->get_loopDelay(), 2.0);
}

TEST_F(FlxTweenTest, ClockAroundTheDelayAndTheEnd) {
  Log log;
  auto options = loggedOptions(log);
  options->set("startDelay", 0.5);
  auto tween = num(1, options);
  // The delay must be exceeded, not just reached. The waiting tween still reports an update, but
  // its scale stays 0.
  manager->update(0.5);
  EXPECT_EQ(tween->scale, 0);
  EXPECT_EQ(log, (Log{"update"})) << "exactly at the delay nothing starts";
  manager->update(0.25);
  // 0.5 + 0.25 - 0.5 of delay leaves 0.25 of a duration of 1.
  EXPECT_DOUBLE_EQ(tween->scale, 0.25);
  EXPECT_EQ(log, (Log{"update", "start", "update"}));

  // One update from before the delay past the end: started and finished at
  // once, no update callback; completion follows in the same manager step.
  Log jump;
  auto options2 = loggedOptions(jump);
  options2->set("startDelay", 0.5);
  auto skipped = num(1, options2);
  // Delay and duration end at 1.5, so a step of 5 crosses both at once.
  manager->update(5);
  EXPECT_EQ(jump, (Log{"start", "complete"}));
  EXPECT_EQ(skipped->scale, 1);
  // A cleared manager reference is how these tests recognise a destroyed tween.
  EXPECT_EQ(skipped->manager.get(), nullptr) << "a finished one-shot leaves and is destroyed";
}

TEST_F(FlxTweenTest, ScaleIsExactAtTheEndWhateverTheEase) {
  struct Case {
    int32_t type;
    double endScale;
  };
  for (Case c : {Case{FlxTween::PERSIST, 1.0}, Case{FlxTween::PERSIST | FlxTween::BACKWARD, 0.0}}) {
    auto tween = num(1, Record::of({{"type", c.type}, {"ease", FlxEase::byName("backOut")}}));
    manager->update(0.5);
    // backOut gives 1.0876975 at the midpoint, which is 0.5876975 away from 0.5. Taking the
    // absolute distance lets one check serve both the forward and the backward case.
    EXPECT_GT(std::abs(tween->scale - 0.5), 0.3) << "eased midway";
    // The total of 1.25 overshoots the duration, yet the scale must land on the end exactly,
    // without a trace of the ease.
    manager->update(0.75);
    EXPECT_EQ(tween->scale, c.endScale);
    EXPECT_TRUE(tween->finished);
    EXPECT_FALSE(tween->get_active()) << "a persistent tween stops and stays listed";
    EXPECT_EQ(manager->_tweens.size(), 1u);
    // A persistent tween would otherwise still be listed in the next round and break its size
    // check of 1.
    manager->remove(tween);
  }
}

TEST_F(FlxTweenTest, PingPongAndLoopRuns) {
  // Forward, back, forward: the value after each half-run.
  auto pingpong = manager->num(0, 10, 1, Record::of({{"type", FlxTween::PINGPONG}}));
  std::vector<double> midway;
  for (int run = 0; run < 3; ++run) {
    // Steps of 0.5 add up without rounding, so each second update falls exactly on the end of a
    // half-run.
    manager->update(0.5);
    midway.push_back(pingpong->value);
    manager->update(0.5);
  }
  EXPECT_EQ(midway, (std::vector<double>{5, 5, 5}));
  // Each half-run counts as one execution, so there and back makes two.
  EXPECT_EQ(pingpong->executions, 3);
  EXPECT_TRUE(pingpong->backward) << "three ends reversed it three times";

  // A loop waits its loop delay before every later run, the first run its start delay.
  Log log;
  auto options = loggedOptions(log, FlxTween::LOOPING);
  options->set("loopDelay", 0.5);
  auto looping = num(1, options);
  // With no start delay the first run finishes within this one step.
  manager->update(1);
  EXPECT_EQ(looping->executions, 1);
  // Drops the entries of the first run, so what follows shows the second run alone.
  log.clear();
  manager->update(0.4);
  EXPECT_TRUE(log.empty()) << "inside the loop delay";
  // 0.4 + 0.35 = 0.75 passes the delay of 0.5 and lands 0.25 into the second run.
  manager->update(0.35);
  EXPECT_EQ(log, (Log{"start", "update"})) << "every run starts again";
}

TEST_F(FlxTweenTest, ChainsCancelAndCancelChain) {
  Log log;
  auto first = num(1);
  auto second = num(1, Record::of({{"onStart", logging(log, "second")}}));
  auto third = num(1, Record::of({{"onStart", logging(log, "third")}}));
  // The calls can be strung together, and third waits until second is done, not beside it.
  first->then(second)->then(third);
  EXPECT_EQ(manager->_tweens.size(), 1u) << "queued tweens leave the list until their turn";
  EXPECT_FALSE(second->get_active());

  first->cancel();
  EXPECT_TRUE(second->get_active()) << "cancel starts the first queued tween";
  // A step of 1.5 outlasts a duration of 1, so two updates are enough for both queued tweens to
  // have their turn.
  manager->update(1.5);
  manager->update(1.5);
  EXPECT_EQ(log, (Log{"second", "third"})) << "the rest of the chain travelled with it";

  Log none;
  auto a = num(1);
  auto b = num(1, Record::of({{"onStart", logging(none, "b")}}));
  a->then(b);
  // Unlike cancel, this gives the queued tween no turn, so b never starts even though the step
  // below is longer than its duration.
  a->cancelChain();
  manager->update(2);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(FlxTweenTest, ManagerListRules) {
  // Removal swaps the last tween into the freed slot.
  auto t0 = num(1), t1 = num(1), t2 = num(1);
  manager->remove(t0);
  // From t0, t1, t2 the removal of t0 leaves t2, t1: the order is not kept, and code that walks
  // the list must not count on it.
  EXPECT_EQ(manager->_tweens, (std::vector<Ref<FlxTween>>{t2, t1}));
  EXPECT_EQ(t0->manager.get(), nullptr) << "destroyed by default";
  manager->clear();

  // A tween made by a callback joins the list and runs in the same step.
  Ref<NumTween> spawned;
  manager->num(0, 1, 1, Record::of({{"onStart", Callable::from([&](FlxTween*) {
                                        if (!spawned) spawned = manager->num(0, 10, 1);
                                      })}}));
  // The new tween is given the whole step as well: half of its duration of 1 takes it from 0 to 5.
  manager->update(0.5);
  ASSERT_TRUE(spawned);
  EXPECT_DOUBLE_EQ(spawned->value, 5);

  // A state switch destroys every tween without completing it.
  Log log;
  auto pending = num(1, loggedOptions(log));
  log.clear();
  // Reaches only this test's manager, because the fixture installed a new signal hub before
  // creating it.
  flixel::FlxG::signals->preStateSwitch.dispatch();
  EXPECT_TRUE(manager->_tweens.empty());
  // The callback is released too, so the update below has nothing left to call.
  EXPECT_FALSE(pending->onComplete);
  manager->update(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(FlxTweenTest, TweensOfAnObject) {
  auto sprite = make<FlxSprite>(0, 0);
  Log log;
  auto options = loggedOptions(log);
  auto moving = manager->tween(sprite, Record::of({{"x", 100}}), 2, options);
  auto scaling = manager->tween(sprite, Record::of({{"scale.x", 3}}), 2);
  auto counting = num(2);
  // A quarter of the way, so the tween of x is running and still far from 100 when it is completed
  // below.
  manager->update(0.5);
  log.clear();

  // Writes the end value right away but leaves the tween listed; the callback is left to the
  // manager's next step.
  manager->completeTweensOf(sprite, {"x"});
  EXPECT_EQ(sprite->x, 100) << "completed at once";
  EXPECT_TRUE(log.empty()) << "its completion waits for the next update";
  // Tiny compared with the 2 seconds of the tween, so only the forced completion can explain the
  // callback.
  manager->update(0.01);
  EXPECT_EQ(log, (Log{"complete"}));

  // A path reaches the field of a held object, not the sprite's own field.
  manager->cancelTweensOf(sprite, {"scale.x"});
  EXPECT_EQ(scaling->manager.get(), nullptr);
  // With no field names, every tween of this sprite goes, whatever it moves.
  manager->cancelTweensOf(sprite);
  EXPECT_EQ(manager->_tweens, (std::vector<Ref<FlxTween>>{counting})) << "number tweens belong to no object";

  // Written out by hand because the exact message matters. FAIL returns from the test and does not
  // throw, so it cannot end up in the catch below.
  try {
    manager->cancelTweensOf(Value());
    FAIL() << "a null object must throw";
  } catch (const platform::rt::Error& e) {
    EXPECT_STREQ(e.what(), "Cannot cancel tween variables of an object that is null.");
  }
}

TEST_F(FlxTweenTest, FailingTweenIsReportedAndDroppedAlone) {
  // Has to be in place before the update that reports the failures; the former sink returns when
  // the test ends.
  TraceCapture trace;
  auto sprite = make<FlxSprite>(0, 0);
  auto before = manager->tween(sprite, Record::of({{"x", 10}}), 1);
  // Creation succeeds with a missing field. The field is only looked up when the tween starts, so
  // the failure belongs to the update below.
  auto broken = manager->tween(sprite, Record::of({{"noSuchField", 1}}), 1);
  auto notNumeric = manager->tween(Record::of({{"name", "text"}}), Record::of({{"name", 1}}), 1);
  auto after = manager->tween(sprite, Record::of({{"y", 10}}), 1);
  manager->update(0.5);
  // The two lines follow the order in which the tweens were made.
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"The object does not have the property \"noSuchField\"",
                                                     "The property \"name\" is not numeric."}));
  EXPECT_EQ(sprite->x, 5);
  EXPECT_EQ(sprite->y, 5) << "the tweens after the failing ones still ran";
  // Only the two failing tweens were dropped; the two good ones are halfway through and stay.
  EXPECT_EQ(manager->_tweens.size(), 2u);
  manager->update(0.5);
  EXPECT_EQ(trace.lines().size(), 2u) << "reported once";
}

TEST_F(FlxTweenTest, ZeroDurationCompletesAndKeepsTheChainGoing) {
  Log log;
  auto instant = manager->num(0, 7, 0, loggedOptions(log));
  auto next = num(1, Record::of({{"onStart", logging(log, "next")}}));
  // Puts a pause of no length between the two, so the chain has to pass two tweens in a row that
  // end as soon as they run.
  instant->wait(0)->then(next);
  manager->update(1.0 / 60);
  EXPECT_EQ(instant->value, 7) << "its end value at its first update";
  // Start and completion come in the same step, with no update between them.
  EXPECT_EQ(log, (Log{"start", "complete"}));
  manager->update(1.0 / 60);  // the zero pause
  manager->update(1.0 / 60);
  // Only the last entry is checked, which is enough because next logs nothing but its start.
  EXPECT_EQ(log.back(), "next");
}

TEST_F(FlxTweenTest, LoopingPingPongActsAsPingPong) {
  int completions = 0;
  auto tween = manager->num(0, 10, 1,
                            Record::of({{"type", FlxTween::LOOPING | FlxTween::PINGPONG},
                                        {"onComplete", Callable::from([&](FlxTween*) { completions++; })}}));
  // Ends the forward run exactly and gives the one completion expected here.
  manager->update(1);
  for (int i = 0; i < 5; ++i) manager->update(0.1);
  EXPECT_EQ(completions, 1) << "not completed again on every update";
  // Five steps of 0.1 bring it half of the way back from 10. They do not add up exactly in binary,
  // hence the tolerance.
  EXPECT_NEAR(tween->value, 5, 1e-9) << "running back";
}

TEST_F(FlxTweenTest, StaticShortcutsAndNames) {
  // The static form uses the global manager, which the fixture has pointed at this test's own.
  auto tween = FlxTween::num(0, 4, 2);
  EXPECT_EQ(manager->_tweens.size(), 1u);
  EXPECT_EQ(tween->manager.get(), manager.get());
  auto cls = platform::rt::Reflection::resolveClass("flixel.tweens.FlxTween");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(platform::rt::Reflection::getStatic(*cls, "PINGPONG").asInt(), 4);
  Value args[] = {Value(tween)};
  // Goes through the method's registered name, with its arguments packed as runtime values, and
  // must hand back the same tween, not a copy.
  Value made = platform::rt::Reflection::callMethod(*manager, "add_flixel_tweens_misc_NumTween", args);
  EXPECT_EQ(made.asObject().get(), tween.get());
  EXPECT_EQ(manager->_tweens.size(), 2u) << "adding a listed tween lists it twice";
}

}  // namespace

namespace {

// Tweens leave the manager in every order: ending on their own in an order
// unlike the order they were made in, or cancelled from outside. Every tween
// left runs on, and the manager knows each one's place (a removal that has
// to search the list makes a burst of n endings cost n squared).
TEST_F(FlxTweenTest, TweensLeaveInEveryOrderAndTheRestRunOn) {
  struct Case {
    const char* what;
    // The step (1-based) at which tween i ends, or 0 for one cancelled before the first step.
    std::vector<int> endsAt;
  };
  const Case cases[] = {
      {"in the order made", {1, 2, 3, 4, 5, 6}},
      {"newest first", {6, 5, 4, 3, 2, 1}},
      {"many at once", {2, 1, 2, 2, 1, 2}},
      {"cancelled between", {0, 3, 0, 1, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Ref<NumTween>> tweens;
    std::vector<int> completions(c.endsAt.size(), 0);
    for (size_t i = 0; i < c.endsAt.size(); ++i) {
      // Durations end half a step early, so rounding cannot move an ending into a neighbouring
      // step: an entry of 3 lasts 2.5, still runs after step 2 and is over at step 3. The 100
      // given to a tween marked for cancelling outlasts all six steps.
      const double duration = c.endsAt[i] ? c.endsAt[i] - 0.5 : 100;
      // The index is captured by value, since the loop variable is gone when the callback runs.
      // The counters are captured by reference and never resized.
      tweens.push_back(num(duration, Record::of({{"onComplete", Callable::from([&completions, i](FlxTween*) {
                                                    completions[i]++;
                                                  })}})));
    }
    // Cancelling only after all have been made puts the gaps into a full list. In the last case
    // tweens 0, 2 and 4 go, leaving 1, 3 and 5 to run.
    for (size_t i = 0; i < tweens.size(); ++i)
      if (c.endsAt[i] == 0) tweens[i]->cancel();
    // Six steps cover the largest entry in the table, so the list must be empty afterwards.
    for (int step = 1; step <= 6; ++step) {
      manager->update(1);
      for (size_t i = 0; i < tweens.size(); ++i) {
        const bool ended = c.endsAt[i] != 0 && c.endsAt[i] <= step;
        // A cancelled tween stays at 0 completions throughout, and an ended one must stay at 1 in
        // later steps.
        EXPECT_EQ(completions[i], ended ? 1 : 0) << "tween " << i << " after step " << step;
        const bool listed = std::find(manager->_tweens.begin(), manager->_tweens.end(), tweens[i]) !=
                            manager->_tweens.end();
        EXPECT_EQ(listed, c.endsAt[i] != 0 && !ended) << "tween " << i << " after step " << step;
      }
      // Each tween stores its own index in the list. Because removal moves the last tween into the
      // gap, that tween's stored index has to change with it; a stale one would make its later
      // removal hit the wrong slot.
      for (size_t slot = 0; slot < manager->_tweens.size(); ++slot)
        ASSERT_EQ(manager->_tweens[slot]->_slot, slot) << "the manager lost a tween's place after step " << step;
    }
    EXPECT_TRUE(manager->_tweens.empty());
  }
}

}  // namespace
