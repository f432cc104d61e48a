// The chart editor's test play on the gameplay fixture folder, stepped 20 ms
// a frame: the note list from the start time, the lead-in and spawning,
// presses from the stage's key events (hits, the one-press chord, misses, OS
// key repeats), the editor's own judge, the combo digits, notes that pass
// unhit, and the ways back to the chart editor.
#include "editors/EditorPlayState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "Song.h"
#include "editors/ChartingState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/media/VorbisEncoder.h"
#include "platform/runtime/Json.h"
#include "source/GameplayObjectsTestSupport.h"
#include "source/ScreenTestGame.h"

using editors::ChartingState;
using editors::EditorPlayState;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace editor_play_test {

// A chart of one or more sections, each "[must hit, notes]"; `bpm` 120 (a
// step is 125 ms) unless given.
struct SectionSpec {
  // Decides whose lanes come first: when true, lanes 0 to 3 are the player's and 4 to 7 the
  // opponent's; when false, the other way round.
  bool mustHit;
  // The rows as JSON text without the outer brackets, each "[time in ms, lane, sustain length in
  // ms]" with the note type as an optional fourth entry. Empty text makes a section without notes.
  std::string notes;
};
// Builds the chart as JSON text and parses it, so the notes of a test can be written as they would
// stand in a chart file.
inline Value chart(const std::vector<SectionSpec>& sections, double speed = 1, double bpm = 120,
                   bool needsVoices = false) {
  std::string list;
  for (const SectionSpec& s : sections) {
    // The comma goes before a section and not after it, since JSON allows none at the end. With no
    // sections the list stays empty and the text is still valid.
    if (!list.empty()) list += ", ";
    list += std::string("{\"lengthInSteps\": 16, \"mustHitSection\": ") + (s.mustHit ? "true" : "false") +
            ", \"sectionNotes\": [" + s.notes + "]}";
  }
  // The filled-in header takes about 150 characters. snprintf would cut a longer one short, which
  // leaves broken JSON, so the buffer has to grow with the header; the section list is joined on
  // outside it.
  char head[256];
  std::snprintf(head, sizeof head,
                "{\"song\": \"Test Run\", \"bpm\": %g, \"speed\": %g, \"needsVoices\": %s, \"player1\": \"bf\","
                " \"player2\": \"bf\", \"stage\": \"stage\", \"splashSkin\": \"noteSplashes\", \"notes\": [",
                bpm, speed, needsVoices ? "true" : "false");
  return platform::rt::Json::parse(std::string(head) + list + "]}");
}

// The note, receptor and splash atlases: notes and holds have their
// heights, receptors their animations.
inline void writeNoteImages(const std::string& assets) {
  std::vector<gameplaytest::AtlasAnim> notes = {
      {"purple0", 1, 160, 160},        {"blue0", 1, 160, 160},          {"green0", 1, 160, 160},
      {"red0", 1, 160, 160},           {"pruple end hold", 1, 50, 64},  {"blue hold end", 1, 50, 64},
      {"green hold end", 1, 50, 64},   {"red hold end", 1, 50, 64},     {"purple hold piece", 1, 50, 44},
      {"blue hold piece", 1, 50, 44},  {"green hold piece", 1, 50, 44}, {"red hold piece", 1, 50, 44}};
  // Receptor pictures go into the same atlas as the notes. The confirm frames are larger (230)
  // than the resting and press frames (160), so the size of a receptor changes with its animation.
  for (const char* arrow : {"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"}) notes.push_back({arrow, 1, 160, 160});
  for (const char* dir : {"left", "down", "up", "right"}) {
    notes.push_back({std::string(dir) + " press", 2, 160, 160});
    notes.push_back({std::string(dir) + " confirm", 2, 230, 230});
  }
  gameplaytest::writeAtlas(assets, "NOTE_assets", notes);
  std::vector<gameplaytest::AtlasAnim> splash;
  for (const char* c : {"purple", "blue", "green", "red"}) {
    splash.push_back({std::string("note splash ") + c + " 1", 4, 200, 200});
    splash.push_back({std::string("note splash ") + c + " 2", 4, 200, 200});
  }
  gameplaytest::writeAtlas(assets, "noteSplashes", splash);
}

// The test play reads its settings, chart and players from static fields, so SetUp gives them
// known values and TearDown puts the players back. Tests drive the game by hand: no frame runs
// unless a helper or the test asks for one.
class EditorPlayStateTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    writeNoteImages(folder.assets);
    // The settings, the song clock and the hub are the start-up ones (the
    // screen game made them); what else the test play reads is set here, so
    // no earlier test decides it.
    ChartingState::curSection = 0;
    ChartingState::lastSong = "";
    PlayState::SONG = Value();
    PlayState::isPixelStage = false;
    // The frame time of the stepped clock, as the game runs after a song play.
    flixel::FlxG::fixedTimestep = false;
    // With ghost tapping off, a press that finds no note counts as a miss; the test of that rule
    // turns it on for itself.
    ClientPrefs::ghostTapping = false;
    ClientPrefs::noteSplashes = true;
    // The lane keys as the title screen binds them, on players of our own;
    // the earlier ones come back afterwards.
    savedPlayers[0] = PlayerSettings::player1;
    savedPlayers[1] = PlayerSettings::player2;
    savedCount = PlayerSettings::numPlayers;
    // The order matters: the old players are saved above, then cleared, then new ones are made,
    // and the default keys are bound last because the binding needs players to go to.
    PlayerSettings::reset();
    PlayerSettings::init();
    ClientPrefs::loadDefaultKeys();
    ClientPrefs::reloadControls();
    // The editor's own tempo decides the lead-in: one beat of 500 ms.
    Conductor::changeBPM(120);
    stopMusic();
  }
  void TearDown() override {
    // The running state goes first, while its chart and players are still in place; only then are
    // the static fields cleared and the earlier players put back.
    if (flixel::FlxG::get_state()) game.show(make<flixel::FlxState>());
    stopMusic();
    PlayState::SONG = Value();
    ChartingState::curSection = 0;
    ChartingState::lastSong = "";
    PlayerSettings::player1 = savedPlayers[0];
    PlayerSettings::player2 = savedPlayers[1];
    PlayerSettings::numPlayers = savedCount;
    GameplayObjectsTest::TearDown();
  }
  static void stopMusic() {
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) {
      // Stopped before the reference is dropped, so that no track plays on unseen and later code
      // finds no music at all.
      flixel::FlxG::sound->music->stop();
      flixel::FlxG::sound->music = nullptr;
    }
  }
  Ref<EditorPlayState> open(const Value& song, double startPos = 0) {
    PlayState::SONG = song;
    // No fade in: the test play's frames run from the first one.
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    return game.show(make<EditorPlayState>(startPos));
  }
  // Frames until the state in force is a chart editor (the fade out runs
  // first); null when none came.
  ChartingState* backInTheEditor() {
    // 120 frames of 20 ms allow 2.4 s for the fade. The state is looked at before a frame is run,
    // so a switch that has already happened costs none.
    for (int i = 0; i < 120; ++i) {
      if (auto* editor = dynamic_cast<ChartingState*>(flixel::FlxG::get_state().get())) return editor;
      game.frame();
    }
    return nullptr;
  }
  // Every note of the test play, waiting or on the field, by time.
  static std::vector<Ref<Note>> allNotes(const EditorPlayState& play) {
    // Notes move from the waiting list to the field as the clock runs, so both places are read.
    // Empty slots and dead notes in the group are passed over.
    std::vector<Ref<Note>> out(play.unspawnNotes.begin(), play.unspawnNotes.end());
    for (const Ref<Note>& n : play.notes->members)
      if (n && n->get_alive()) out.push_back(n);
    // A stable sort keeps notes of the same time in the order they were gathered, so indexes into
    // the result do not change from run to run.
    std::stable_sort(out.begin(), out.end(), [](const Ref<Note>& a, const Ref<Note>& b) {
      return a->strumTime < b->strumTime;
    });
    return out;
  }
  // Frames until the song clock of the last frame is within one frame before
  // `ms`; a test play that is no longer in force fails the test.
  void stepTo(double ms) {
    const flixel::FlxState* play = flixel::FlxG::get_state().get();
    ASSERT_NE(dynamic_cast<const EditorPlayState*>(play), nullptr);
    // With `ms` 2000 and the clock at 1975, one more frame brings it to 1995; the next would pass
    // 2000, so the loop ends there. The guard stops a clock that stands still. A fatal failure in
    // here leaves this helper alone, and the calling test goes on.
    for (int guard = 0; guard < 100000 && Conductor::songPosition + screentest::ScreenTestGame::kStepMs <= ms; ++guard) {
      game.frame();
      ASSERT_EQ(flixel::FlxG::get_state().get(), play) << "the test play ended at " << Conductor::songPosition << " ms";
    }
  }
  static int32_t laneKey(const EditorPlayState& play, int32_t lane) { return play.keysArray[lane].at(0); }
  // Letters carry their character, as the window system sends them.
  void key(bool down, int32_t code) { game.key(down, code, code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : 0); }
  void press(const EditorPlayState& play, int32_t lane) { key(true, laneKey(play, lane)); }
  void release(const EditorPlayState& play, int32_t lane) { key(false, laneKey(play, lane)); }
  // Both events arrive between two frames, so what a test sees right after a tap was done by the
  // key event itself and not by an update.
  void tap(const EditorPlayState& play, int32_t lane) {
    press(play, lane);
    release(play, lane);
  }
  static void writeSilence(const std::string& path, int seconds) {
    // One channel at 44100 samples a second: 8 seconds make 352800 zeros.
    std::vector<float> pcm(static_cast<size_t>(44100 * seconds), 0.0f);
    auto bytes = platform::media::VorbisEncoder::encode(pcm, 1, 44100);
    gametest::writeFile(path, std::string(bytes.begin(), bytes.end()));
  }

  screentest::ScreenTestGame game;
  Ref<PlayerSettings> savedPlayers[2];
  int32_t savedCount = 0;
};

}  // namespace editor_play_test

