// Song play from a fixture chart on the stepped clock (20 ms steps, no
// instrumental: the song clock runs on the frame time): the countdown, the
// receptor rows, note spawning, presses judged by their timestamps, the
// rating, the end of the song with the achievement hook, and the events
// the scripts see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "CoolUtil.h"
#include "GameOverSubstate.h"
#include "GameplayObjectsTestSupport.h"
#include "Highscore.h"
#include "Paths.h"
#include "PauseSubState.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "StateLookup.h"
#include "StoryMenuState.h"
#include "WeekData.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/media/VorbisEncoder.h"
#include "ScreenTestGame.h"
#include "SongAchievements.h"
#include "SongScript.h"
#include "engine/core/FlxG.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/Lib.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// A chart at 120 bpm (a beat is 500 ms, a section 2 s). `notes` are
// [time, lane, sustain] triples of the player's first section.
std::string chartText(const std::string& song, const std::string& playerNotes, const std::string& opponentNotes = "",
                      const std::string& extra = "") {
  // `extra` is pasted straight after the stage value, so it has to be empty or begin with a comma.
  // It may repeat a field that is already there: the spawn window test passes a second "speed" and
  // the pixel countdown test a second "stage", and both count on the later value winning. Opponent
  // notes go in the second section whatever their times are.
  return "{\"song\": \"" + song + "\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"validScore\": true,"
      " \"player1\": \"bf\", \"player2\": \"bf\", \"stage\": \"nowhere\"" + extra +
      ", \"notes\": [{\"sectionNotes\": [" + playerNotes + "], \"mustHitSection\": true, \"gfSection\": false},"
      " {\"sectionNotes\": [" + opponentNotes + "], \"mustHitSection\": false, \"gfSection\": false}]}";
}
// Returns the song object itself, ready for PlayState::SONG. The tests that write a chart to disk
// wrap this object in an outer {"song": ...} instead.
Value chartWith(const std::string& song, const std::string& playerNotes, const std::string& opponentNotes = "",
                const std::string& extra = "") {
  return platform::rt::Json::parse(chartText(song, playerNotes, opponentNotes, extra));
}

// Records every event a script gets, with its arguments.
struct LogScript : SongScript {
  // The script borrows `log` and does not own it, so the vector must outlive the script. Tests
  // whose log is a local vector therefore empty luaArray before the vector goes out of scope.
  LogScript(std::vector<std::string>* log, std::function<void(const std::string&)> onEvent = nullptr)
      : SongScript("log.lua"), log(log), onEvent(std::move(onEvent)) {}
  // Builds one line per event, the name followed by its arguments separated by spaces, such as
  // "onCountdownTick 0"; a null argument list gives the bare name. The line is stored before the
  // callback runs, and the answer is Function_Continue, so logging does not hold anything back.
  Value call(const std::string& event, const Ref<Array>& args) override {
    std::string line = event;
    if (args)
      for (const Value& v : args->items) line += " " + v.toString();
    log->push_back(line);
    if (onEvent) onEvent(event);
    return Value(Function_Continue);
  }
  std::vector<std::string>* log;
  std::function<void(const std::string&)> onEvent;
};

// Drives a PlayState by hand: play() shows it, stepTo() runs whole frames up to a song time, and
// key() or tap() places a press between two frames by its timestamp. lastJudgement() then tells
// which counter the press moved.
class PlayStatePlayTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    gameplaytest::GameplayObjectsTest::SetUp();
    // The display kit's clock is the game's: timestamps and steps share it.
    oldTimer = platform::app::Lib::setTimeSource([this] { return game.now + extraMs; });
    // With ghost tapping off, a press that finds no note counts in songMisses. The "miss"
    // expectations in the tests below rest on that.
    ClientPrefs::ghostTapping = false;
    // A test of another fixture may have ended a song before this one.
    StateLookup::lastRequested.clear();
  }
  // PlayState, SongScript, SongAchievements and StateLookup keep these values in statics, which
  // outlive the test, so they are put back by hand before the base fixture is torn down.
  void TearDown() override {
    // The installed clock captures this fixture, so it has to be replaced before the fixture is
    // destroyed.
    platform::app::Lib::setTimeSource(oldTimer);
    PlayState::SONG = Value();
    PlayState::isStoryMode = false;
    PlayState::chartingMode = false;
    SongScript::installLoader(nullptr);
    SongAchievements::install(nullptr);
    StateLookup::lastRequested.clear();
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  // The chart goes into the static SONG before the state is made, and any setting a test wants in
  // force from the start has to be set before this call too.
  Ref<PlayState> play(const Value& song) {
    PlayState::SONG = song;
    return game.show(make<PlayState>());
  }
  // Steps until the song clock of the last step is within one step before `ms`.
  void stepTo(double ms) {
    // Runs a frame while a further whole step still fits. From 1990 a target of 2045 gives two
    // frames, to 2030, and stops there because 2050 would pass it. A target already behind the
    // clock runs no frame, and the guard ends the loop if the song clock stands still.
    for (int guard = 0; guard < 100000 && Conductor::songPosition + testing_input::InputTestGame::kStepMs <= ms; ++guard)
      game.frame();
  }
  // A key event stamped `atMs` on the song clock and delivered `delayMs` later.
  void key(bool down, int32_t keyCode, double atMs, int32_t delayMs = 0) {
    // Letters carry their character, as the window system sends them.
    const int32_t charCode = keyCode >= 'A' && keyCode <= 'Z' ? keyCode - 'A' + 'a' : 0;
    // Only the letter keys A to Z get a character, in lower case; other keys carry 0.
    auto event = make<platform::app::KeyboardEvent>(down ? "keyDown" : "keyUp", true, false, charCode, keyCode);
    // Turns a song time into a stamp on the game clock. With the song at 2040, a press meant for
    // 2046 is stamped 6 ms after `now`. Stamps are whole milliseconds, so 2001.5 seen from 2000
    // becomes 2 ms.
    event->timestamp = game.now + static_cast<int32_t>(std::lround(atMs - Conductor::songPosition));
    // While the event is being handled the time source reads the stamp plus the delay. For a stamp
    // 6 ms ahead and a delay of 12, the clock shows now + 18, so the handler sees a press that is
    // 12 ms old.
    extraMs = event->timestamp - game.now + delayMs;
    game.stage->dispatchEvent(event);
    // The shift applies during the dispatch alone; left in place it would move the clock of the
    // frames that follow.
    extraMs = 0;
  }
  // Press and release share one stamp. The release matters: without it the next press of the same
  // key would count as a repeat of a held key.
  void tap(int32_t keyCode, double atMs, int32_t delayMs = 0) {
    key(true, keyCode, atMs, delayMs);
    key(false, keyCode, atMs, delayMs);
  }
  // The judgement the last press gave, "miss" for a press that hit nothing.
  std::string lastJudgement(const PlayState& p) {
    // Compares the counters with the snapshot of the previous call and names the first one that
    // changed, from sick down to miss. If a hit and a miss both happened since then, the hit is
    // the one reported. The snapshot is then renewed, so a second call with nothing new gives
    // "none".
    std::string result = "none";
    if (p.sicks != counts[0]) result = "sick";
    else if (p.goods != counts[1]) result = "good";
    else if (p.bads != counts[2]) result = "bad";
    else if (p.shits != counts[3]) result = "shit";
    else if (p.songMisses != counts[4]) result = "miss";
    counts = {p.sicks, p.goods, p.bads, p.shits, p.songMisses};
    return result;
  }

  screentest::ScreenTestGame game;
  platform::app::Lib::TimeSource oldTimer;
  // Added to the game clock by the time source; not zero only while key() dispatches an event.
  int32_t extraMs = 0;
  // Snapshot for lastJudgement(), in the order sicks, goods, bads, shits, songMisses. It has to be
  // zeroed by hand when a test starts another PlayState.
  std::vector<int32_t> counts = {0, 0, 0, 0, 0};
};

// Writes chart triples one second apart with no sustain: a count of 2 gives "[2000, 0, 0], [3000,
// 0, 0]". A count of 0 gives an empty list.
std::string notesEverySecond(int count, int from = 2000, int lane = 0) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += (i ? ", [" : "[") + std::to_string(from + 1000 * i) + ", " + std::to_string(lane) + ", 0]";
  return out;
}

}  // namespace

