// Script tweens and timers on the stepped clock (20 ms a frame): a tag
// that replaces its tween, colour tweens, receptor tweens,
// timer loops with their events, pausing, completions that outlive song
// play, and the requests refused at the call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "LuaTestSupport.h"
#include "PlayerSettings.h"
#include "ModchartSprite.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxTimer.h"

using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Runs script calls through a Lua probe and checks their effect from C++ on the sprite named lamp
// and on play's own maps. A test passes Lua source to the probe's run function, which compiles it
// and starts tweens or timers in the running song; stepping game frames then moves the clock. When
// one finishes, the completion callbacks append a line to the probe's events table, which the
// tests read back by count and by index. That table is not cleared within a test, so later steps
// count on from earlier ones.
constexpr const char* kTweenProbe = R"lua(
  events = {}
  function onCreate() luaDebugMode = true end
  function eval(code) return assert(loadstring("return " .. code))() end
  function run(code) assert(loadstring(code))() end
  function onTweenCompleted(tag)
    events[#events + 1] = tag
    if tag == "again" and not startedAgain then
      startedAgain = true
      doTweenX("again", "lamp", 50, 1)
    end
  end
  function onTimerCompleted(tag, loops, left)
    events[#events + 1] = tag .. "," .. loops .. "," .. left
    if tag == "last" and left == 0 then lastStillFiled = getProperty("modchartTimers") end
  end
  function count() return #events end
  function event(i) return events[i] end
)lua";

class GroovakLuaTweensTest : public luatest::LuaTest {
 protected:
  // The controls are loaded before play starts, and the probe and the lamp come after it because
  // both are attached to the running song.
  void SetUp() override {
    luatest::LuaTest::SetUp();
    // Players of their own, with the earlier ones back afterwards.
    savedPlayers[0] = PlayerSettings::player1;
    savedPlayers[1] = PlayerSettings::player2;
    savedCount = PlayerSettings::numPlayers;
    PlayerSettings::reset();
    PlayerSettings::init();
    ClientPrefs::loadDefaultKeys();
    ClientPrefs::reloadControls();
    startPlay(luatest::chart("scripted", "[90000, 0, 0]"));
    probe = script("t/tweens.lua", kTweenProbe);
    lamp = platform::rt::make<ModchartSprite>(0, 0);
    // Filing the sprite under this name is what lets script code say 'lamp', while the fixture
    // keeps its own reference to read x, y, alpha and colour directly.
    play->modchartSprites->set("lamp", Value(lamp));
  }
  Value eval(const std::string& code) { return probe->call("eval", args({Value(code)})); }
  void run(const std::string& code) { probe->call("run", args({Value(code)})); }
  int32_t count() { return probe->call("count", args()).asInt(); }
  // The index goes straight to a Lua table filled from 1, so event(1) is the first completion and
  // event(count()) the latest.
  std::string event(int32_t i) { return probe->call("event", args({Value(i)})).asString(); }
  bool filed(const PlayState::Map& map, const std::string& tag) { return map->find(tag) != nullptr; }
  // Holds the key for one frame and releases it for another, so a second press of the same key
  // counts as new. Each press therefore costs two frames, 40 ms of the clock.
  void press(int32_t code) {
    game.key(true, code);
    game.frame();
    game.key(false, code);
    game.frame();
  }
  // Gives null when the tag has no entry, which lets a test tell a tween that is gone from one
  // that was replaced.
  Ref<flixel::tweens::FlxTween> tween(const std::string& tag) {
    const Value* v = play->modchartTweens->find(tag);
    return v ? v->as<flixel::tweens::FlxTween>() : nullptr;
  }
  // The player statics outlive a test, so they are put back here, after the base teardown has
  // finished with this test's own players.
  void TearDown() override {
    luatest::LuaTest::TearDown();
    PlayerSettings::player1 = savedPlayers[0];
    PlayerSettings::player2 = savedPlayers[1];
    PlayerSettings::numPlayers = savedCount;
  }
  Ref<PlayerSettings> savedPlayers[2];
  int32_t savedCount = 0;
  Ref<GroovakLua> probe;
  Ref<ModchartSprite> lamp;
};

}  // namespace

