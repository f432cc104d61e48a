// Song play from a fixture chart on the stepped clock (20 ms steps, no
// instrumental: the song clock runs on the frame time): the countdown, the
// receptor rows, note spawning, presses judged by their timestamps, the
// rating, the end of the song with the achievement hook, and the events
// the scripts see.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameplayObjectsTestSupport.h"
#include "Highscore.h"
#include "PlayState.h"
#include "StateLookup.h"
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
Value chartWith(const std::string& song, const std::string& playerNotes, const std::string& opponentNotes = "",
                const std::string& extra = "") {
  return platform::rt::Json::parse(
      "{\"song\": \"" + song + "\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"validScore\": true,"
      " \"player1\": \"bf\", \"player2\": \"bf\", \"stage\": \"nowhere\"" + extra +
      ", \"notes\": [{\"sectionNotes\": [" + playerNotes + "], \"mustHitSection\": true, \"gfSection\": false},"
      " {\"sectionNotes\": [" + opponentNotes + "], \"mustHitSection\": false, \"gfSection\": false}]}");
}

// Records every event a script gets, with its arguments.
struct LogScript : SongScript {
  LogScript(std::vector<std::string>* log, std::function<void(const std::string&)> onEvent = nullptr)
      : SongScript("log.lua"), log(log), onEvent(std::move(onEvent)) {}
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

class PlayStatePlayTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    gameplaytest::GameplayObjectsTest::SetUp();
    // The display kit's clock is the game's: timestamps and steps share it.
    oldTimer = platform::app::Lib::setTimeSource([this] { return game.now + extraMs; });
    ClientPrefs::ghostTapping = false;
  }
  void TearDown() override {
    platform::app::Lib::setTimeSource(oldTimer);
    PlayState::SONG = Value();
    PlayState::isStoryMode = false;
    PlayState::chartingMode = false;
    SongScript::installLoader(nullptr);
    SongAchievements::install(nullptr);
    StateLookup::lastRequested.clear();
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  Ref<PlayState> play(const Value& song) {
    PlayState::SONG = song;
    return game.show(make<PlayState>());
  }
  // Steps until the song clock of the last step is within one step before `ms`.
  void stepTo(double ms) {
    for (int guard = 0; guard < 100000 && Conductor::songPosition + testing_input::InputTestGame::kStepMs <= ms; ++guard)
      game.frame();
  }
  // A key event stamped `atMs` on the song clock and delivered `delayMs` later.
  void key(bool down, int32_t keyCode, double atMs, int32_t delayMs = 0) {
    // Letters carry their character, as the window system sends them.
    const int32_t charCode = keyCode >= 'A' && keyCode <= 'Z' ? keyCode - 'A' + 'a' : 0;
    auto event = make<platform::app::KeyboardEvent>(down ? "keyDown" : "keyUp", true, false, charCode, keyCode);
    event->timestamp = game.now + static_cast<int32_t>(std::lround(atMs - Conductor::songPosition));
    extraMs = event->timestamp - game.now + delayMs;
    game.stage->dispatchEvent(event);
    extraMs = 0;
  }
  void tap(int32_t keyCode, double atMs, int32_t delayMs = 0) {
    key(true, keyCode, atMs, delayMs);
    key(false, keyCode, atMs, delayMs);
  }
  // The judgement the last press gave, "miss" for a press that hit nothing.
  std::string lastJudgement(const PlayState& p) {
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
  int32_t extraMs = 0;
  std::vector<int32_t> counts = {0, 0, 0, 0, 0};
};

std::string notesEverySecond(int count, int from = 2000, int lane = 0) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += (i ? ", [" : "[") + std::to_string(from + 1000 * i) + ", " + std::to_string(lane) + ", 0]";
  return out;
}

}  // namespace