// The counters are written straight into the state and no note is played, so RecalculateRating()
// is tested on its own.
TEST_F(PlayStatePlayTest, TheRatingNamesTheAccuracyAndTheLabelTheWorstEvent) {
  auto state = play(chartWith("x", ""));
  struct Case {
    double hit;
    int played, sicks, goods, bads, misses;
    const char* name;
    const char* fc;
  };
  // The name comes from hit / played and a limit belongs to the better name: 0.69 is "Nice" while
  // 0.6899 is "Meh", and 10.75 / 11 = 0.977 is "Sick!" since "Perfect!!" needs a full 1. The label
  // ignores the ratio: without misses the worst judgement decides between SFC, GFC and FC, one
  // miss gives SDCB and ten give Clear.
  const std::vector<Case> cases = {
      {0.69, 1, 1, 0, 0, 0, "Nice", "SFC"},      {0.6899, 1, 0, 1, 0, 0, "Meh", "GFC"},
      {0.2, 1, 0, 0, 1, 0, "Shit", "FC"},         {0.19, 1, 1, 0, 0, 1, "You Suck!", "SDCB"},
      {0.9999, 1, 1, 0, 0, 10, "Sick!", "Clear"}, {1, 1, 1, 0, 0, 0, "Perfect!!", "SFC"},
      {10.75, 11, 10, 1, 0, 0, "Sick!", "GFC"},   {0, 1, 0, 0, 0, 1, "You Suck!", "SDCB"},
      {0, 0, 0, 0, 0, 0, "?", ""},
  };
  for (const Case& c : cases) {
    state->totalNotesHit = c.hit;
    state->totalPlayed = c.played;
    state->sicks = c.sicks;
    state->goods = c.goods;
    state->bads = c.bads;
    state->shits = 0;
    state->songMisses = c.misses;
    // Reset so that the name left by the previous row cannot pass for this row's result. For the
    // row with nothing played, "?" is also the expected name.
    state->ratingName = "?";
    state->RecalculateRating();
    EXPECT_EQ(state->ratingName, c.name) << c.hit << "/" << c.played;
    // No row expects "-", so a label that was never set fails instead of passing as an empty one.
    EXPECT_EQ(state->ratingFC.value_or("-"), c.fc) << c.hit << "/" << c.played;
  }
}

TEST_F(PlayStatePlayTest, TheScoreLineShowsTheRatingOnlyOnceThereIsOne) {
  auto state = play(chartWith("x", ""));
  game.frame();
  EXPECT_EQ(state->scoreTxt->get_text(), "Score: 0 | Misses: 0 | Rating: ?");
  state->totalPlayed = 1;
  // 98.765 percent has to appear as 98.76: the line cuts after two decimals and does not round up
  // to 98.77.
  state->totalNotesHit = 0.98765;
  state->sicks = 1;
  state->songScore = 350;
  state->RecalculateRating();
  game.frame();
  EXPECT_EQ(state->scoreTxt->get_text(), "Score: 350 | Misses: 0 | Rating: Sick! (98.76%) - SFC");
}

TEST_F(PlayStatePlayTest, TheReceptorRowsEndAtTheirPlaces) {
  struct Case {
    bool middle;
    std::vector<double> opponent, player;
    double opponentAlpha;
  };
  // Lanes stand 112 pixels apart, as in 92 + 112 = 204. Normally the player's row is the
  // opponent's moved right by 640. With middle scroll the player's row moves 320 to the left, 732
  // to 412, and the opponent's row splits, two dimmed lanes on either side of it.
  for (const Case& c : std::vector<Case>{{false, {92, 204, 316, 428}, {732, 844, 956, 1068}, 1},
                                         {true, {82, 194, 971, 1083}, {412, 524, 636, 748}, 0.35}}) {
    ClientPrefs::middleScroll = c.middle;
    auto state = play(chartWith("x", ""));
    game.seconds(2.2);  // past the free-play tween-in of lane 3 (2.1 s)
    ASSERT_EQ(state->opponentStrums->members.size(), 4u);
    ASSERT_EQ(state->playerStrums->members.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(state->opponentStrums->members[i]->x, c.opponent[i]) << c.middle << " lane " << i;
      EXPECT_DOUBLE_EQ(state->playerStrums->members[i]->x, c.player[i]) << c.middle << " lane " << i;
      EXPECT_NEAR(state->opponentStrums->members[i]->get_alpha(), c.opponentAlpha, 1e-9);
    }
    // The shared group holds both rows, 4 + 4 receptors.
    EXPECT_EQ(state->strumLineNotes->members.size(), 8u);
  }
  ClientPrefs::middleScroll = false;
}

TEST_F(PlayStatePlayTest, TheCountdownTicksFiveTimesAndTheSongStartsAtZero) {
  // Runs the countdown twice, once as usual and once with a script that asks for it to be skipped.
  for (bool skip : {false, true}) {
    std::vector<std::string> log;
    double clockAtStart = 0;
    // The loader ignores the path it is asked for and returns a LogScript. The skip is requested
    // from inside onStartCountdown, so it is set before the countdown is laid out, and the clock
    // is read in onCountdownStarted, once it has been moved back.
    SongScript::installLoader([&](const std::string&) -> Ref<SongScript> {
      return make<LogScript>(&log, [&](const std::string& event) {
        if (skip && event == "onStartCountdown") PlayState::get_instance()->skipCountdown = true;
        if (event == "onCountdownStarted") clockAtStart = Conductor::songPosition;
      });
    });
    // Gives the state a script file to find. It has to exist, and the loader has to be installed,
    // before play() builds the state.
    gametest::writeFile("assets/scripts/log.lua", "-- log");
    auto state = play(chartWith("x", "[4000, 0, 0]"));
    EXPECT_TRUE(state->startedCountdown);
    // At 120 bpm a beat is 500 ms, so the clock starts at -2500.
    EXPECT_DOUBLE_EQ(clockAtStart, -5 * Conductor::crochet) << "five beats back";
    // Three seconds take the clock from -2500 to about 500, past all five ticks and the start of
    // the song but well short of the note at 4000.
    game.seconds(3);
    std::vector<std::string> ticks;
    bool started = false;
    for (const std::string& line : log) {
      // rfind with position 0 tests for a prefix, so the tick's number after the name does not
      // matter.
      if (line.rfind("onCountdownTick", 0) == 0) ticks.push_back(line);
      started = started || line == "onSongStart";
    }
    // Skipping does not shorten the list of ticks: there are still five, but the count starts at 3
    // and runs to 7, and the "go" picture is not made.
    if (skip)
      EXPECT_EQ(ticks, (std::vector<std::string>{"onCountdownTick 3", "onCountdownTick 4", "onCountdownTick 5",
                                                 "onCountdownTick 6", "onCountdownTick 7"}));
    else
      EXPECT_EQ(ticks, (std::vector<std::string>{"onCountdownTick 0", "onCountdownTick 1", "onCountdownTick 2",
                                                 "onCountdownTick 3", "onCountdownTick 4"}));
    EXPECT_TRUE(started);
    EXPECT_FALSE(state->startingSong);
    EXPECT_EQ(static_cast<bool>(state->countdownGo), !skip) << "no images when skipping";
    // The game still holds the state when this round's log goes out of scope, so the scripts
    // pointing at that log are dropped first.
    state->luaArray.clear();
  }
}

TEST_F(PlayStatePlayTest, NotesEnterTheFieldInsideTheSpawnWindow) {
  struct Case {
    double speed;
    double enters;
  };
  // A note enters 1500 ms ahead at speed 1 or more, and a slow song widens the window: 1500 / 0.5
  // = 3000 ms, so the note at 10000 enters at 7000. Speed 3 does not narrow it, and 0.999 is held
  // to the same bounds as 1.
  for (const Case& c : std::vector<Case>{{1, 8500}, {0.5, 7000}, {3, 8500}, {0.999, 8500}}) {
    auto state = play(chartWith("x", "[10000, 0, 0]", "", ", \"speed\": " + platform::rt::formatFloat(c.speed)));
    state->cpuControlled = true;
    while (state->notes->get_length() == 0 && Conductor::songPosition < 10000) game.frame();
    // The pair of checks brackets the frame of entry. At speed 0.5 and a clock of 7020, 2980 ms
    // remain, which is inside 3000, while one step earlier 3000 remained, which was not.
    EXPECT_LT(10000 - Conductor::songPosition, 10000 - c.enters) << c.speed;
    EXPECT_GE(10000 - (Conductor::songPosition - 20), 10000 - c.enters) << c.speed << ": not a step earlier";
  }
}