TEST_F(GroovakLuaTweensTest, ATagReplacesItsTweenAndCompletesOnce) {
  run("doTweenX('move', 'lamp', 100, 0.2, 'linear')");
  // Keeping this reference holds the first tween in memory, so the later comparison can't be
  // fooled by a new tween at the same address.
  auto first = tween("move");
  ASSERT_TRUE(first);
  // Five frames are 0.1 s of the 0.2 s, so the tween is replaced while it is still under way.
  game.frames(5);
  const double halfway = lamp->x;
  EXPECT_GT(halfway, 0);
  run("doTweenX('move', 'lamp', -40, 0.2)");
  EXPECT_NE(tween("move"), first);
  // Together with the next line this is 21 frames, or 0.42 s. Both tweens would have ended by
  // then, so a single event shows that the first one was really stopped.
  game.frames(1);
  game.frames(20);
  EXPECT_DOUBLE_EQ(lamp->x, -40);
  ASSERT_EQ(count(), 1) << "the replaced tween gave no event";
  EXPECT_EQ(event(1), "move");
  EXPECT_FALSE(filed(play->modchartTweens, "move"));

  // A duration of 0, or none, ends on the next update.
  run("doTweenY('now', 'lamp', 12)");
  game.frames(1);
  EXPECT_DOUBLE_EQ(lamp->y, 12);
  EXPECT_EQ(count(), 2);
  // A one-segment path reaches a field of the base object; a text tag wins over a sprite tag.
  run("doTweenAlpha('fade', 'boyfriend', 0.5, 0)");
  game.frames(1);
  EXPECT_DOUBLE_EQ(play->boyfriend->get_alpha(), 0.5);
}

TEST_F(GroovakLuaTweensTest, ATweenStartedFromItsOwnCompletionStaysCancellable) {
  // The probe's handler answers the first "again" by starting a one-second tween to 50 under the
  // same tag, and startedAgain keeps it from doing so twice. If the finished tween's entry were
  // removed after the handler ran, without checking whose it is, the new tween would lose its
  // entry and cancelTween could not find it.
  run("doTweenX('again', 'lamp', 10, 0)");
  game.frames(1);
  ASSERT_EQ(count(), 1);
  ASSERT_TRUE(filed(play->modchartTweens, "again")) << "the handler's new tween keeps its entry";
  run("cancelTween('again')");
  // 60 frames are 1.2 s, longer than the second tween's one second, so it would have completed
  // here had the cancel missed it.
  game.frames(60);
  EXPECT_EQ(count(), 1) << "cancelled: no second event";
  EXPECT_LT(lamp->x, 50);
}

TEST_F(GroovakLuaTweensTest, ColourTweens) {
  struct Row {
    const char* color;
    uint32_t rgb;
    double alpha;
  };
  // Six digits give an opaque colour, and eight digits after 0x carry alpha first: 0x80 is 128, so
  // alpha ends at 128/255, about 0.502. The word "red" is not looked up as a colour name; it ends
  // as 0x0000FF with alpha 0.
  for (const Row& row : std::vector<Row>{{"FF0000", 0xFF0000u, 1.0}, {"0x80FF0000", 0xFF0000u, 128 / 255.0},
                                         {"red", 0x0000FFu, 0.0}}) {
    // The lamp is shared by all rows, and the first two end on the same rgb, so without this reset
    // the second could pass on what the first left behind.
    lamp->set_color(flixel::util::FlxColor(0xFFFFFFFFu));
    lamp->set_alpha(1);
    run(std::string("doTweenColor('tint', 'lamp', '") + row.color + "', 0.1)");
    game.frames(10);
    // The mask drops the top byte, so only rgb is compared here and alpha is checked on its own
    // below.
    EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(lamp->get_color())) & 0xFFFFFFu, row.rgb) << row.color;
    EXPECT_NEAR(lamp->get_alpha(), row.alpha, 1e-6) << row.color;
  }
  EXPECT_EQ(count(), 3);
  // A target that is no sprite runs and completes, changing nothing.
  const double zoom = play->camHUD->get_zoom();
  run("doTweenColor('odd', 'camHUD', 'FF0000', 0.05)");
  game.frames(5);
  EXPECT_EQ(count(), 4);
  EXPECT_DOUBLE_EQ(play->camHUD->get_zoom(), zoom);
}

