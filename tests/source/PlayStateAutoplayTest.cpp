// Whole songs of the generated content played on the stepped clock, with
// the instrumental and vocals mixed on the loopback device (882 samples a
// 20 ms step, so the music's position is the rendered sample count): a
// scripted player presses every note of the chart at its time (or at the
// offsets of a table), and the figures are worked out from the chart file
// itself, not from song play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "CoolUtil.h"
#include "FreeplayState.h"
#include "GameTestSupport.h"
#include "Highscore.h"
#include "Paths.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "Song.h"
#include "SongScript.h"
#include "StateLookup.h"
#include "StoryMenuState.h"
#include "WeekData.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/Lib.h"
#include "platform/media/AudioTestSupport.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

constexpr const char* kSong = "Lantern Steps";
constexpr const char* kFolder = "lantern-steps";
constexpr int32_t kNormal = 1;
constexpr int32_t kFramesPerStep = testing_media::kRate * testing_input::InputTestGame::kStepMs / 1000;  // 882

// A head note of the chart as its file gives it.
struct ChartNote {
  double time;
  int32_t lane;
  double hold;
  bool player;
};

// Every head note of the chart file that a player can hit (not "Hurt Note").
std::vector<ChartNote> readChart(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Value song = platform::rt::Json::parse(text.str()).get("song");
  std::vector<ChartNote> notes;
  Value sections = song.get("notes");
  for (int32_t s = 0; s < sections.asIArray()->get_length(); ++s) {
    Value section = platform::rt::Reflection::getIndex(sections, s);
    const bool mustHit = section.get("mustHitSection").truthy();
    Value entries = section.get("sectionNotes");
    for (int32_t i = 0; i < entries.asIArray()->get_length(); ++i) {
      Value n = platform::rt::Reflection::getIndex(entries, i);
      auto slot = [&](int32_t k) { return platform::rt::Reflection::getIndex(n, k); };
      if (n.asIArray()->get_length() > 3 && slot(3).toString() == "Hurt Note") continue;
      const double lane = slot(1).asFloat();
      notes.push_back({slot(0).asFloat(), static_cast<int32_t>(lane) % 4, slot(2).asFloat(), (lane > 3) != mustHit});
    }
  }
  std::stable_sort(notes.begin(), notes.end(), [](const ChartNote& a, const ChartNote& b) { return a.time < b.time; });
  return notes;
}

// The figures a run should end with, from the judgement of each press.
struct Expected {
  int32_t sicks = 0, goods = 0, bads = 0, shits = 0, hits = 0, score = 0;
  double accuracy = 0;
  std::string rating, fc;
};

// The rating names by accuracy, as the players know them.
std::string ratingNameOf(double accuracy) {
  static const std::vector<std::pair<double, const char*>> rows = {
      {0.2, "You Suck!"}, {0.4, "Shit"}, {0.5, "Bad"},   {0.6, "Bruh"},  {0.69, "Meh"},
      {0.7, "Nice"},      {0.8, "Good"}, {0.9, "Great"}, {1, "Sick!"},
  };
  if (accuracy >= 1) return "Perfect!!";
  for (const auto& [bound, name] : rows)
    if (accuracy < bound) return name;
  return "Perfect!!";
}

Expected expectedFor(const std::vector<double>& offsets) {
  Expected e;
  double weight = 0;
  for (double offset : offsets) {
    const double d = std::abs(offset);
    if (d <= 45) ++e.sicks, weight += 1;
    else if (d <= 90) ++e.goods, weight += 0.75;
    else if (d <= 135) ++e.bads, weight += 0.5;
    else ++e.shits;
  }
  e.hits = static_cast<int32_t>(offsets.size());
  e.score = 350 * e.hits;
  e.accuracy = weight / static_cast<double>(offsets.size());
  e.rating = ratingNameOf(e.accuracy);
  e.fc = e.bads || e.shits ? "FC" : e.goods ? "GFC" : "SFC";
  return e;
}

// Counts the opponent's head-note hits, as a script sees them.
struct HitCounter : SongScript {
  HitCounter() : SongScript("count.lua") {}
  Value call(const std::string& event, const Ref<platform::rt::Array>& args) override {
    if (event == "opponentNoteHit" && args && args->items.size() > 3 && !args->items[3].truthy()) ++opponentHeads;
    return Value(Function_Continue);
  }
  int32_t opponentHeads = 0;
};

class PlayStateAutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldTimer = platform::app::Lib::setTimeSource([this] { return game.now; });
    Paths::currentModDirectory = "";
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = kNormal;
    ClientPrefs::ghostTapping = false;
    PlayerSettings::reset();
    PlayerSettings::init();
    chart = readChart(std::string("assets/data/") + kFolder + "/" + kFolder + ".json");
    for (const ChartNote& n : chart)
      (n.player ? playerNotes : opponentHeads) += 1;
  }
  void TearDown() override {
    if (auto play = PlayState::get_instance()) play->luaArray.clear();
    PlayerSettings::reset();
    platform::app::Lib::setTimeSource(oldTimer);
    PlayState::SONG = Value();
    PlayState::storyDifficulty = 0;
  }

  Ref<PlayState> start(bool bot) {
    PlayState::SONG = Song::loadFromJson(kFolder, kFolder);
    auto state = game.show(make<PlayState>());
    state->cpuControlled = bot;
    counter = make<HitCounter>();
    state->luaArray.push_back(counter);
    return state;
  }
  // One engine step: the mixer's refill, 20 ms of sound, then the update
  // (no drawing: headless cameras blit in software, and nothing here looks).
  void step() {
    platform::media::SoundMixer::poll();
    sound.render(kFramesPerStep);
    game.now += testing_input::InputTestGame::kStepMs;
    game.game->step();
  }
  // The music's position now, or the song clock before the music plays.
  double heard(const PlayState& state) const {
    auto music = flixel::FlxG::sound ? flixel::FlxG::sound->music : nullptr;
    if (!state.startingSong && music && music->get_channel()) return music->get_channel()->get_position();
    return Conductor::songPosition;
  }
  // A key that went down (or up) at `atMs` on the music's clock, delivered now.
  void key(const PlayState& state, bool down, int32_t lane, double atMs) {
    const int32_t code = state.keysArray[static_cast<size_t>(lane)][0];
    // Letters carry their character, as the window system sends them.
    const int32_t charCode = code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : 0;
    auto event = make<platform::app::KeyboardEvent>(down ? "keyDown" : "keyUp", true, false, charCode, code);
    event->timestamp = game.now - static_cast<int32_t>(std::lround(heard(state) - atMs));
    game.stage->dispatchEvent(event);
  }

  // Plays the song with the player pressing note i of the player's notes
  // at its time + offsets[i % size] (no presses when `offsets` is empty),
  // each held through its hold and let go before the lane's next press;
  // until the end of the song, or half a second after the last note.
  // Gives the offset each note was pressed at.
  std::vector<double> playThrough(const Ref<PlayState>& state, const std::vector<double>& offsets, bool toTheEnd) {
    struct KeyMove {
      double at;
      bool down;
      int32_t lane;
    };
    std::vector<KeyMove> moves;
    std::vector<double> used;
    std::vector<const ChartNote*> mine;
    double lastNote = 0;
    for (const ChartNote& n : chart) {
      if (n.player) mine.push_back(&n);
      lastNote = std::max(lastNote, n.time + n.hold);
    }
    for (size_t i = 0; i < mine.size() && !offsets.empty(); ++i) {
      const ChartNote& n = *mine[i];
      const double offset = offsets[i % offsets.size()];
      used.push_back(offset);
      const double pressAt = n.time + offset;
      // Held half a step past the hold's end (its last piece), one step for a tap.
      double releaseAt = n.hold > 0 ? n.time + n.hold + Conductor::stepCrochet / 2 : pressAt + 20;
      for (size_t j = i + 1; j < mine.size(); ++j)
        if (mine[j]->lane == n.lane) {
          releaseAt = std::min(releaseAt, mine[j]->time + offsets[j % offsets.size()] - 1);
          break;
        }
      moves.push_back({pressAt, true, n.lane});
      moves.push_back({releaseAt, false, n.lane});
    }
    std::stable_sort(moves.begin(), moves.end(), [](const KeyMove& a, const KeyMove& b) { return a.at < b.at; });
    size_t next = 0;
    const int32_t guard = game.now + 200000;
    while (game.now < guard && flixel::FlxG::get_state() == state && !state->endingSong &&
           (toTheEnd || Conductor::songPosition < lastNote + 500)) {
      step();
      for (; next < moves.size() && moves[next].at <= heard(*state); ++next)
        key(*state, moves[next].down, moves[next].lane, moves[next].at);
    }
    EXPECT_EQ(next, moves.size()) << "every key moved before the end; at " << Conductor::songPosition
                                  << " ms, health " << state->health << ", dead " << state->isDead;
    return used;
  }
  void expectFigures(const PlayState& state, const Expected& e) {
    EXPECT_EQ(state.sicks, e.sicks);
    EXPECT_EQ(state.goods, e.goods);
    EXPECT_EQ(state.bads, e.bads);
    EXPECT_EQ(state.shits, e.shits);
    EXPECT_EQ(state.songHits, e.hits);
    EXPECT_EQ(state.songScore, e.score);
    EXPECT_EQ(state.songMisses, 0);
    EXPECT_NEAR(state.ratingPercent, e.accuracy, 1e-9);
    EXPECT_EQ(state.ratingName, e.rating);
    EXPECT_EQ(state.ratingFC.value_or(""), e.fc);
    EXPECT_EQ(counter->opponentHeads, opponentHeads) << "every opponent note hit once";
  }

  gametest::ContentFolder content;
  testing_media::Loopback sound;
  screentest::ScreenTestGame game;
  gametest::TraceCapture traces;
  platform::app::Lib::TimeSource oldTimer;
  std::vector<ChartNote> chart;
  int32_t playerNotes = 0, opponentHeads = 0;
  Ref<HitCounter> counter;
};

}  // namespace