TEST_F(PlayStatePlayTest, APressIsJudgedByItsTimestamp) {
  struct Row {
    double delta;
    const char* judgement;
  };
  // Positive deltas are late presses. The edges are included: up to 45 ms either way is sick, up
  // to 90 good, up to 135 bad, and beyond that shit. At 160 late the note can still be hit, while
  // 200 early finds nothing and counts as a miss.
  const std::vector<Row> rows = {
      {0, "sick"},     {45, "sick"},    {-45, "sick"}, {46, "good"},  {-46, "good"}, {90, "good"},
      {-90, "good"},   {91, "bad"},     {-91, "bad"},  {135, "bad"},  {-135, "bad"}, {136, "shit"},
      {-136, "shit"},  {-140, "shit"},  {160, "shit"}, {-200, "miss"},
  };
  // The offset is taken off the delta before it is judged: 55 - 10 = 45 is still sick, while -36 -
  // 10 = -46 is already good.
  const std::vector<Row> shifted = {  // ratingOffset 10: the edges move by 10 ms
      {55, "sick"},  {-35, "sick"}, {56, "good"},  {-36, "good"}, {100, "good"}, {-80, "good"},
      {101, "bad"},  {-81, "bad"},  {145, "bad"},  {-125, "bad"}, {146, "shit"}, {-126, "shit"},
  };
  struct Run {
    const std::vector<Row>* rows;
    int32_t ratingOffset;
    int32_t delay;
  };
  // The rows that also run with late delivery. The 160 row cannot be one of them: 160 + 12 = 172
  // would deliver the press after the 165 ms at which an unhit note retires.
  std::vector<Row> inner;
  for (const Row& r : rows)
    if (std::abs(r.delta) <= 136) inner.push_back(r);
  // The third run delivers each press 12 ms after its stamp and expects unchanged judgements. A
  // press at 45 arrives at 57, which would be good if the arrival counted, but it has to stay
  // sick.
  for (const Run& run : std::vector<Run>{{&rows, 0, 0}, {&shifted, 10, 0}, {&inner, 0, 12}}) {
    ClientPrefs::ratingOffset = run.ratingOffset;
    auto state = play(chartWith("x", notesEverySecond(static_cast<int>(run.rows->size()))));
    // A new PlayState counts from zero, so the snapshot of the previous run has to go, or the
    // first press would be compared with old totals.
    counts = {0, 0, 0, 0, 0};
    const int32_t left = state->keysArray[0][0];
    for (size_t i = 0; i < run.rows->size(); ++i) {
      const Row& row = (*run.rows)[i];
      // Row i belongs to the note at 2000 + 1000 * i, so row 3 with delta 46 is pressed at 5046.
      const double at = 2000 + 1000.0 * static_cast<double>(i) + row.delta;
      // The frames stop up to 20 ms before the press and its stamp covers the rest, which is how
      // edges 1 ms apart can be tested with 20 ms steps.
      stepTo(at);
      tap(left, at, run.delay);
      EXPECT_EQ(lastJudgement(*state), row.judgement)
          << "delta " << row.delta << ", offset " << run.ratingOffset << ", delay " << run.delay;
      // `at - delta` is the note's own time. For the last row that is 17000, so stepTo(17166)
      // stops at 17160 and the extra frame reaches 17180, past the limit. The early press and the
      // retired note thus count as two separate misses.
      if (std::string(row.judgement) == "miss") {
        // The unhit note retires as a miss once 165 ms late.
        stepTo(at - row.delta + 166);
        game.frame();
        EXPECT_EQ(lastJudgement(*state), "miss") << "the note passed unhit";
      }
    }
  }
  ClientPrefs::ratingOffset = 0;
}

TEST_F(PlayStatePlayTest, ALateRowRetiresTheNoteBeforeThePress) {
  auto state = play(chartWith("x", notesEverySecond(1)));
  // The clock stands 200 ms past the note, so it has already been retired by a frame when the
  // press arrives.
  stepTo(2200);
  EXPECT_EQ(state->songMisses, 1) << "retired as a miss at 165 ms";
  tap(state->keysArray[0][0], 2200);
  EXPECT_EQ(state->songMisses, 2) << "and the press hits nothing";
  // The two misses together cost 20 points.
  EXPECT_EQ(state->songScore, -20);
  EXPECT_EQ(state->combo, 0);
}

TEST_F(PlayStatePlayTest, TwoLanesPressedInOneStepAreEachJudgedByTheirOwnTime) {
  auto state = play(chartWith("x", "[2000, 0, 0], [2000, 1, 0]"));
  // Both presses arrive in one step with the clock at 2060. Judged by that clock they would both
  // be 60 ms late; by their stamps the first is 10 ms late, a sick, and the second 60 ms late, a
  // good.
  stepTo(2062);
  tap(state->keysArray[0][0], 2010);
  tap(state->keysArray[1][0], 2060);
  EXPECT_EQ(state->sicks, 1);
  EXPECT_EQ(state->goods, 1);
  // 350 for each press: a good scores as much as a sick.
  EXPECT_EQ(state->songScore, 700);
}

TEST_F(PlayStatePlayTest, KeyRepeatsAndUnboundKeysHitNothing) {
  std::vector<std::string> log;
  gametest::writeFile("assets/scripts/log.lua", "-- log");
  SongScript::installLoader([&](const std::string&) -> Ref<SongScript> { return make<LogScript>(&log); });
  // The first two notes are 0.5 ms apart and go with one press. The third, 1.5 ms after the first,
  // is outside that reach and has to survive until the last tap.
  auto state = play(chartWith("x", "[2000, 0, 0], [2000.5, 0, 0], [2001.5, 0, 0]"));
  const int32_t left = state->keysArray[0][0];
  stepTo(2000);
  key(true, left, 2000);
  EXPECT_EQ(state->sicks, 2) << "one press hits the notes stacked within 1 ms";
  // A second key-down with no key-up between. It must neither take the note at 2001.5 nor count as
  // a miss.
  key(true, left, 2001);  // the OS repeats the held key
  EXPECT_EQ(state->sicks, 2);
  EXPECT_EQ(state->songMisses, 0);
  // Releasing the key makes the tap on the third note a fresh press rather than another repeat.
  key(false, left, 2001);
  // Emptied so that what follows can come from the unbound key alone. tap() runs no frame, so no
  // update events get into the log either.
  log.clear();
  tap(122 /* F11: bound to no lane */, 2001);
  EXPECT_TRUE(log.empty()) << "not even onKeyPress";
  tap(left, 2001.5);
  EXPECT_EQ(state->sicks, 3);
  state->luaArray.clear();
}

TEST_F(PlayStatePlayTest, APressDuringTheCountdownUsesTheCountdownClock) {
  auto state = play(chartWith("x", "[0, 0, 0]"));
  ASSERT_TRUE(state->startingSong);
  // The clock stops at -40, before the song has begun. The press is stamped for -10 and the note
  // is at 0, so the judgement has to work with negative song times.
  stepTo(-30);
  tap(state->keysArray[0][0], -10);
  EXPECT_EQ(state->sicks, 1) << "judged 10 ms early on the countdown clock";
  EXPECT_EQ(state->songMisses, 0);
}

TEST_F(PlayStatePlayTest, GfSpeedOfZeroOrLessNeverDivides) {
  auto state = play(chartWith("x", notesEverySecond(1)));
  // Each value stays in force for a second, which is two beats of 500 ms. There is no result to
  // compare: the test passes by running through the beats without a division by zero.
  for (int32_t speed : {0, -3}) {
    state->gfSpeed = speed;
    game.seconds(1);
  }
  SUCCEED();
}

namespace {
// Grants the achievements of `queue` in turn, one per check, and shows
// each as a pop-up that finishes after two updates.
struct FakeAchievements : SongAchievements {
  // Stands in for an achievement pop-up: it draws nothing and calls `done` on its second update.
  // Comparing with exactly 2 keeps later updates from calling it again.
  struct PopUp : flixel::FlxBasic {
    explicit PopUp(platform::rt::Callable done) : done(std::move(done)) {}
    void update(double) override {
      if (++frames == 2 && done) done();
    }
    platform::rt::Callable done;
    int frames = 0;
  };
  std::optional<std::string> check(PlayState&, const std::vector<std::string>* names) override {
    if (names) return std::nullopt;  // only the end of the song grants here
    // An empty queue answers "nothing to grant", which is what ends the chain of pop-ups and lets
    // the song finish.
    if (queue.empty()) return std::nullopt;
    // Copied before the erase, because front() refers to the element about to be removed.
    std::string id = queue.front();
    queue.erase(queue.begin());
    return id;
  }
  Ref<flixel::FlxBasic> makePopUp(const std::string& id, const Ref<flixel::FlxCamera>&,
                                  platform::rt::Callable onFinish) override {
    // Marks a pop-up made after another state was requested. The test expects names without that
    // mark, which proves the menu switch waits for both pop-ups.
    shown.push_back(id + (StateLookup::lastRequested.empty() ? "" : " after the switch"));
    return make<PopUp>(std::move(onFinish));
  }
  std::vector<std::string> queue = {"hype", "two_keys"};
  std::vector<std::string> shown;
};
}  // namespace