using editor_play_test::chart;
using editor_play_test::EditorPlayStateTest;

TEST_F(EditorPlayStateTest, TheNoteListStartsAtTheStartTimeAndFoldsLanesAndTypes) {
  struct Case {
    const char* name;
    bool mustHit;
    std::string notes;
    double startPos;
    // time, lane, player side, sustain piece, type ("" for none)
    std::vector<std::tuple<double, int32_t, bool, bool, std::string>> expected;
  };
  const double step = 125;  // 120 bpm
  // A sustain of at least one step gets its whole steps plus one more piece: 124.9 ms gives none,
  // 125 ms gives two, and the 1000 ms hold further below gives nine. At speed 1 the first piece
  // stands one step after the head. Lanes fold by four, so lane 5 becomes lane 1 of the other
  // side.
  const std::vector<Case> cases = {
      {"a note at the start time is kept", true, "[4000, 0, 0]", 4000, {{4000, 0, true, false, ""}}},
      {"1 ms earlier it goes with its sustain", true, "[3999, 0, 1000]", 4000, {}},
      {"a sustain under a step has no pieces", true, "[4000, 2, 124.9]", 0, {{4000, 2, true, false, ""}}},
      {"a sustain of one step has two", true, "[4000, 2, 125]", 0,
       {{4000, 2, true, false, ""}, {4000 + step, 2, true, true, ""}, {4000 + 2 * step, 2, true, true, ""}}},
      {"lane 5 of a player section is the opponent's lane 1", true, "[4000, 5, 0]", 0, {{4000, 1, false, false, ""}}},
      {"lane 1 of a player section is the player's", true, "[4000, 1, 0]", 0, {{4000, 1, true, false, ""}}},
      {"lane 5 of an opponent section is the player's", false, "[4000, 5, 0]", 0, {{4000, 1, true, false, ""}}},
      {"numeric type 3 is the hurt note", true, "[4000, 0, 0, 3]", 0, {{4000, 0, true, false, "Hurt Note"}}},
      {"the type by name", true, "[4000, 0, 0, \"Hurt Note\"]", 0, {{4000, 0, true, false, "Hurt Note"}}},
      {"a type index outside the list gives none", true, "[4000, 0, 0, 99]", 0, {{4000, 0, true, false, ""}}},
      {"event rows (lane -1) are skipped", true, "[4000, -1, \"Hey!\"], [4100, 0, 0]", 0,
       {{4100, 0, true, false, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tempo is static and an opened test play sets it from its chart, so it is put back before
    // each round.
    Conductor::changeBPM(120);
    auto play = open(chart({{c.mustHit, c.notes}}), c.startPos);
    auto notes = allNotes(*play);
    // Fatal, because the loop below uses the same index for the expected list.
    ASSERT_EQ(notes.size(), c.expected.size());
    for (size_t i = 0; i < notes.size(); ++i) {
      const auto& [time, lane, player, sustain, type] = c.expected[i];
      EXPECT_DOUBLE_EQ(notes[i]->strumTime, time) << i;
      EXPECT_EQ(notes[i]->noteData, lane) << i;
      EXPECT_EQ(notes[i]->mustPress, player) << i;
      EXPECT_EQ(notes[i]->isSustainNote, sustain) << i;
      EXPECT_EQ(notes[i]->get_noteType().value_or(""), type) << i;
    }
  }
}

TEST_F(EditorPlayStateTest, TheFirstSustainPieceFollowsOneStepOverTheRoundedSpeed) {
  auto play = open(chart({{true, "[4000, 0, 125]"}}, 2.004));
  auto notes = allNotes(*play);
  ASSERT_EQ(notes.size(), 3u);
  // 125 / 2 = 62.5 puts the piece at 4062.5; with the speed left at 2.004 it would stand at about
  // 4062.4.
  EXPECT_DOUBLE_EQ(notes[1]->strumTime, 4000 + 125 / 2.0) << "speed rounded to 2.00";
}

TEST_F(EditorPlayStateTest, NotesSpawnAheadByTheSpeedsWindow) {
  struct Case {
    double speed, window;
  };
  // At speed 0.5 the window is 1500 / 0.5 = 3000 ms, as slow notes need longer to cross the
  // screen; at 2.4 it is the same 1500 as at 1.
  for (const Case& c : std::vector<Case>{{0.5, 3000}, {2.4, 1500}, {1, 1500}}) {
    SCOPED_TRACE(c.speed);
    Conductor::changeBPM(120);
    const double time = 6000;
    auto play = open(chart({{true, "[6000, 0, 0]"}}, c.speed));
    double spawnedAt = NAN;
    for (int guard = 0; guard < 1000 && std::isnan(spawnedAt); ++guard) {
      // Looked at before the next frame runs, so the clock read here is still that of the frame in
      // which the note left the waiting list.
      if (play->unspawnNotes.empty()) spawnedAt = Conductor::songPosition;
      else game.frame();
    }
    ASSERT_FALSE(std::isnan(spawnedAt));
    EXPECT_LT(time - spawnedAt, c.window);
    // One frame earlier the note was still at least the whole window away, so it can be at most
    // one 20 ms frame inside it now. The tiny extra allows for rounding in the clock.
    EXPECT_GE(time - spawnedAt, c.window - 20 - 1e-6);
  }
}

TEST_F(EditorPlayStateTest, TheLeadInIsOneBeatOfTheEditorsTempo) {
  // The chart's own tempo (200 bpm) does not count: the editor ran at 120.
  auto play = open(chart({{true, ""}}, 1, 200), 3000);
  // 60000 / 120 = 500 is taken before the chart's tempo comes into force; afterwards a beat is
  // 60000 / 200 = 300.
  EXPECT_DOUBLE_EQ(play->startOffset, 500);
  EXPECT_DOUBLE_EQ(Conductor::crochet, 300) << "the chart's tempo from set-up on";
  // The clock starts one beat (500 ms) before the start time and runs up to it.
  EXPECT_GT(Conductor::songPosition, 2500);
  EXPECT_LT(Conductor::songPosition, 2530);
  EXPECT_TRUE(play->startingSong);
  for (int guard = 0; play->startingSong && guard < 1000; ++guard) game.frame();
  EXPECT_FALSE(play->startingSong);
  EXPECT_NEAR(Conductor::songPosition, 3000, 30);
}

TEST_F(EditorPlayStateTest, OnePressHitsTheEarliestNoteAndThoseUnderAMillisecondFromIt) {
  struct Case {
    const char* name;
    std::string notes;
    int32_t combo, hits, left;
  };
  for (const Case& c : std::vector<Case>{{"0.5 ms apart: both", "[2000, 0, 0], [2000.5, 0, 0]", 2, 2, 0},
                                         {"5 ms apart: the earlier", "[2000, 0, 0], [2005, 0, 0]", 1, 1, 1},
                                         {"another lane is not touched", "[2000, 0, 0], [2000, 1, 0]", 1, 1, 1}}) {
    SCOPED_TRACE(c.name);
    Conductor::changeBPM(120);
    auto play = open(chart({{true, c.notes}}));
    stepTo(2000);
    tap(*play, 0);
    EXPECT_EQ(play->combo, c.combo);
    EXPECT_EQ(play->songHits, c.hits);
    EXPECT_EQ(play->songMisses, 0);
    int32_t alive = 0;
    // Empty slots in the group count as 0, since the test for a null note comes before the
    // question whether it is alive.
    for (const Ref<Note>& n : play->notes->members) alive += n && n->get_alive();
    EXPECT_EQ(alive, c.left);
    // The counters change with the press, but the text follows in the next update, so a frame has
    // to run first.
    game.frame();
    EXPECT_EQ(play->scoreTxt->get_text(), "Hits: " + std::to_string(c.hits) + " | Misses: 0");
  }
}

TEST_F(EditorPlayStateTest, APressWithNothingToHitIsAMissOnlyWithoutGhostTapping) {
  for (bool ghost : {false, true}) {
    SCOPED_TRACE(ghost);
    ClientPrefs::ghostTapping = ghost;
    Conductor::changeBPM(120);
    // The note lies in lane 1 and the press goes to lane 0, so a note is in reach in time but not
    // in the lane pressed.
    auto play = open(chart({{true, "[2000, 1, 0]"}}));
    stepTo(2000);
    // Combo and volume start away from 0, so that the reset and the muting done by a miss can be
    // seen.
    play->combo = 7;
    play->vocals->set_volume(1);
    tap(*play, 0);
    EXPECT_EQ(play->songMisses, ghost ? 0 : 1);
    EXPECT_EQ(play->combo, ghost ? 7 : 0);
    EXPECT_DOUBLE_EQ(play->vocals->get_volume(), ghost ? 1.0 : 0.0);
    EXPECT_EQ(play->songHits, 0);
  }
}

TEST_F(EditorPlayStateTest, AKeyRepeatOfTheOperatingSystemHitsNothing) {
  auto play = open(chart({{true, "[2000, 0, 0], [2300, 0, 0]"}}));
  stepTo(1980);
  press(*play, 0);
  EXPECT_EQ(play->songHits, 1);
  // Still held: the repeats while the second note passes hit nothing.
  for (int i = 0; i < 20; ++i) {
    game.frame();
    // A second key-down with no key-up between is how a repeat arrives. Twenty frames of 20 ms
    // carry the clock from just under 1980 to about 2380, past the second note.
    press(*play, 0);
  }
  EXPECT_EQ(play->songHits, 1);
  release(*play, 0);
  game.frame();
  // The clock is now near 2400, about 100 ms after the second note. That is still inside the
  // default window of 166.667 ms, so a fresh press can reach it.
  press(*play, 0);
  EXPECT_EQ(play->songHits, 2) << "a new press hits again";
}

TEST_F(EditorPlayStateTest, TheJudgeGradesByFractionsOfTheSafeZone) {
  struct Case {
    double diff;
    const char* rating;
  };
  // A window of 160 ms: 40, 80 and 120 ms are the bounds, each inclusive.
  for (const Case& c : std::vector<Case>{{0, "sick"},
                                         {40, "sick"},
                                         {-40, "sick"},
                                         {40.001, "good"},
                                         {80, "good"},
                                         {80.001, "bad"},
                                         {120, "bad"},
                                         {120.001, "shit"},
                                         {-500, "shit"}})
    EXPECT_STREQ(EditorPlayState::ratingFor(c.diff, 160), c.rating) << c.diff;
  // Before any song play the window is the song clock's default of 10 frames.
  EXPECT_NEAR(Conductor::safeZoneOffset, 166.667, 0.001);
  // A quarter of 166.667 is about 41.67, so 41.6 is inside the bound and 41.7 past it. Three
  // quarters are 125, again with the bound itself included.
  EXPECT_STREQ(EditorPlayState::ratingFor(41.6, Conductor::safeZoneOffset), "sick");
  EXPECT_STREQ(EditorPlayState::ratingFor(41.7, Conductor::safeZoneOffset), "good");
  EXPECT_STREQ(EditorPlayState::ratingFor(125, Conductor::safeZoneOffset), "bad");
  EXPECT_STREQ(EditorPlayState::ratingFor(125.1, Conductor::safeZoneOffset), "shit");
}

TEST_F(EditorPlayStateTest, AHitExactlyAQuarterOfTheWindowOffIsSickAndJustAboveGood) {
  struct Case {
    double early;
    const char* rating;
  };
  for (const Case& c : std::vector<Case>{{40, "sick"}, {40.5, "good"}, {-40, "sick"}}) {
    SCOPED_TRACE(c.early);
    Conductor::changeBPM(120);
    Conductor::safeZoneOffset = 160;
    auto play = open(chart({{true, "[2000, 0, 0]"}}));
    // Frames have to run first so that the note has left the waiting list and can be hit; the
    // clock is then set by hand, as steps of 20 ms would not land on the exact distance.
    stepTo(1950);
    // Between frames: the press is judged against this clock.
    Conductor::songPosition = 2000 - c.early;
    tap(*play, 0);
    EXPECT_EQ(play->lastRating, c.rating);
  }
}

TEST_F(EditorPlayStateTest, ALeadInPressIsJudgedAgainstTheSongClockNotThePausedMusic) {
  // Written before the test play opens, which looks for the song's track by folder name. Eight
  // seconds reach well past the start at 4 s.
  writeSilence("assets/songs/test-run/Inst.ogg", 8);
  auto play = open(chart({{true, "[4000, 0, 0]"}}), 4000);
  ASSERT_TRUE(flixel::FlxG::sound->music);
  ASSERT_TRUE(play->startingSong);
  // The clock stands between 3970 and 3990, at most 30 ms from the note and so a sick. Measured
  // from the music at 0 the press would be 4000 ms early.
  stepTo(3990);
  ASSERT_TRUE(play->startingSong);
  tap(*play, 0);
  EXPECT_EQ(play->songHits, 1);
  EXPECT_EQ(play->lastRating, "sick") << "the music still stands at 0";
}

TEST_F(EditorPlayStateTest, TheComboDigitsShowFromTenAndForZero) {
  struct Case {
    int32_t combo;
    std::vector<int32_t> digits;
    size_t shown;
  };
  // Digits are padded to at least three places and grow beyond that: 5 gives 0, 0, 5 and 1234
  // gives four. The last number says how many are put on screen, none for 5.
  for (const Case& c : std::vector<Case>{{5, {0, 0, 5}, 0}, {0, {0, 0, 0}, 3}, {25, {0, 2, 5}, 3},
                                         {1234, {1, 2, 3, 4}, 4}}) {
    SCOPED_TRACE(c.combo);
    EXPECT_EQ(EditorPlayState::comboDigits(c.combo), c.digits);
    Conductor::changeBPM(120);
    auto play = open(chart({{true, "[2000, 0, 0]"}}));
    stepTo(2000);
    // Set just before the tap. The digits come from the combo as it was before this hit adds its
    // one, otherwise the row with 0 would pop up as a 1 and show nothing.
    play->combo = c.combo;
    const size_t before = play->members.size();
    const size_t ratings = play->comboGroup->members.size();
    tap(*play, 0);
    EXPECT_EQ(play->members.size() - before, c.shown) << "digits go into the state";
    EXPECT_EQ(play->comboGroup->members.size(), ratings + 1) << "the rating into the combo group";
    EXPECT_EQ(play->combo, c.combo + 1);
  }
}

TEST_F(EditorPlayStateTest, PopUpsGoAfterTheirFades) {
  auto play = open(chart({{true, "[2000, 0, 0]"}}));
  stepTo(2000);
  const size_t before = play->members.size();
  tap(*play, 0);
  ASSERT_EQ(play->members.size(), before + 3);
  ASSERT_EQ(play->comboGroup->countLiving(), 1);
  // Two beats at the chart's 120 bpm plus the 0.2 s fade, and a little more.
  game.seconds(1.3);
  // Compares the length of the list and not the living members, so a digit that had merely faded
  // out but stayed in the state would fail here.
  EXPECT_EQ(play->members.size(), before);
  EXPECT_EQ(play->comboGroup->members.size(), 0u);
}

TEST_F(EditorPlayStateTest, UnhitNotesLeavingTheScreen) {
  struct Case {
    const char* name;
    std::string notes;
    int32_t misses;
  };
  // Unhit notes of one lane less than 10 ms apart count as a single miss: 1000 and 1009 give one,
  // 1000 and 1010 give two. Lane 4 of a player section is the opponent's lane 0 and costs the
  // player nothing.
  for (const Case& c : std::vector<Case>{{"one note: one miss", "[1000, 0, 0]", 1},
                                         {"two within 10 ms: one miss", "[1000, 0, 0], [1009, 0, 0]", 1},
                                         {"two 10 ms apart: two", "[1000, 0, 0], [1010, 0, 0]", 2},
                                         {"an opponent note: none", "[1000, 4, 0]", 0},
                                         {"a hurt note: none", "[1000, 0, 0, \"Hurt Note\"]", 0}}) {
    SCOPED_TRACE(c.name);
    Conductor::changeBPM(120);
    auto play = open(chart({{true, c.notes}}));
    play->combo = 12;
    stepTo(4000);
    EXPECT_EQ(play->songMisses, c.misses);
    EXPECT_EQ(play->combo, 12) << "passing notes keep the combo";
    EXPECT_LE(play->notes->countLiving(), 0) << "-1 for an emptied group";
  }
}

TEST_F(EditorPlayStateTest, AHitHurtNoteBreaksTheComboWithoutCountingAMiss) {
  auto play = open(chart({{true, "[2000, 0, 0, \"Hurt Note\"]"}}));
  stepTo(2000);
  play->combo = 9;
  ASSERT_EQ(play->notes->countLiving(), 1);
  // Held because the hit takes the note out of the group, and its wasGoodHit is read afterwards.
  Ref<Note> hurt = play->notes->members[0];
  // Called directly, so the result does not depend on which note a key press would pick.
  play->goodNoteHit(hurt);
  EXPECT_EQ(play->combo, 0);
  EXPECT_EQ(play->songMisses, 0);
  EXPECT_EQ(play->songHits, 0);
  EXPECT_DOUBLE_EQ(play->vocals->get_volume(), 0);
  EXPECT_TRUE(hurt->wasGoodHit);
  EXPECT_LE(play->notes->countLiving(), 0);
  // The splash with the hurt note's texture (the recycled first one).
  bool hurtSplash = false;
  for (const auto& splash : play->grpNoteSplashes->members) hurtSplash |= splash && splash->get_alpha() > 0;
  EXPECT_TRUE(hurtSplash);
}

TEST_F(EditorPlayStateTest, HeldKeysCollectSustainPiecesUntilReleased) {
  // Nine pieces, 2125 to 3125 ms, held on to: collected ones scroll off and
  // are removed.
  auto play = open(chart({{true, "[2000, 0, 1000]"}}));
  // Gathered before the clock runs, as the pieces leave the group one by one and could not be
  // found there at the end.
  std::vector<Ref<Note>> pieces;
  for (const Ref<Note>& n : allNotes(*play))
    if (n->isSustainNote) pieces.push_back(n);
  ASSERT_EQ(pieces.size(), 9u);
  stepTo(2000);
  press(*play, 0);
  EXPECT_EQ(play->songHits, 1);
  // The key event hits the head alone; pieces are collected by later frames while the key is held
  // down.
  for (const Ref<Note>& n : pieces) EXPECT_FALSE(n->wasGoodHit) << n->strumTime;
  stepTo(2400);
  release(*play, 0);
  stepTo(5000);
  int32_t collected = 0;
  for (const Ref<Note>& n : pieces) {
    collected += n->wasGoodHit;
    // The release comes at about 2400. Pieces at 2125 and 2250 are surely collected and those from
    // 2625 on surely not; 2375 and 2500 lie close to the release and are left open, so the miss
    // count below is worked out from what was really collected.
    if (n->strumTime <= 2300) {
      EXPECT_TRUE(n->wasGoodHit) << n->strumTime << " passed while held";
    } else if (n->strumTime >= 2600) {
      EXPECT_FALSE(n->wasGoodHit) << n->strumTime << " passed after the release";
    }
  }
  EXPECT_EQ(play->songHits, 1) << "pieces are no hits";
  EXPECT_EQ(play->songMisses, 9 - collected) << "each piece that passed unheld";
  EXPECT_LE(play->notes->countLiving(), 0);
}

TEST_F(EditorPlayStateTest, TheOpponentHitsItsOwnNotes) {
  auto play = open(chart({{false, "[1000, 1, 0]"}}));
  // This leaves the clock between 990 and 1010, perhaps still short of the note. The extra frame
  // brings it past 1000, where the opponent plays it.
  stepTo(1010);
  game.frame();
  EXPECT_LE(play->notes->countLiving(), 0);
  EXPECT_EQ(play->songMisses, 0);
  Ref<StrumNote> strum = play->opponentStrums->members[1];
  EXPECT_EQ(strum->animation->get_name().value_or(""), "confirm");
}

TEST_F(EditorPlayStateTest, BothReceptorRowsStandWhereSongPlayPutsThem) {
  auto play = open(chart({{true, ""}}));
  ASSERT_EQ(play->strumLineNotes->members.size(), 8u);
  ASSERT_EQ(play->opponentStrums->members.size(), 4u);
  ASSERT_EQ(play->playerStrums->members.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    // The shared list holds the same objects as the two rows, not copies: positions 0 to 3 are the
    // opponent's and 4 to 7 the player's.
    EXPECT_EQ(play->strumLineNotes->members[i], play->opponentStrums->members[i]);
    EXPECT_EQ(play->strumLineNotes->members[4 + i], play->playerStrums->members[i]);
    EXPECT_LT(play->opponentStrums->members[i]->x, play->playerStrums->members[i]->x);
    EXPECT_DOUBLE_EQ(play->playerStrums->members[i]->y, 50);
  }
  EXPECT_EQ(play->scoreTxt->get_text(), "Hits: 0 | Misses: 0");
  EXPECT_EQ(play->beatTxt->get_text(), "Beat: 0");
  EXPECT_EQ(EditorPlayState::get_instance(), play);
}

TEST_F(EditorPlayStateTest, ControllerModeRegistersNoKeyListener) {
  for (bool controller : {false, true}) {
    SCOPED_TRACE(controller);
    ClientPrefs::controllerMode = controller;
    Conductor::changeBPM(120);
    // Something else may listen to the stage as well, so the state after the test play is compared
    // with this one and not with false.
    const bool listenedBefore = game.stage->hasEventListener("keyDown");
    auto play = open(chart({{true, "[2000, 0, 0]"}}));
    EXPECT_EQ(play->get_keyListenersAdded(), !controller);
    stepTo(2000);
    // A stage event alone plays only while the listener is there.
    tap(*play, 0);
    EXPECT_EQ(play->songHits, controller ? 0 : 1);
    // Destroyed by hand while the stage is still at hand, so the removal of the listener can be
    // checked before another state comes in.
    play->destroy();
    EXPECT_FALSE(play->get_keyListenersAdded());
    EXPECT_EQ(game.stage->hasEventListener("keyDown"), listenedBefore);
    game.show(make<flixel::FlxState>());
    // SetUp and TearDown of this fixture do not touch this setting, so it is put back here.
    ClientPrefs::controllerMode = false;
  }
}

TEST_F(EditorPlayStateTest, EscapeAndTheEndOfTheSongGoBackToANewEditorOnTheSameSection) {
  for (bool byEscape : {true, false}) {
    SCOPED_TRACE(byEscape);
    Conductor::changeBPM(120);
    // As the editor left it: its song (by folder name) and its section.
    ChartingState::lastSong = "test-run";
    ChartingState::curSection = 1;
    // A section of 16 steps lasts 16 * 125 = 2000 ms, so the start time is that of the second
    // section, number 1.
    auto play = open(chart({{true, "[1000, 0, 0]"}, {true, "[3000, 0, 0]"}}), 2000);
    if (byEscape) {
      // Unlike the lane keys, Escape is held over a whole frame so that the update can find it
      // pressed.
      game.key(true, 27);
      game.frame();
      game.key(false, 27);
    } else {
      play->endSong();
    }
    ChartingState* editor = backInTheEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ChartingState::curSection, 1);
    EXPECT_EQ(EditorPlayState::get_instance(), nullptr) << "cleared when the test play went";
    game.show(make<flixel::FlxState>());
  }
}

TEST_F(EditorPlayStateTest, TheChartEditorsEscapeTestPlaysTheShownSectionAndComesBackToIt) {
  // The song has no tracks: the editor's silent stand-in must not become the
  // test play's clock.
  PlayState::SONG = chart({{true, "[500, 0, 0]"}, {true, "[2500, 0, 0]"}, {true, "[4500, 1, 0]"}});
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  auto editor = game.show(make<ChartingState>());
  editor->changeSection(1);
  game.key(true, 27);
  game.frame();
  game.key(false, 27);
  Ref<EditorPlayState> play;
  // The cast gives null as long as another state is in force, so the loop ends at the first frame
  // that shows the test play or after 2.4 s.
  for (int i = 0; i < 120 && !play; ++i) {
    game.frame();
    play = flixel::FlxG::get_state().cast<EditorPlayState>();
  }
  ASSERT_TRUE(play) << "Escape test-plays the chart";
  EXPECT_DOUBLE_EQ(play->startPos, 2000) << "from the start of the shown section";
  auto notes = allNotes(*play);
  ASSERT_EQ(notes.size(), 2u) << "the first section's note is before the start";
  EXPECT_DOUBLE_EQ(notes[0]->strumTime, 2500);
  stepTo(2500);
  tap(*play, 0);
  EXPECT_EQ(play->songHits, 1);
  game.key(true, 27);
  game.frame();
  game.key(false, 27);
  ChartingState* back = backInTheEditor();
  ASSERT_NE(back, nullptr);
  // The first editor is still held by its reference, so its address cannot have been used again
  // and different pointers mean different editors.
  EXPECT_NE(back, editor.get()) << "a new chart editor";
  EXPECT_EQ(ChartingState::curSection, 1) << "on the same section";
  EXPECT_EQ(EditorPlayState::get_instance(), nullptr);
}

TEST_F(EditorPlayStateTest, EmptyChartsAndAMissingVocalTrackPlayWithoutTrouble) {
  struct Case {
    const char* name;
    Value song;
    double startPos;
  };
  const std::vector<Case> cases = {
      {"no sections", chart({}), 0},
      {"no notes after the start", chart({{true, "[100, 0, 0]"}}), 5000},
      {"voices asked for, none on disk", chart({{true, "[1000, 0, 0]"}}, 1, 120, true), 0},
      {"no chart at all", Value(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Conductor::changeBPM(120);
    auto play = open(c.song, c.startPos);
    // Two seconds reach well past the lead-in of 500 ms, so the song must have started even with
    // no notes, no voices or no chart.
    game.seconds(2);
    EXPECT_FALSE(play->startingSong);
    EXPECT_EQ(play->songHits, 0);
    // Ending by hand shows that the way back to the editor also works when there was nothing to
    // play.
    play->endSong();
    EXPECT_NE(backInTheEditor(), nullptr);
    game.show(make<flixel::FlxState>());
  }
}