TEST_F(PlayStateAutoplayTest, EveryNoteOnTimeIsPerfectAndTheEndSavesItAndReturnsToFreePlay) {
  ASSERT_GT(playerNotes, 0);
  auto state = start(false);
  const std::vector<double> offsets = playThrough(state, {0}, true);
  ASSERT_EQ(static_cast<int32_t>(offsets.size()), playerNotes);
  const Expected e = expectedFor(offsets);
  EXPECT_EQ(e.sicks, playerNotes);
  EXPECT_EQ(e.rating, "Perfect!!");
  expectFigures(*state, e);
  EXPECT_TRUE(state->endingSong) << "the music's end ended the song";
  for (int32_t i = 0; i < 300 && !flixel::FlxG::get_state().cast<FreeplayState>(); ++i) step();
  ASSERT_TRUE(flixel::FlxG::get_state().cast<FreeplayState>());
  EXPECT_EQ(Highscore::getScore(kSong, kNormal), 350 * playerNotes);
  EXPECT_DOUBLE_EQ(Highscore::getRating(kSong, kNormal), 1);
  auto music = flixel::FlxG::sound->music;
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->get_playing());
  EXPECT_EQ(music->get_sound(), Paths::music("freakyMenu")) << "the menu music plays";
}

TEST_F(PlayStateAutoplayTest, PressesOffTheBeatByATableGiveTheJudgementsTheChartImplies) {
  auto state = start(false);
  const std::vector<double> offsets = playThrough(state, {0, 30, -60, 100, -140}, false);
  ASSERT_EQ(static_cast<int32_t>(offsets.size()), playerNotes);
  const Expected e = expectedFor(offsets);
  EXPECT_GT(e.shits, 0);
  expectFigures(*state, e);
}

TEST_F(PlayStateAutoplayTest, TheBotHitsEveryNoteSickButScoresNothing) {
  auto state = start(true);
  playThrough(state, {}, false);
  EXPECT_EQ(state->sicks, playerNotes);
  EXPECT_EQ(state->songScore, 0);
  EXPECT_EQ(state->songHits, 0);
  EXPECT_EQ(state->songMisses, 0);
  EXPECT_EQ(state->ratingName, "?");
  EXPECT_EQ(counter->opponentHeads, opponentHeads);
}

TEST_F(PlayStateAutoplayTest, TheLastSongOfAStoryWeekPlaysToItsEndAndLeavesForTheStoryMenu) {
  PlayState::isStoryMode = true;
  PlayState::seenCutscene = false;
  PlayState::storyPlaylist = {kSong};
  PlayState::campaignScore = PlayState::campaignMisses = 0;
  WeekData::weeksList = {"lantern-week"};
  PlayState::storyWeek = 0;
  auto state = start(false);
  playThrough(state, {0}, true);
  EXPECT_TRUE(state->endingSong) << "the music's end ended the song";
  EXPECT_EQ(StateLookup::lastRequested, "StoryMenuState");
  EXPECT_EQ(PlayState::campaignScore, 350 * playerNotes);
  EXPECT_EQ(PlayState::campaignMisses, 0);
  const Value* done = StoryMenuState::weekCompleted->find("lantern-week");
  EXPECT_TRUE(done && done->truthy());
  EXPECT_EQ(Highscore::getWeekScore("lantern-week", kNormal), 350 * playerNotes);
  PlayState::isStoryMode = false;
  PlayState::storyPlaylist.clear();
  PlayState::campaignScore = 0;
  WeekData::weeksList.clear();
  StoryMenuState::weekCompleted->remove("lantern-week");
  Highscore::resetWeek("lantern-week", kNormal);
  StateLookup::lastRequested.clear();
}