TEST_F(PlayStatePlayTest, TheEndShowsEachAchievementThenSavesAndLeavesForFreePlay) {
  // The test keeps its own reference to the hook so that it can read `shown` after the song has
  // ended.
  auto hook = make<FakeAchievements>();
  SongAchievements::install(hook);
  auto state = play(chartWith("End Test", notesEverySecond(3)));
  const int32_t left = state->keysArray[0][0];
  for (int i = 0; i < 3; ++i) {
    const double at = 2000 + 1000.0 * i;
    stepTo(at);
    tap(left, at);
  }
  // No instrumental: the song ends a second after its last note.
  stepTo(4990);
  EXPECT_FALSE(state->endingSong);
  game.seconds(0.1);
  EXPECT_TRUE(state->endingSong);
  // Two pop-ups of two updates each fit easily into the ten frames of 0.2 s.
  game.seconds(0.2);
  EXPECT_EQ(hook->shown, (std::vector<std::string>{"hype", "two_keys"}));
  EXPECT_EQ(StateLookup::lastRequested, "FreeplayState");
  // Three presses exactly on time give 350 each, so 1050 is saved under the song's name and
  // difficulty, with a rating of 1.
  EXPECT_EQ(Highscore::getScore("End Test", PlayState::storyDifficulty), 350 * 3);
  EXPECT_DOUBLE_EQ(Highscore::getRating("End Test", PlayState::storyDifficulty), 1);
  EXPECT_EQ(state->ratingName, "Perfect!!");
  EXPECT_EQ(state->ratingFC.value_or(""), "SFC");
}

TEST_F(PlayStatePlayTest, NoScoreIsSavedFromAChartBeingEdited) {
  PlayState::chartingMode = true;
  auto state = play(chartWith("Edited Song", notesEverySecond(1)));
  stepTo(2000);
  tap(state->keysArray[0][0], 2000);
  // The points are earned during play as usual; the check on Highscore below shows they are not
  // stored.
  EXPECT_EQ(state->songScore, 350);
  // The song ends into the chart editor, whose clock stands: step to the end only.
  for (int i = 0; i < 400 && !state->endingSong; ++i) game.frame();
  EXPECT_TRUE(state->endingSong);
  EXPECT_EQ(Highscore::getScore("Edited Song", PlayState::storyDifficulty), 0);
  EXPECT_FALSE(state->transitioning) << "the chart editor is next, not a menu";
}

TEST_F(PlayStatePlayTest, DeathComesAtZeroHealthButNotInPractice) {
  struct Case {
    double health;
    bool instakill, practice, skip, dies;
  };
  // Zero health kills and half health does not. With instakillOnMiss, full health does not help
  // once the check is called with `true`. Practice mode wins over both causes.
  for (const Case& c : std::vector<Case>{{0, false, false, false, true},
                                         {0.5, false, false, false, false},
                                         {2, true, false, true, true},
                                         {0, false, true, false, false},
                                         {2, true, true, true, false}}) {
    // A death leaves isDead set, so each case gets a state of its own.
    auto state = play(chartWith("x", ""));
    state->health = c.health;
    state->instakillOnMiss = c.instakill;
    state->practiceMode = c.practice;
    EXPECT_EQ(state->doDeathCheck(c.skip), c.dies) << c.health << c.instakill << c.practice;
    EXPECT_EQ(state->isDead, c.dies);
  }
}

TEST_F(PlayStatePlayTest, TheScriptsSeeTheSongsEventsInOrder) {
  std::vector<std::string> log;
  gametest::writeFile("assets/scripts/log.lua", "-- log");
  SongScript::installLoader([&](const std::string&) -> Ref<SongScript> { return make<LogScript>(&log); });
  auto state = play(chartWith("Events", "[1000, 2, 0]", "[1500, 1, 0]"));
  const int32_t up = state->keysArray[2][0];
  stepTo(1000);
  tap(up, 1000);
  // Runs past the opponent's note at 1500, so that its hit is in the log before the stray press.
  stepTo(1700);
  tap(up, 1700);  // hits nothing: a miss press
  game.seconds(1);  // the song ends at 2.5 s (a second after its last note)
  // The first time each kind of event came, with its arguments.
  std::vector<std::string> firsts;
  std::map<std::string, bool> seen;
  // Taken by value because the line may be rewritten below.
  for (std::string line : log) {
    // The name is the text before the first space, or the whole line for an event without
    // arguments. For the two note hits the first argument is then replaced: "goodNoteHit 3 2 null
    // false" becomes "goodNoteHit _ 2 null false".
    std::string name = line.substr(0, line.find(' '));
    // The index in the note group depends on the draw order: not compared.
    if (name == "goodNoteHit" || name == "opponentNoteHit") line = name + " _" + line.substr(line.find(' ', name.size() + 1));
    // When these events first come among the others is not compared. They are still entered in
    // `seen`, so the test can require that each came at least once.
    const bool everyFrame = name == "onUpdate" || name == "onUpdatePost" || name == "onStepHit" || name == "onBeatHit";
    if (seen[name]) continue;
    seen[name] = true;
    if (everyFrame) continue;
    firsts.push_back(line);
  }
  // The order is what scripts rely on: the countdown is set up before onCreatePost, and a hit note
  // is reported before the onKeyPress of the key that hit it.
  EXPECT_EQ(firsts, (std::vector<std::string>{"onMoveCamera boyfriend", "onStartCountdown", "onCountdownStarted", "onRecalculateRating",
                                              "onCreatePost", "onCountdownTick 0", "onSongStart",
                                              "goodNoteHit _ 2 null false", "onKeyPress 2", "onKeyRelease 2",
                                              "opponentNoteHit _ 1 null false", "noteMissPress 2", "onEndSong"}));
  EXPECT_TRUE(seen["onUpdate"] && seen["onUpdatePost"] && seen["onStepHit"] && seen["onBeatHit"]);
  state->luaArray.clear();
}


TEST_F(PlayStatePlayTest, TheTwoStoryOpeningsHideTheHudUntilTheirFadeEndsThenCountDown) {
  struct Case {
    const char* song;
    double hudBackAfter;  // seconds
  };
  for (const Case& c : {Case{"Monster", 1.1}, Case{"Winter Horrorland", 0.8}}) {
    PlayState::isStoryMode = true;
    // A finished opening leaves this true, so it is cleared again before the second song.
    PlayState::seenCutscene = false;
    auto state = play(chartWith(c.song, notesEverySecond(2, 6000)));
    EXPECT_TRUE(state->inCutscene) << c.song;
    EXPECT_FALSE(state->camHUD->get_visible()) << c.song;
    EXPECT_FALSE(state->startedCountdown) << c.song;
    // A tenth of a second past the moment given in the table, so the check does not depend on the
    // exact frame.
    game.seconds(c.hudBackAfter + 0.1);
    EXPECT_TRUE(state->camHUD->get_visible()) << c.song;
    game.seconds(3);
    EXPECT_TRUE(state->startedCountdown) << c.song << ": the countdown follows the opening";
    EXPECT_TRUE(PlayState::seenCutscene);
  }
  PlayState::seenCutscene = false;
}