TEST_F(PlayStatePlayTest, TheRatingNamesTheAccuracyAndTheLabelTheWorstEvent) {
  auto state = play(chartWith("x", ""));
  struct Case {
    double hit;
    int played, sicks, goods, bads, misses;
    const char* name;
    const char* fc;
  };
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
    state->ratingName = "?";
    state->RecalculateRating();
    EXPECT_EQ(state->ratingName, c.name) << c.hit << "/" << c.played;
    EXPECT_EQ(state->ratingFC.value_or("-"), c.fc) << c.hit << "/" << c.played;
  }
}

TEST_F(PlayStatePlayTest, TheScoreLineShowsTheRatingOnlyOnceThereIsOne) {
  auto state = play(chartWith("x", ""));
  game.frame();
  EXPECT_EQ(state->scoreTxt->get_text(), "Score: 0 | Misses: 0 | Rating: ?");
  state->totalPlayed = 1;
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
    EXPECT_EQ(state->strumLineNotes->members.size(), 8u);
  }
  ClientPrefs::middleScroll = false;
}

TEST_F(PlayStatePlayTest, TheCountdownTicksFiveTimesAndTheSongStartsAtZero) {
  for (bool skip : {false, true}) {
    std::vector<std::string> log;
    double clockAtStart = 0;
    SongScript::installLoader([&](const std::string&) -> Ref<SongScript> {
      return make<LogScript>(&log, [&](const std::string& event) {
        if (skip && event == "onStartCountdown") PlayState::get_instance()->skipCountdown = true;
        if (event == "onCountdownStarted") clockAtStart = Conductor::songPosition;
      });
    });
    gametest::writeFile("assets/scripts/log.lua", "-- log");
    auto state = play(chartWith("x", "[4000, 0, 0]"));
    EXPECT_TRUE(state->startedCountdown);
    EXPECT_DOUBLE_EQ(clockAtStart, -5 * Conductor::crochet) << "five beats back";
    game.seconds(3);
    std::vector<std::string> ticks;
    bool started = false;
    for (const std::string& line : log) {
      if (line.rfind("onCountdownTick", 0) == 0) ticks.push_back(line);
      started = started || line == "onSongStart";
    }
    if (skip)
      EXPECT_EQ(ticks, (std::vector<std::string>{"onCountdownTick 3", "onCountdownTick 4", "onCountdownTick 5",
                                                 "onCountdownTick 6", "onCountdownTick 7"}));
    else
      EXPECT_EQ(ticks, (std::vector<std::string>{"onCountdownTick 0", "onCountdownTick 1", "onCountdownTick 2",
                                                 "onCountdownTick 3", "onCountdownTick 4"}));
    EXPECT_TRUE(started);
    EXPECT_FALSE(state->startingSong);
    EXPECT_EQ(static_cast<bool>(state->countdownGo), !skip) << "no images when skipping";
    state->luaArray.clear();
  }
}

TEST_F(PlayStatePlayTest, NotesEnterTheFieldInsideTheSpawnWindow) {
  struct Case {
    double speed;
    double enters;
  };
  for (const Case& c : std::vector<Case>{{1, 8500}, {0.5, 7000}, {3, 8500}, {0.999, 8500}}) {
    auto state = play(chartWith("x", "[10000, 0, 0]", "", ", \"speed\": " + platform::rt::formatFloat(c.speed)));
    state->cpuControlled = true;
    while (state->notes->get_length() == 0 && Conductor::songPosition < 10000) game.frame();
    EXPECT_LT(10000 - Conductor::songPosition, 10000 - c.enters) << c.speed;
    EXPECT_GE(10000 - (Conductor::songPosition - 20), 10000 - c.enters) << c.speed << ": not a step earlier";
  }
}