// Bot play until the song clock reaches `ms`.
void playUntil(const std::function<void()>& step, const Ref<PlayState>& state, double ms) {
  for (int32_t i = 0; i < 20000 && (state->startingSong || Conductor::songPosition < ms); ++i) step();
}

// The music channel reporting its end a few seconds into the song, as a
// drained queue once made it do: a fault of the audio path, not the song's
// end. Song play goes on from the song position, health untouched, and the
// song still ends at the music's real end with nothing missed.
TEST_F(PlayStateAutoplayTest, AMusicThatReportsAnEarlyEndPlaysOnFromTheSongPosition) {
  auto state = start(true);
  playUntil([this] { step(); }, state, 3000);
  auto music = flixel::FlxG::sound->music;
  ASSERT_TRUE(music && music->get_channel());
  ASSERT_GT(state->songLength, Conductor::songPosition + 5000);
  const double health = state->health, at = Conductor::songPosition;
  testsupport::traces().clear();
  music->get_channel()->dispatch(platform::media::SoundChannel::SOUND_COMPLETE);
  for (int32_t i = 0; i < 100; ++i) step();  // 2 s
  EXPECT_FALSE(state->endingSong);
  EXPECT_EQ(flixel::FlxG::get_state(), state);
  EXPECT_FALSE(state->isDead);
  EXPECT_EQ(state->health, health);
  EXPECT_TRUE(music->get_playing());
  EXPECT_NEAR(Conductor::songPosition, at + 2000, 60);
  EXPECT_NEAR(music->get_time(), Conductor::songPosition, 60) << "the music plays from the song position";
  if (state->vocals && state->vocals->get_playing()) {
    EXPECT_NEAR(state->vocals->get_time(), music->get_time(), 60) << "the vocals follow the music";
  }
  const auto& lines = testsupport::traces();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("The music stopped at") != std::string::npos; }));
  playThrough(state, {}, true);
  EXPECT_TRUE(state->endingSong) << "the music's real end ended the song";
  EXPECT_EQ(state->songMisses, 0);
  EXPECT_FALSE(state->isDead);
}

// The whole game stopped for a while (the mixer mixing on alone, the queue
// running dry): song play picks up where the music is, judges the notes
// that passed meanwhile as late ones (the bot hits them) and plays on.
TEST_F(PlayStateAutoplayTest, AStalledGamePlaysOnFromTheMusicAndEndsOnlyAtTheSongsEnd) {
  for (double stallSeconds : {1.0}) {
    SCOPED_TRACE(stallSeconds);
    auto state = start(true);
    playUntil([this] { step(); }, state, 3000);
    auto music = flixel::FlxG::sound->music;
    ASSERT_TRUE(music && music->get_playing());
    const double health = state->health;
    sound.render(static_cast<int32_t>(stallSeconds * testing_media::kRate));
    game.now += static_cast<int32_t>(stallSeconds * 1000);
    for (int32_t i = 0; i < 50; ++i) step();
    EXPECT_FALSE(state->endingSong);
    EXPECT_FALSE(state->isDead);
    EXPECT_GE(state->health, health);
    EXPECT_TRUE(music->get_playing());
    EXPECT_NEAR(music->get_time(), Conductor::songPosition, 60) << "the song clock is back on the music";
    EXPECT_EQ(state->songMisses, 0);
    playThrough(state, {}, true);
    EXPECT_TRUE(state->endingSong);
    EXPECT_EQ(state->songMisses, 0);
    for (int32_t i = 0; i < 300 && !flixel::FlxG::get_state().cast<FreeplayState>(); ++i) step();
  }
}