TEST_F(PlayStatePlayTest, EffectUpdatesRunInOrderAtTheEndOfEachUpdate) {
  // The local variable hides the fixture's play() method, hence the `this->`.
  auto play = this->play(chartWith("x", ""));
  std::vector<std::string> calls;
  // The first callback adds another one while the list is being run. The new one is expected to
  // run in the same update, so the loop over shaderUpdates has to cope with the list growing under
  // it. The size check limits this to the first call.
  play->shaderUpdates.push_back(platform::rt::Callable::from([&](double elapsed) {
    calls.push_back("first " + std::to_string(static_cast<int>(elapsed * 1000 + 0.5)));
    if (calls.size() == 1)
      play->shaderUpdates.push_back(platform::rt::Callable::from([&](double) { calls.push_back("added"); }));
  }));
  // Called directly rather than through a frame, so exactly one update with a known step runs:
  // 0.02 s is logged as 20.
  play->update(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 20", "added"}));
  play->addTextToDebug("one");
  play->addTextToDebug("two");
  ASSERT_GE(play->luaDebugGroup->members.size(), 2u);
  EXPECT_EQ(play->luaDebugGroup->members[0]->get_text(), "two") << "the newest on top";
  // The newest line is placed at 10, and adding it moved the older one 20 pixels down.
  EXPECT_EQ(play->luaDebugGroup->members[0]->y, 10);
  EXPECT_EQ(play->luaDebugGroup->members[1]->y, 30);
}

// -- Pause menu, game over and the ends of a story week ---------------------------

namespace {

using flixel::input::keyboard::FlxKey;

// A script that answers Function_Stop to one event.
struct VetoScript : SongScript {
  explicit VetoScript(std::string event) : SongScript("veto.lua"), event(std::move(event)) {}
  // Stops the one event it was made for and lets the others continue, so a test can block a single
  // step of the game.
  Value call(const std::string& name, const Ref<Array>&) override {
    return Value(name == event ? Function_Stop : Function_Continue);
  }
  std::string event;
};

// Adds what the menus and the death screen need: music files, a death character with its three
// animations, a difficulty list and the player's controls. The helpers go through real key presses
// and frames, so the states react as they do in play.
class PlayStateFlowTest : public PlayStatePlayTest {
 protected:
  void SetUp() override {
    PlayStatePlayTest::SetUp();
    for (const char* tune : {"breakfast", "gameOver", "gameOverEnd", "freakyMenu"}) {
      // One second of mono sound at a constant level; the tests look at which tune plays and how
      // loud, not at what is in it.
      std::vector<float> pcm(44100, 0.1f);
      auto bytes = platform::media::VorbisEncoder::encode(pcm, 1, 44100);
      gametest::writeFile(std::string("assets/music/") + tune + ".ogg", std::string(bytes.begin(), bytes.end()));
    }
    // A death character: 20 frames of "firstDeath" at 24 fps, then its loop and confirm.
    gameplaytest::writeAtlas(folder.assets, "characters/BF_DEATH",
                             {{"BF dies", 20, 100, 120}, {"BF Dead Loop", 4, 100, 120}, {"BF Dead confirm", 4, 100, 120}});
    folder.writeCharacter("bf-dead", "{\"image\": \"characters/BF_DEATH\", \"scale\": 1, \"sing_duration\": 4,"
                                     " \"healthicon\": \"bf\", \"position\": [0, 0], \"camera_position\": [0, 0],"
                                     " \"flip_x\": true, \"no_antialiasing\": false, \"healthbar_colors\": [1, 2, 3],"
                                     " \"animations\": [" +
                                         gameplaytest::animEntry("firstDeath", "BF dies") + ", " +
                                         gameplaytest::animEntry("deathLoop", "BF Dead Loop", "\"loop\": true") + ", " +
                                         gameplaytest::animEntry("deathConfirm", "BF Dead confirm") + "]}");
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
    PlayerSettings::reset();
    PlayerSettings::init();
  }
  void TearDown() override {
    // A test cut short by a failed ASSERT has not emptied its scripts, and they may point at a log
    // that died with the test body. They are dropped before anything else is torn down.
    if (auto play = PlayState::get_instance()) play->luaArray.clear();
    PlayerSettings::reset();
    // The rest is static state that these tests change and the next test would otherwise start
    // with.
    GameOverSubstate::resetVariables();
    PlayState::storyPlaylist.clear();
    PlayState::campaignScore = PlayState::campaignMisses = 0;
    PlayState::prevCamFollow = nullptr;
    PlayState::prevCamFollowPos = nullptr;
    PlayState::changedDifficulty = false;
    ClientPrefs::gameplaySettings->remove("practice");
    WeekData::weeksList.clear();
    CoolUtil::difficulties.clear();
    PlayStatePlayTest::TearDown();
  }
  // Down in one frame, up in the next.
  void press(int32_t code) {
    // One frame sees the key go down and the next sees it released, so pressing the same key again
    // counts as a new press.
    game.key(true, code);
    game.frame();
    game.key(false, code);
    game.frame();
  }
  // Frames until the fade into song play has closed.
  void settle(const Ref<PlayState>& state) {
    // The fade is itself a sub-state, so a pause menu or death screen could not be told apart from
    // it while it is open. 200 frames are 4 seconds. A failed ASSERT ends only this helper; the
    // calling test goes on.
    for (int i = 0; i < 200 && state->get_subState(); ++i) game.frame();
    ASSERT_FALSE(state->get_subState());
  }
  Ref<PauseSubState> pauseMenu(const Ref<PlayState>& state) {
    settle(state);
    press(FlxKey::ENTER);
    // The cast gives null when something other than the pause menu is open, or nothing at all, so
    // callers assert on the result.
    return state->get_subState().cast<PauseSubState>();
  }
  // Moves the selection directly instead of pressing the arrows, lets the menu refresh itself with
  // changeSelection(), then accepts with a real key press. An unknown item leaves before its
  // iterator is used.
  void choose(const Ref<PauseSubState>& menu, const std::string& item) {
    auto at = std::find(menu->menuItems.begin(), menu->menuItems.end(), item);
    ASSERT_NE(at, menu->menuItems.end()) << item;
    menu->curSelected = static_cast<int32_t>(at - menu->menuItems.begin());
    menu->changeSelection();
    press(FlxKey::ENTER);
  }
  // Looks at the first label with exactly this text. A label that does not exist and one that is
  // hidden both give false.
  bool labelShown(const Ref<PauseSubState>& menu, const std::string& text) {
    for (const auto& member : menu->members)
      if (auto label = member.cast<flixel::text::FlxText>(); label && label->get_text() == text)
        return label->get_visible();
    return false;
  }
  Ref<GameOverSubstate> die(const Ref<PlayState>& state, const std::string& character = "bf") {
    settle(state);
    GameOverSubstate::characterName = character;  // after the set-up, which resets it
    state->health = 0;
    // Death is noticed in the state's own update, so a frame has to pass before the sub-state can
    // be read.
    game.frame();
    return state->get_subState().cast<GameOverSubstate>();
  }
  static std::string animOf(const Ref<GameOverSubstate>& over) {
    return over->boyfriend->animation->get_name().value_or("");
  }
};

}  // namespace

TEST_F(PlayStateFlowTest, ThePauseMenuListsTheItemsOfItsSituation) {
  struct Case {
    std::vector<std::string> difficulties;
    bool charting;
    std::vector<std::string> items;
  };
  // "Change Difficulty" needs more than one difficulty to choose from, and the two toggles appear
  // only when charting.
  const std::vector<Case> cases = {
      {{"Easy", "Normal", "Hard"}, false, {"Resume", "Restart Song", "Change Difficulty", "Exit to menu"}},
      {{"Normal"}, false, {"Resume", "Restart Song", "Exit to menu"}},
      {{"Easy", "Normal", "Hard"},
       true,
       {"Resume", "Restart Song", "Toggle Practice Mode", "Toggle Botplay", "Change Difficulty", "Exit to menu"}},
      {{"Normal"}, true, {"Resume", "Restart Song", "Toggle Practice Mode", "Toggle Botplay", "Exit to menu"}},
  };
  for (const Case& c : cases) {
    // Both statics are set before the menu is made, because its lists are read straight after
    // construction.
    CoolUtil::difficulties = c.difficulties;
    PlayState::chartingMode = c.charting;
    auto menu = make<PauseSubState>();
    EXPECT_EQ(menu->menuItems, c.items) << c.difficulties.size() << " " << c.charting;
    std::vector<std::string> choices = c.difficulties;
    choices.push_back("BACK");
    EXPECT_EQ(menu->difficultyChoices, choices);
    EXPECT_EQ(labelShown(menu, "CHARTING MODE"), c.charting);
    // This menu was never opened by a state, so the test destroys it itself.
    menu->destroy();
  }
}

TEST_F(PlayStateFlowTest, ThePauseMenuWrapsAndActsOnTheListItShows) {
  // A note at 10 s keeps the song from ending while the menu is used.
  auto state = play(chartWith("x", notesEverySecond(1, 10000)));
  auto menu = pauseMenu(state);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(state->paused);
  press(FlxKey::UP);
  EXPECT_EQ(menu->curSelected, 3) << "up from the first line wraps to the last";
  press(FlxKey::DOWN);
  EXPECT_EQ(menu->curSelected, 0) << "and down from the last to the first";
  // Sent without press() so that both keys go down in the same frame. One step up and one step
  // down cancel out, and the selection stays at 0.
  game.key(true, FlxKey::UP);
  game.key(true, FlxKey::DOWN);
  game.frame();
  game.key(false, FlxKey::UP);
  game.key(false, FlxKey::DOWN);
  EXPECT_EQ(menu->curSelected, 0) << "up and down in one frame";
  choose(menu, "Change Difficulty");
  EXPECT_EQ(menu->menuItems, (std::vector<std::string>{"Easy", "Normal", "Hard", "BACK"}));
  choose(menu, "BACK");
  // BACK restores the original list and puts the selection on its first line again.
  EXPECT_EQ(menu->menuItems, menu->menuItemsOG);
  EXPECT_EQ(menu->curSelected, 0);
  choose(menu, "Resume");
  EXPECT_FALSE(state->get_subState());
  EXPECT_FALSE(state->paused);
}

TEST_F(PlayStateFlowTest, TheChartModeTogglesKeepTheMenuOpen) {
  PlayState::chartingMode = true;
  auto state = play(chartWith("x", notesEverySecond(1, 10000)));
  auto menu = pauseMenu(state);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->menuItems[2], "Toggle Practice Mode");
  EXPECT_EQ(menu->menuItems[3], "Toggle Botplay");
  choose(menu, "Toggle Botplay");
  EXPECT_TRUE(state->cpuControlled);
  EXPECT_TRUE(state->botplayTxt->get_visible());
  choose(menu, "Toggle Practice Mode");
  EXPECT_TRUE(state->practiceMode);
  EXPECT_TRUE(menu->practiceText->get_visible());
  // Switching the toggles is expected to raise this flag although no other difficulty was chosen.
  EXPECT_TRUE(PlayState::changedDifficulty);
  EXPECT_EQ(state->get_subState(), menu) << "still open";
}