TEST_F(PlayStatePlayTest, APressIsJudgedByItsTimestamp) {
  struct Row {
    double delta;
    const char* judgement;
  };
  const std::vector<Row> rows = {
      {0, "sick"},     {45, "sick"},    {-45, "sick"}, {46, "good"},  {-46, "good"}, {90, "good"},
      {-90, "good"},   {91, "bad"},     {-91, "bad"},  {135, "bad"},  {-135, "bad"}, {136, "shit"},
      {-136, "shit"},  {-140, "shit"},  {160, "shit"}, {-200, "miss"},
  };
  const std::vector<Row> shifted = {  // ratingOffset 10: the edges move by 10 ms
      {55, "sick"},  {-35, "sick"}, {56, "good"},  {-36, "good"}, {100, "good"}, {-80, "good"},
      {101, "bad"},  {-81, "bad"},  {145, "bad"},  {-125, "bad"}, {146, "shit"}, {-126, "shit"},
  };
  struct Run {
    const std::vector<Row>* rows;
    int32_t ratingOffset;
    int32_t delay;
  };
  std::vector<Row> inner;
  for (const Row& r : rows)
    if (std::abs(r.delta) <= 136) inner.push_back(r);
  for (const Run& run : std::vector<Run>{{&rows, 0, 0}, {&shifted, 10, 0}, {&inner, 0, 12}}) {
    ClientPrefs::ratingOffset = run.ratingOffset;
    auto state = play(chartWith("x", notesEverySecond(static_cast<int>(run.rows->size()))));
    counts = {0, 0, 0, 0, 0};
    const int32_t left = state->keysArray[0][0];
    for (size_t i = 0; i < run.rows->size(); ++i) {
      const Row& row = (*run.rows)[i];
      const double at = 2000 + 1000.0 * static_cast<double>(i) + row.delta;
      stepTo(at);
      tap(left, at, run.delay);
      EXPECT_EQ(lastJudgement(*state), row.judgement)
          << "delta " << row.delta << ", offset " << run.ratingOffset << ", delay " << run.delay;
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
  stepTo(2200);
  EXPECT_EQ(state->songMisses, 1) << "retired as a miss at 165 ms";
  tap(state->keysArray[0][0], 2200);
  EXPECT_EQ(state->songMisses, 2) << "and the press hits nothing";
  EXPECT_EQ(state->songScore, -20);
  EXPECT_EQ(state->combo, 0);
}

TEST_F(PlayStatePlayTest, TwoLanesPressedInOneStepAreEachJudgedByTheirOwnTime) {
  auto state = play(chartWith("x", "[2000, 0, 0], [2000, 1, 0]"));
  stepTo(2062);
  tap(state->keysArray[0][0], 2010);
  tap(state->keysArray[1][0], 2060);
  EXPECT_EQ(state->sicks, 1);
  EXPECT_EQ(state->goods, 1);
  EXPECT_EQ(state->songScore, 700);
}

TEST_F(PlayStatePlayTest, KeyRepeatsAndUnboundKeysHitNothing) {
  std::vector<std::string> log;
  gametest::writeFile("assets/scripts/log.lua", "-- log");
  SongScript::installLoader([&](const std::string&) -> Ref<SongScript> { return make<LogScript>(&log); });
  auto state = play(chartWith("x", "[2000, 0, 0], [2000.5, 0, 0], [2001.5, 0, 0]"));
  const int32_t left = state->keysArray[0][0];
  stepTo(2000);
  key(true, left, 2000);
  EXPECT_EQ(state->sicks, 2) << "one press hits the notes stacked within 1 ms";
  key(true, left, 2001);  // the OS repeats the held key
  EXPECT_EQ(state->sicks, 2);
  EXPECT_EQ(state->songMisses, 0);
  key(false, left, 2001);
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
  stepTo(-30);
  tap(state->keysArray[0][0], -10);
  EXPECT_EQ(state->sicks, 1) << "judged 10 ms early on the countdown clock";
  EXPECT_EQ(state->songMisses, 0);
}

TEST_F(PlayStatePlayTest, GfSpeedOfZeroOrLessNeverDivides) {
  auto state = play(chartWith("x", notesEverySecond(1)));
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
    if (queue.empty()) return std::nullopt;
    std::string id = queue.front();
    queue.erase(queue.begin());
    return id;
  }
  Ref<flixel::FlxBasic> makePopUp(const std::string& id, const Ref<flixel::FlxCamera>&,
                                  platform::rt::Callable onFinish) override {
    shown.push_back(id + (StateLookup::lastRequested.empty() ? "" : " after the switch"));
    return make<PopUp>(std::move(onFinish));
  }
  std::vector<std::string> queue = {"hype", "two_keys"};
  std::vector<std::string> shown;
};
}  // namespace