TEST_F(GroovakLuaTweensTest, ReceptorTweensWrapTheirIndex) {
  ASSERT_EQ(play->strumLineNotes->members.size(), 8u);
  // With eight receptors, index 9 wraps to 9 % 8 = 1. A negative index does not wrap from the end:
  // -3 lands on 0, not on 5.
  run("noteTweenAngle('n9', 9, 90, 0); noteTweenAlpha('neg', -3, 0.25, 0)");
  game.frames(1);
  EXPECT_DOUBLE_EQ(play->strumLineNotes->members[1]->get_angle(), 90);
  EXPECT_DOUBLE_EQ(play->strumLineNotes->members[0]->get_alpha(), 0.25);
  run("noteTweenDirection('dir', 4, 45, 0)");
  game.frames(1);
  EXPECT_DOUBLE_EQ(play->strumLineNotes->members[4]->direction, 45);
  // No receptors yet: nothing is started, only a script message.
  auto kept = play->strumLineNotes->members;
  // An empty list leaves no length to wrap the index by, so the call has to stop before it picks a
  // receptor. The list is put back at the end of the test for whatever still uses it.
  play->strumLineNotes->members.clear();
  run("noteTweenX('early', 2, 100, 1)");
  EXPECT_FALSE(filed(play->modchartTweens, "early"));
  EXPECT_GE(gametest::countTraces("The receptors are not built yet: the tween early is not started"), 1);
  play->strumLineNotes->members = kept;
}

TEST_F(GroovakLuaTweensTest, RequestsTheTweenManagerCouldNotRunAreRefusedAtTheCall) {
  // Three different reasons to refuse: the object lacks the field, the target value is not a
  // number, and the object can't be found. The first two checks also make sure that no entry stays
  // behind under the tag.
  run("doTweenZoom('z', 'lamp', 2, 1)");
  EXPECT_FALSE(filed(play->modchartTweens, "z"));
  EXPECT_GE(gametest::countTraces("lamp has no number in \"zoom\" to tween"), 1);
  run("doTweenX('t', 'lamp', 'far', 1)");
  EXPECT_FALSE(filed(play->modchartTweens, "t"));
  EXPECT_GE(gametest::countTraces("The tween t needs a number to reach, not far"), 1);
  run("doTweenX('m', 'nobody.here', 5, 1)");
  EXPECT_GE(gametest::countTraces("Couldnt find object: nobody.here"), 1);
  game.frames(3);
  EXPECT_EQ(count(), 0);
}