// A music that cannot get past a point (a file damaged there): restarted
// once, it stops again at once, and the song goes on by the frame clock to
// its length, with nothing missed and no penalty.
TEST_F(PlayStateAutoplayTest, AMusicThatKeepsStoppingLeavesTheSongToTheFrameClock) {
  auto state = start(true);
  playUntil([this] { step(); }, state, 3000);
  auto music = flixel::FlxG::sound->music;
  ASSERT_TRUE(music && music->get_channel());
  const double health = state->health;
  music->get_channel()->dispatch(platform::media::SoundChannel::SOUND_COMPLETE);
  step();
  ASSERT_TRUE(music->get_channel()) << "restarted";
  step();
  music->get_channel()->dispatch(platform::media::SoundChannel::SOUND_COMPLETE);
  for (int32_t i = 0; i < 100; ++i) step();
  EXPECT_FALSE(state->endingSong);
  EXPECT_FALSE(state->isDead);
  EXPECT_GE(state->health, health);
  playThrough(state, {}, true);
  EXPECT_TRUE(state->endingSong) << "the song's length ended it";
  EXPECT_EQ(state->songMisses, 0);
  EXPECT_FALSE(state->isDead);
}

namespace {

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string oggOf(double seconds) {
  const std::vector<uint8_t> bytes = testing_media::toneOgg(seconds, 330);
  return std::string(bytes.begin(), bytes.end());
}

// A song's audio replaced by a mod's own file, faulty in one way or another.
struct BadAudio {
  const char* name;
  const char* file;  // "Inst" or "Voices"
  // The file's bytes, from the shipped file's.
  std::function<std::string(const std::string& shipped)> make;
  // Where the song should end, as a share of the shipped music's length,
  // or at its length as the music reads (< 0); within `within` of it (a
  // share of the shipped length; a second when 0).
  double endsAt;
  double within = 0;
};

}  // namespace

// Audio that does not match its chart: a music shorter than the chart, a
// music cut off late in its file or damaged there, vocals that stop early.
// Bot play goes on to the end the music allows, hits what can be reached,
// and is never charged for notes that came after the music's end; nothing
// crashes.
TEST_F(PlayStateAutoplayTest, AudioShorterThanItsChartOrDamagedEndsTheSongAtTheMusicsEndWithoutPenalty) {
  const std::vector<BadAudio> cases = {
      {"ShortMusic", "Inst", [](const std::string&) { return oggOf(9); }, -1},
      // A cut in bytes is a cut in time only roughly.
      {"MusicCutOff", "Inst", [](const std::string& s) { return s.substr(0, s.size() * 3 / 10); }, 0.3, 0.1},
      {"MusicDamagedLate",
       "Inst",
       [](const std::string& s) {
         std::string damaged = s;
         for (size_t i = damaged.size() * 7 / 10, end = std::min(damaged.size(), i + 6000); i < end; ++i)
           damaged[i] = static_cast<char>(i * 131 % 251);
         return damaged;
       },
       -1},
      {"ShortVocals", "Voices", [](const std::string&) { return oggOf(4); }, -1},
  };
  const std::string shippedFolder = std::string("assets/songs/") + kFolder + "/";
  for (const BadAudio& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shipped = readBytes(shippedFolder + c.file + ".ogg");
    ASSERT_FALSE(shipped.empty());
    double shippedLength = 0;
    {
      auto music = platform::media::Sound::fromFile(shippedFolder + "Inst.ogg");
      shippedLength = music->get_length();
    }
    gametest::LinkedContentFolder folder;
    gametest::writeFile(std::string("mods/") + c.name + "/songs/" + kFolder + "/" + c.file + ".ogg", c.make(shipped));
    Paths::currentModDirectory = c.name;
    auto state = start(true);
    playUntil([this] { step(); }, state, 0);
    const double health = state->health;
    // Where the song had got to on its last frame: once it ends, the
    // completed music reads its start again.
    double endedAt = 0;
    for (int32_t i = 0; i < 20000 && flixel::FlxG::get_state() == state && !state->endingSong; ++i) {
      endedAt = Conductor::songPosition;
      step();
    }
    EXPECT_TRUE(state->endingSong);
    EXPECT_FALSE(state->isDead);
    EXPECT_EQ(state->songMisses, 0);
    EXPECT_GE(state->health, health) << "no penalty for notes past the music's end";
    const double expectedEnd = c.endsAt < 0 ? state->songLength : c.endsAt * shippedLength;
    EXPECT_NEAR(endedAt, expectedEnd, c.within > 0 ? c.within * shippedLength : 1000);
    for (int32_t i = 0; i < 300 && !flixel::FlxG::get_state().cast<FreeplayState>(); ++i) step();
    EXPECT_TRUE(flixel::FlxG::get_state().cast<FreeplayState>());
    Paths::currentModDirectory = "";
  }
}