TEST_F(PlayStateFlowTest, ADifficultyIsChosenFromTheSubMenuEvenWhenNamedLikeAnItem) {
  // "Resume" is a difficulty here: in the sub-menu it loads its chart,
  // which is missing, so the menu gives up and returns to free play.
  CoolUtil::difficulties = {"Resume", "Normal"};
  // The file for "Normal" carries no suffix, while "Resume" asks for "x-resume". Writing x.json
  // alone therefore lets one choice load and the other fail.
  gametest::writeFile("assets/data/x/x.json",
                      "{\"song\": " + platform::rt::Json::stringify(chartWith("x", notesEverySecond(1, 10000))) + "}");
  struct Case {
    const char* choice;
    const char* switchedTo;
    int32_t difficulty;
  };
  for (const Case& c : {Case{"Resume", "FreeplayState", 0}, Case{"Normal", "", 1}}) {
    // Choosing a difficulty ends chart mode, as checked below, so it is switched on again for each
    // case.
    PlayState::chartingMode = true;
    PlayState::storyDifficulty = 0;
    StateLookup::lastRequested.clear();
    auto state = play(chartWith("x", notesEverySecond(1, 10000)));
    auto menu = pauseMenu(state);
    ASSERT_TRUE(menu);
    choose(menu, "Change Difficulty");
    choose(menu, c.choice);
    EXPECT_EQ(StateLookup::lastRequested, c.switchedTo) << c.choice;
    EXPECT_FALSE(PlayState::chartingMode) << c.choice;
    // For "Normal" the chart is loaded and the difficulty moves from 0 to 1. For "Resume" the
    // trace shows that the load was tried under the difficulty's name, so the word was not taken
    // as the menu item.
    if (std::string(c.choice) == "Normal") {
      EXPECT_EQ(PlayState::storyDifficulty, c.difficulty);
      EXPECT_TRUE(PlayState::changedDifficulty);
      EXPECT_EQ(PlayState::SONG.get("song").asString(), "x");
    } else {
      EXPECT_TRUE(std::any_of(gametest::traces().begin(), gametest::traces().end(), [](const std::string& line) {
        return line.find("\"x-resume\" cannot be loaded") != std::string::npos;
      }));
    }
    game.seconds(2);  // the switch asked for lands before the next case
  }
}

TEST_F(PlayStateFlowTest, ThePauseMusicFadesInToHalfOverFiftySeconds) {
  auto menu = make<PauseSubState>();
  ASSERT_TRUE(menu->pauseMusic);
  EXPECT_EQ(menu->pauseMusic->get_volume(), 0);
  EXPECT_LE(menu->pauseMusic->get_time(), menu->pauseMusic->get_length() / 2) << "starts in the first half";
  // The volume rises by 0.01 a second: 49 updates of one second give 0.49.
  for (int i = 0; i < 49; ++i) menu->update(1.0);
  EXPECT_NEAR(menu->pauseMusic->get_volume(), 0.49, 1e-9);
  // By now 52 seconds have passed, which would be 0.52 without a limit. Up to 0.51 is accepted,
  // since a step of a whole second can overshoot the half a little.
  for (int i = 0; i < 3; ++i) menu->update(1.0);
  EXPECT_NEAR(menu->pauseMusic->get_volume(), 0.5, 0.01) << "and no further";
  EXPECT_GE(menu->pauseMusic->get_volume(), 0.5 - 1e-9);
  menu->destroy();
}

TEST_F(PlayStateFlowTest, ScriptsCanStopThePauseAndTheDeath) {
  for (const char* event : {"onPause", "onGameOver"}) {
    auto state = play(chartWith("x", notesEverySecond(1, 10000)));
    // Added once the state exists, so no script file or loader is needed.
    state->luaArray.push_back(make<VetoScript>(event));
    settle(state);
    if (std::string(event) == "onPause") press(FlxKey::ENTER);
    else state->health = 0;
    game.frame();
    EXPECT_FALSE(state->get_subState()) << event;
    EXPECT_FALSE(state->paused) << event;
    EXPECT_FALSE(state->isDead) << event;
    state->luaArray.clear();
  }
}

TEST_F(PlayStateFlowTest, GameOverFollowsFromFrameTwelveThenLoopsItsMusicOnce) {
  auto state = play(chartWith("x", notesEverySecond(1, 10000)));
  auto over = die(state, "bf-dead");
  ASSERT_TRUE(over);
  EXPECT_TRUE(state->isDead);
  EXPECT_EQ(animOf(over), "firstDeath");
  // At 24 frames a second, frame 12 of the 20 comes half a second into the animation. Until then
  // the camera must not follow; one more frame after the loop lets the death screen react to frame
  // 12.
  while (over->boyfriend->animation->get_curAnim()->curFrame < 12) {
    EXPECT_FALSE(over->isFollowingAlready) << "frame " << over->boyfriend->animation->get_curAnim()->curFrame;
    game.frame();
  }
  game.frame();
  EXPECT_TRUE(over->isFollowingAlready);
  EXPECT_EQ(flixel::FlxG::camera->get_target(), over->camFollowPos);
  while (animOf(over) == "firstDeath" && !over->boyfriend->animation->get_finished()) game.frame();
  game.frames(2);
  ASSERT_TRUE(flixel::FlxG::sound->music);
  EXPECT_EQ(flixel::FlxG::sound->music->get_sound(), Paths::music("gameOver"));
  EXPECT_EQ(animOf(over), "deathLoop");
  flixel::FlxG::sound->music->set_volume(0.3);  // a second start would put it back to 1
  game.seconds(1);
  EXPECT_DOUBLE_EQ(flixel::FlxG::sound->music->get_volume(), 0.3);
}