TEST_F(PlayStatePlayTest, TheEndShowsEachAchievementThenSavesAndLeavesForFreePlay) {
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
  game.seconds(0.2);
  EXPECT_EQ(hook->shown, (std::vector<std::string>{"hype", "two_keys"}));
  EXPECT_EQ(StateLookup::lastRequested, "FreeplayState");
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
  EXPECT_EQ(state->songScore, 350);
  stepTo(3200);
  EXPECT_TRUE(state->endingSong);
  EXPECT_EQ(Highscore::getScore("Edited Song", PlayState::storyDifficulty), 0);
  EXPECT_FALSE(state->transitioning) << "the chart editor is next, not a menu";
}

TEST_F(PlayStatePlayTest, DeathComesAtZeroHealthButNotInPractice) {
  struct Case {
    double health;
    bool instakill, practice, skip, dies;
  };
  for (const Case& c : std::vector<Case>{{0, false, false, false, true},
                                         {0.5, false, false, false, false},
                                         {2, true, false, true, true},
                                         {0, false, true, false, false},
                                         {2, true, true, true, false}}) {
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
  stepTo(1700);
  tap(up, 1700);  // hits nothing: a miss press
  game.seconds(1);  // the song ends at 2.5 s (a second after its last note)
  // The first time each kind of event came, with its arguments.
  std::vector<std::string> firsts;
  std::map<std::string, bool> seen;
  for (std::string line : log) {
    std::string name = line.substr(0, line.find(' '));
    // The index in the note group depends on the draw order: not compared.
    if (name == "goodNoteHit" || name == "opponentNoteHit") line = name + " _" + line.substr(line.find(' ', name.size() + 1));
    const bool everyFrame = name == "onUpdate" || name == "onUpdatePost" || name == "onStepHit" || name == "onBeatHit";
    if (seen[name]) continue;
    seen[name] = true;
    if (everyFrame) continue;
    firsts.push_back(line);
  }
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
    PlayState::seenCutscene = false;
    auto state = play(chartWith(c.song, notesEverySecond(2, 6000)));
    EXPECT_TRUE(state->inCutscene) << c.song;
    EXPECT_FALSE(state->camHUD->get_visible()) << c.song;
    EXPECT_FALSE(state->startedCountdown) << c.song;
    game.seconds(c.hudBackAfter + 0.1);
    EXPECT_TRUE(state->camHUD->get_visible()) << c.song;
    game.seconds(3);
    EXPECT_TRUE(state->startedCountdown) << c.song << ": the countdown follows the opening";
    EXPECT_TRUE(PlayState::seenCutscene);
  }
  PlayState::seenCutscene = false;
}

TEST_F(PlayStatePlayTest, EffectUpdatesRunInOrderAtTheEndOfEachUpdate) {
  auto play = this->play(chartWith("x", ""));
  std::vector<std::string> calls;
  play->shaderUpdates.push_back(platform::rt::Callable::from([&](double elapsed) {
    calls.push_back("first " + std::to_string(static_cast<int>(elapsed * 1000 + 0.5)));
    if (calls.size() == 1)
      play->shaderUpdates.push_back(platform::rt::Callable::from([&](double) { calls.push_back("added"); }));
  }));
  play->update(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 20", "added"}));
  play->addTextToDebug("one");
  play->addTextToDebug("two");
  ASSERT_GE(play->luaDebugGroup->members.size(), 2u);
  EXPECT_EQ(play->luaDebugGroup->members[0]->get_text(), "two") << "the newest on top";
  EXPECT_EQ(play->luaDebugGroup->members[0]->y, 10);
  EXPECT_EQ(play->luaDebugGroup->members[1]->y, 30);
}