TEST_F(GroovakLuaTweensTest, TimerLoopsAndTheirEvents) {
  run("runTimer('t', 0.5, 3)");
  std::vector<int> at;
  // 0.5 s is 25 frames, so three loops end at 25, 50 and 75, and the 15 frames left over would
  // show a fourth. Two events in one frame would add just one entry to the list, which is why the
  // total is checked as well.
  for (int frame = 1; frame <= 90; ++frame) {
    const int before = count();
    game.frame();
    if (count() > before) at.push_back(frame);
  }
  EXPECT_EQ(at, (std::vector<int>{25, 50, 75})) << "every 0.5 s";
  ASSERT_EQ(count(), 3);
  // An event reads tag, loops asked for, loops left, so the last one of a finite timer ends in 0.
  EXPECT_EQ(event(1), "t,3,2");
  EXPECT_EQ(event(2), "t,3,1");
  EXPECT_EQ(event(3), "t,3,0");
  EXPECT_FALSE(filed(play->modchartTimers, "t"));

  run("runTimer('four', 0, 4)");
  game.frames(2);
  ASSERT_EQ(count(), 4) << "four loops of no time: one event";
  EXPECT_EQ(event(4), "four,4,0");

  // Zero loops means endless. Loops left then counts down from 0, giving -1, -2, -3 over three
  // frames of 20 ms, as events 5 to 7.
  run("runTimer('endless', 0.02, 0)");
  game.frames(3);
  EXPECT_EQ(event(5), "endless,0,-1");
  EXPECT_EQ(event(7), "endless,0,-3");
  EXPECT_TRUE(filed(play->modchartTimers, "endless"));
  run("cancelTimer('endless'); cancelTimer('never')");
  const int stopped = count();
  game.frames(3);
  EXPECT_EQ(count(), stopped);

  // The signs are dropped: -2 s and -3 loops run as 2 s and 3 loops. 99 frames are 1.98 s and stay
  // silent, and the 100th completes the first loop with two left.
  run("runTimer('neg', -2, -3)");
  game.frames(99);
  EXPECT_EQ(count(), stopped);
  game.frames(1);
  EXPECT_EQ(event(stopped + 1), "neg,3,2") << "two seconds a loop";

  // An endless timer with no time would never end a step: refused.
  run("runTimer('spin', 0, 0)");
  EXPECT_FALSE(filed(play->modchartTimers, "spin"));
  EXPECT_GE(gametest::countTraces("runTimer: an endless timer needs a time above 0; spin is not started"), 1);
}

TEST_F(GroovakLuaTweensTest, PausedSongsHoldTweensAndTimers) {
  // Lets a substate that is open at the start close first, so that Enter reaches the song. The
  // limit of 200 frames, 4 s, keeps the loop from running forever.
  for (int i = 0; i < 200 && play->get_subState(); ++i) game.frame();
  run("doTweenX('slow', 'lamp', 100, 1); runTimer('wait', 0.2)");
  game.frames(2);
  const double x = lamp->x;
  press(flixel::input::keyboard::FlxKey::ENTER);
  ASSERT_TRUE(play->paused);
  // Taken after the press, since the tween may still move during the press's own frames before the
  // pause takes hold.
  const double held = lamp->x;
  // 30 frames are 0.6 s, three times the timer's 0.2 s, so a timer that ignored the pause would
  // have fired.
  game.frames(30);
  EXPECT_DOUBLE_EQ(lamp->x, held);
  EXPECT_EQ(count(), 0) << "the timer waits too";
  press(flixel::input::keyboard::FlxKey::ENTER);  // "Resume"
  ASSERT_FALSE(play->paused);
  game.frames(10);
  EXPECT_GT(lamp->x, x);
  EXPECT_EQ(count(), 1);
}

TEST_F(GroovakLuaTweensTest, CompletionsAfterSongPlayEndedDoNothing) {
  // Tweens and timers are filed in separate maps, so the two can share one tag.
  run("doTweenX('late', 'lamp', 5, 0.5); runTimer('late', 0.5)");
  auto t = tween("late");
  auto timer = play->modchartTimers->get("late").as<flixel::util::FlxTimer>();
  ASSERT_TRUE(t && timer);
  // Song play goes; the tween and timer run on in the engine's managers.
  play->luaArray.clear();
  PlayState::instance = static_cast<PlayState*>(nullptr);
  // The callbacks are called by hand, with no scripts listed and no current PlayState, so they
  // have to cope with both being gone. The probe reference keeps the script itself alive, so
  // count() still answers.
  t->onComplete(Value(t));
  timer->onComplete(Value(timer));
  EXPECT_EQ(count(), 0);
  // The instance comes back before the cancels and the teardown, and cancelling keeps both from
  // completing later.
  PlayState::instance = play.get();
  t->cancel();
  timer->cancel();
}