TEST_F(PlayStateFlowTest, GameOverRetriesOnceAndBackLeavesUnlessTheRetryBegan) {
  struct Case {
    std::vector<int32_t> keys;
    const char* leftFor;
    std::vector<std::string> confirms;
  };
  // A second ENTER, or an ESCAPE after ENTER, must add no second onGameOverConfirm, and once a
  // retry has begun ESCAPE no longer leads to the menu. Leaving at once reports `false`.
  const std::vector<Case> cases = {
      {{FlxKey::ENTER, FlxKey::ENTER}, "", {"onGameOverConfirm true"}},
      {{FlxKey::ESCAPE}, "FreeplayState", {"onGameOverConfirm false"}},
      {{FlxKey::ENTER, FlxKey::ESCAPE}, "", {"onGameOverConfirm true"}},
  };
  std::vector<std::string> log;
  for (const Case& c : cases) {
    StateLookup::lastRequested.clear();
    log.clear();
    auto state = play(chartWith("x", notesEverySecond(1, 10000)));
    state->luaArray.push_back(make<LogScript>(&log));
    auto over = die(state, "bf-dead");
    ASSERT_TRUE(over);
    size_t timers = 0;
    for (const int32_t code : c.keys) {
      press(code);
      size_t now = 0;
      flixel::util::FlxTimer::globalManager->forEach([&](const Ref<flixel::util::FlxTimer>&) { ++now; });
      if (code == c.keys.front()) timers = now;
      EXPECT_EQ(now, timers) << "one timer for all the accepts";
    }
    std::vector<std::string> confirms;
    for (const std::string& line : log)
      if (line.rfind("onGameOverConfirm", 0) == 0) confirms.push_back(line);
    EXPECT_EQ(confirms, c.confirms) << c.keys.size();
    EXPECT_EQ(StateLookup::lastRequested, c.leftFor);
    if (c.keys.front() == FlxKey::ENTER) {
      EXPECT_TRUE(over->isEnding);
      EXPECT_EQ(animOf(over), "deathConfirm");
    } else {
      ASSERT_TRUE(flixel::FlxG::sound->music);
      EXPECT_EQ(flixel::FlxG::sound->music->get_sound(), Paths::music("freakyMenu"));
    }
    state->luaArray.clear();
    game.seconds(4);  // the retry's fade and reset, or the menu switch, land before the next case
  }
}

TEST_F(PlayStateFlowTest, ADeathCharacterWithoutFirstDeathNeverMovesTheCamera) {
  auto state = play(chartWith("x", notesEverySecond(1, 10000)));
  auto over = die(state);
  ASSERT_TRUE(over);
  // Two seconds is well past the half second after which the other death character starts the
  // camera.
  game.seconds(2);
  EXPECT_FALSE(over->isFollowingAlready);
  EXPECT_FALSE(flixel::FlxG::camera->get_target());
  EXPECT_DOUBLE_EQ(flixel::FlxG::camera->scroll->x, 0);
  EXPECT_DOUBLE_EQ(flixel::FlxG::camera->scroll->y, 0);
  EXPECT_FALSE(flixel::FlxG::sound->music && flixel::FlxG::sound->music->get_sound() == Paths::music("gameOver"));
}

TEST_F(PlayStateFlowTest, ThePixelCountdownUsesThePixelImagesAndSounds) {
  gametest::writeFile("assets/stages/pixels.json", "{\"directory\": \"\", \"defaultZoom\": 1, \"isPixelStage\": true,"
                                                   " \"boyfriend\": [770, 100], \"girlfriend\": [400, 130],"
                                                   " \"opponent\": [100, 100]}");
  // Each picture has a width of its own.
  const std::vector<std::pair<const char*, int32_t>> pictures = {{"ready", 7}, {"set", 8}, {"go", 9},
      {"pixelUI/ready-pixel", 5}, {"pixelUI/set-pixel", 4}, {"pixelUI/date-pixel", 3}};
  for (const auto& [key, width] : pictures) gametest::writePng(std::string("assets/images/") + key + ".png", width, 2, 0xFFFFFFFF);
  struct Case {
    const char* stage;
    std::vector<std::string> keys;
    std::vector<int32_t> widths;  // ready, set, go
  };
  // The widths tell which set of pictures was used and the keys which set of sounds. Only the
  // stage differs between the cases.
  const std::vector<Case> cases = {
      {"nowhere", {"intro3", "intro2", "intro1", "introGo"}, {7, 8, 9}},
      {"pixels", {"intro3-pixel", "intro2-pixel", "intro1-pixel", "introGo-pixel"}, {5, 4, 3}},
  };
  for (const Case& c : cases) {
    auto state = play(chartWith("x", notesEverySecond(1, 10000), "", std::string(", \"stage\": \"") + c.stage + "\""));
    // Emptied after the state is made, so the names found at the end were asked for while the
    // countdown ran.
    Paths::localTrackedAssets.clear();
    // Each picture's width, read in the frame it appears.
    std::vector<int32_t> widths(3, 0);
    // 150 frames are 3 seconds, enough for the countdown of 2.5. The loop ends as soon as the
    // width of the last picture is known.
    for (int i = 0; i < 150 && !widths[2]; ++i) {
      game.frame();
      // Pointers to the state's own fields, so each frame sees whatever picture is there now; a
      // width already noted is not overwritten.
      const Ref<flixel::FlxSprite>* slots[] = {&state->countdownReady, &state->countdownSet, &state->countdownGo};
      for (size_t k = 0; k < 3; ++k)
        if (*slots[k] && !widths[k]) widths[k] = (*slots[k])->frameWidth;
    }
    EXPECT_EQ(widths, c.widths) << c.stage;
    game.seconds(0.5);
    // Keeps the order of the first requests and drops repeats, so the comparison also proves that
    // the sounds come in countdown order.
    std::vector<std::string> asked;
    for (const std::string& key : Paths::localTrackedAssets)
      if (std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end() &&
          std::find(asked.begin(), asked.end(), key) == asked.end())
        asked.push_back(key);
    EXPECT_EQ(asked, c.keys) << c.stage;
  }
}

TEST_F(PlayStateFlowTest, DownscrollClipsAHeldHoldAtTheReceptorsCentreOnly) {
  ClientPrefs::downScroll = true;
  auto state = play(chartWith("x", "[2000, 0, 1000], [2000, 1, 1000]"));
  stepTo(2000);
  key(true, state->keysArray[0][0], 2000);  // lane 0 held, lane 1 never pressed
  // Halfway through both one-second holds.
  stepTo(2500);
  int32_t clipped = 0;
  for (const auto& note : state->notes->members) {
    if (!note || !note->isSustainNote) continue;
    auto rect = note->get_clipRect();
    if (note->noteData == 1) {
      EXPECT_FALSE(rect) << "an unheld hold is not clipped";
    } else if (rect) {
      ++clipped;
      // The visible part reaches to the bottom edge of the frame: with a frame 40 high and a
      // rectangle 30 high, it starts at 10.
      EXPECT_NEAR(rect->y, note->frameHeight - rect->height, 1e-9);
    }
  }
  // Without this the loop would pass even if no piece had been clipped.
  EXPECT_GT(clipped, 0);
  ClientPrefs::downScroll = false;
}

// -- The ends of a story week -------------------------------------------------------

namespace {

using Transitionable = flixel::addons::transition::FlxTransitionableState;

// Puts the player in the second of two weeks, so the tests can tell whether the result is booked
// under "lantern-week" and not under its neighbour.
class PlayStateStoryEndTest : public PlayStateFlowTest {
 protected:
  void SetUp() override {
    PlayStateFlowTest::SetUp();
    PlayState::isStoryMode = true;
    PlayState::seenCutscene = false;
    WeekData::weeksList = {"first-week", "lantern-week"};
    PlayState::storyWeek = 1;
  }
  void TearDown() override {
    StoryMenuState::weekCompleted->remove("lantern-week");
    ClientPrefs::gameplaySettings->remove("botplay");
    // The songs played to the end here store scores, which would otherwise be found by later
    // tests.
    for (const char* song : {"First Song", "Eggnog", "Last Song"}) Highscore::resetSong(song, PlayState::storyDifficulty);
    PlayState::storyWeek = 0;
    PlayState::seenCutscene = false;
    PlayStateFlowTest::TearDown();
  }
  // The week's next chart, as the week's song folder holds it.
  static void writeNextChart(const std::string& song, const std::string& folder) {
    // The loader expects folder/folder plus the difficulty's suffix, with the chart inside an
    // outer "song" object.
    gametest::writeFile("assets/data/" + folder + "/" + folder + CoolUtil::getDifficultyFilePath(PlayState::storyDifficulty) + ".json",
                        "{\"song\": " + chartText(song, notesEverySecond(1)) + "}");
  }
  // Plays `song` of the week (one note at 2 s, hit on time) until it ends.
  Ref<PlayState> playToTheEnd(const std::string& song) {
    auto state = play(chartWith(song, notesEverySecond(1)));
    settle(state);
    stepTo(2000);
    tap(state->keysArray[0][0], 2000);
    // The song ends at 3000, about 50 frames after the note, so 200 leave plenty of room. The loop
    // stops in the very frame the end begins, which lets callers look at the old state before the
    // switch lands. EXPECT is used because ASSERT cannot leave a function that returns a value.
    for (int i = 0; i < 200 && !state->endingSong; ++i) game.frame();
    EXPECT_TRUE(state->endingSong) << song << " ended";
    return state;
  }
};

}  // namespace

TEST_F(PlayStateStoryEndTest, TheWeekGoesOnToItsNextSongWithoutFadesAndWithTheSameCamera) {
  writeNextChart("Second Song", "second-song");
  PlayState::storyPlaylist = {"First Song", "Second Song"};
  PlayState::campaignScore = 700;
  PlayState::campaignMisses = 1;
  auto state = playToTheEnd("First Song");
  // Kept by the test so that they can be compared with the next state's camera once this state has
  // been replaced.
  const auto camFollow = state->camFollow;
  const auto camFollowPos = state->camFollowPos;
  // By this point the finished song has left the playlist, its 350 points are in the campaign
  // total, and SONG already holds the next chart although the old state is still showing.
  EXPECT_EQ(PlayState::storyPlaylist, std::vector<std::string>{"Second Song"});
  EXPECT_EQ(PlayState::campaignScore, 700 + 350);
  EXPECT_EQ(PlayState::campaignMisses, 1);
  EXPECT_EQ(PlayState::SONG.get("song").asString(), "Second Song");
  EXPECT_EQ(PlayState::prevCamFollow, camFollow);
  EXPECT_EQ(PlayState::prevCamFollowPos, camFollowPos);
  EXPECT_EQ(gametest::countTraces("LOADING NEXT SONG"), 1);
  EXPECT_EQ(gametest::countTraces("second-song" + CoolUtil::getDifficultyFilePath(PlayState::storyDifficulty)), 1);
  // The switch took the fade-out's flag and left the fade-in's for the next song.
  EXPECT_FALSE(state->get_subState()) << "no fade out";
  EXPECT_TRUE(Transitionable::skipNextTransOut);
  EXPECT_TRUE(StateLookup::lastRequested.empty()) << "no menu";
  // One frame is enough for the requested switch to take place, since no fade delays it.
  game.frame();
  auto next = flixel::FlxG::get_state().cast<PlayState>();
  ASSERT_TRUE(next);
  ASSERT_NE(next, state);
  EXPECT_FALSE(next->get_subState()) << "no fade in";
  EXPECT_FALSE(Transitionable::skipNextTransOut);
  EXPECT_EQ(next->camFollow, camFollow) << "the next song starts with the same camera";
  EXPECT_EQ(next->camFollowPos, camFollowPos);
  // The next state has taken the camera over and cleared the statics, so a later song cannot pick
  // up the old one by accident.
  EXPECT_FALSE(PlayState::prevCamFollow);
  EXPECT_FALSE(PlayState::prevCamFollowPos);
  EXPECT_TRUE(std::find(next->members.begin(), next->members.end(), camFollowPos) != next->members.end());
  // The handed-over camera goes on following in the next song.
  game.seconds(0.5);
  EXPECT_EQ(flixel::FlxG::get_state(), next);
  // The first song's points are counted once; entering the next song does not add them again.
  EXPECT_EQ(PlayState::campaignScore, 700 + 350);
}

TEST_F(PlayStateStoryEndTest, AfterEggnogTheScreenGoesBlackForASecondAndAHalf) {
  writeNextChart("Winter Horrorland", "winter-horrorland");
  PlayState::storyPlaylist = {"Eggnog", "Winter Horrorland"};
  // Emptied before the song so that the sound found below was asked for during this test.
  Paths::localTrackedAssets.clear();
  auto state = playToTheEnd("Eggnog");
  EXPECT_FALSE(state->camHUD->get_visible());
  EXPECT_TRUE(std::find(Paths::localTrackedAssets.begin(), Paths::localTrackedAssets.end(), "Lights_Shut_off") !=
              Paths::localTrackedAssets.end());
  // The black sheet: three screens wide and high, fixed to the camera, its corner a screen up and left.
  Ref<flixel::FlxSprite> black;
  // No other sprite is expected to be three screens wide, so the width identifies the sheet.
  for (const auto& member : state->members)
    if (auto sprite = member.cast<flixel::FlxSprite>(); sprite && sprite->frameWidth == 3 * flixel::FlxG::width)
      black = sprite;
  ASSERT_TRUE(black);
  EXPECT_EQ(black->frameHeight, 3 * flixel::FlxG::height);
  EXPECT_EQ(black->get_pixels()->getPixel32(0, 0), 0xFF000000u);
  EXPECT_DOUBLE_EQ(black->x, -flixel::FlxG::width * state->camGame->get_zoom());
  EXPECT_DOUBLE_EQ(black->y, -flixel::FlxG::height * state->camGame->get_zoom());
  EXPECT_DOUBLE_EQ(black->scrollFactor->x, 0);
  EXPECT_DOUBLE_EQ(black->scrollFactor->y, 0);
  EXPECT_EQ(PlayState::SONG.get("song").asString(), "Winter Horrorland");
  // Both flags stay set through the wait.
  game.seconds(1.4);
  EXPECT_EQ(flixel::FlxG::get_state(), state) << "still waiting";
  EXPECT_TRUE(Transitionable::skipNextTransIn);
  EXPECT_TRUE(Transitionable::skipNextTransOut);
  // 1.4 + 0.2 = 1.6 seconds, just past the wait of 1.5, so the two checks enclose the moment of
  // the switch.
  game.seconds(0.2);
  auto next = flixel::FlxG::get_state().cast<PlayState>();
  ASSERT_TRUE(next);
  EXPECT_NE(next, state);
  EXPECT_FALSE(next->get_subState()) << "no fade in";
}

TEST_F(PlayStateStoryEndTest, TheLastSongOfAWeekCompletesItUnlessPracticeOrTheBotWasUsed) {
  struct Case {
    const char* setting;  // a gameplay setting turned on, or none
    bool completes;
  };
  for (const Case& c : {Case{nullptr, true}, Case{"practice", false}, Case{"botplay", false}}) {
    SCOPED_TRACE(c.setting ? c.setting : "no setting");
    screentest::ScreenTestGame::resetFlags();  // the last case's fade to the menu must not end this one
    gametest::SettingsSlots slots;
    // Turned on before playToTheEnd() makes the state, so the whole song is played under the
    // setting.
    if (c.setting) ClientPrefs::gameplaySettings->set(c.setting, Value(true));
    PlayState::storyPlaylist = {"Last Song"};
    PlayState::campaignScore = 1000;
    StateLookup::lastRequested.clear();
    auto state = playToTheEnd("Last Song");
    EXPECT_TRUE(PlayState::storyPlaylist.empty());
    EXPECT_EQ(StateLookup::lastRequested, "StoryMenuState");
    ASSERT_TRUE(flixel::FlxG::sound->music);
    EXPECT_EQ(flixel::FlxG::sound->music->get_sound(), Paths::music("freakyMenu")) << "the menu music plays";
    EXPECT_TRUE(state->transitioning);
    // find() gives null for a week that was never entered, which counts as not completed.
    const Value* done = StoryMenuState::weekCompleted->find("lantern-week");
    EXPECT_EQ(done && done->truthy(), c.completes);
    EXPECT_FALSE(StoryMenuState::weekCompleted->find("first-week")) << "only the week played";
    const int32_t campaign = 1000 + (c.setting ? 0 : 350);  // practice and the bot score nothing
    EXPECT_EQ(PlayState::campaignScore, campaign);
    // Without completion nothing is stored for the week, even though the campaign total still
    // stands at 1000.
    EXPECT_EQ(Highscore::getWeekScore("lantern-week", PlayState::storyDifficulty), c.completes ? campaign : 0);
    // What the next run reads from the disk.
    gametest::SettingsSlots::forget();
    gametest::SettingsSlots::bind();
    Value saved = gametest::SettingsSlots::data()->get("weekCompleted");
    EXPECT_EQ(saved.isRecord() && saved.get("lantern-week").truthy(), c.completes);
    ClientPrefs::gameplaySettings->remove(c.setting ? c.setting : "");
    // The first case completes the week. If its mark and score stayed, the two cases that must not
    // complete it would find them.
    StoryMenuState::weekCompleted->remove("lantern-week");
    Highscore::resetWeek("lantern-week", PlayState::storyDifficulty);
  }
}
