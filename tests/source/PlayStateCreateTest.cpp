// Song set-up from a fixture chart: the stage and girlfriend tables, the
// stage file's positions, the HUD's places, the script start order through
// the loader, and the camera's aim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "GameplayObjectsTestSupport.h"
#include "Paths.h"
#include "PlayState.h"
#include "ScreenTestGame.h"
#include "Song.h"
#include "SongScript.h"
#include "engine/core/FlxG.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Reflection.h"

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The extra text is spliced in right after player2, so it must start with a comma. It may repeat a
// key: the opponent girlfriend test passes a second player2 and counts on the later one winning.
// Neither argument is escaped, so a quote in the song name would break the JSON. The result is the
// bare song object, without the outer "song" wrapper that an events.json file has. Section 0 is
// the player's and section 1 the opponent's, both without notes, so 2 is the first index past the
// end.
Value chart(const std::string& song, const std::string& extra = "") {
  return platform::rt::Json::parse(
      "{\"song\": \"" + song + "\", \"bpm\": 120, \"speed\": 1, \"player1\": \"bf\", \"player2\": \"bf\"" + extra +
      ", \"notes\": [{\"sectionNotes\": [], \"mustHitSection\": true, \"gfSection\": false},"
      " {\"sectionNotes\": [], \"mustHitSection\": false, \"gfSection\": false}]}");
}

// Starts nothing, but records each script path and answers from a log.
struct RecordingScript : SongScript {
  // The list is borrowed, not owned, so it must outlive the script. The state stays in the game
  // after a test body returns, which is why tests with a local list empty luaArray before they
  // end.
  RecordingScript(const std::string& path, std::vector<std::string>* events)
      : SongScript(path), events(events) {}
  // Logs the event name, followed by a space and the first argument if there is one: "onMoveCamera
  // boyfriend" with an argument, plain "onCreatePost" without. Further arguments are dropped. The
  // answer is Function_Continue for every event.
  Value call(const std::string& event, const Ref<Array>& args) override {
    events->push_back(event + (args && args->get_length() ? " " + args->items[0].toString() : ""));
    return Value(Function_Continue);
  }
  std::vector<std::string>* events;
};

class PlayStateCreateTest : public gameplaytest::GameplayObjectsTest {
 protected:
  // These are statics and would carry over into the next test. The loader has to go as well, since
  // the lambdas installed by the tests capture local vectors by reference, and those are gone once
  // the test body returns.
  void TearDown() override {
    PlayState::SONG = Value();
    PlayState::isStoryMode = false;
    PlayState::seenCutscene = false;
    PlayState::curStage = "";
    SongScript::installLoader(nullptr);
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  // SONG has to be set before the state is shown, because the set-up reads the chart from that
  // static. The set-up has run by the time this returns, so tests can check the members at once. A
  // second call in the same test replaces the first state.
  Ref<PlayState> play(const Value& song) {
    PlayState::SONG = song;
    return game.show(make<PlayState>());
  }
  screentest::ScreenTestGame game;
};

}  // namespace

// The lookup takes names already in folder form and does no formatting itself: "philly-nice" finds
// its stage, while "Philly Nice" falls through to the default "stage".
TEST(PlayStateTablesTest, StageBySongAndGirlfriendByStage) {
  struct Case {
    const char* song;
    const char* stage;
    const char* girlfriend;
  };
  for (const Case& c : std::vector<Case>{{"spookeez", "spooky", "gf"},
                                         {"philly-nice", "philly", "gf"},
                                         {"satin-panties", "limo", "gf-car"},
                                         {"eggnog", "mall", "gf-christmas"},
                                         {"winter-horrorland", "mallEvil", "gf-christmas"},
                                         {"roses", "school", "gf-pixel"},
                                         {"thorns", "schoolEvil", "gf-pixel"},
                                         {"tutorial", "stage", "gf"},
                                         {"Philly Nice", "stage", "gf"}}) {
    EXPECT_EQ(PlayState::stageOfSong(c.song), c.stage) << c.song;
    // Looks up the stage written in the row, not the one just computed, so a wrong stage does not
    // also fail the girlfriend check.
    EXPECT_EQ(PlayState::girlfriendOfStage(c.stage), c.girlfriend) << c.stage;
  }
}

TEST_F(PlayStateCreateTest, TheSongChoosesTheStageAndWritesBackTheGirlfriend) {
  // The chart names neither a stage nor a girlfriend, so both must be derived: "Philly Nice"
  // becomes "philly-nice", which gives "philly".
  auto state = play(chart("Philly Nice"));
  EXPECT_EQ(PlayState::curStage, "philly") << "after lower case and dashes";
  state = play(chart("Satin Panties"));
  EXPECT_EQ(PlayState::curStage, "limo");
  // Read back from the static chart rather than from the state: the set-up stores the girlfriend
  // it picked in the song itself. Here "satin-panties" gives "limo", and "limo" gives "gf-car".
  EXPECT_EQ(PlayState::SONG.get("gfVersion").asString(), "gf-car");
}

TEST_F(PlayStateCreateTest, AStageWithoutAFileTakesTheDefaultsAndAFileItsPositions) {
  auto state = play(chart("x", ", \"stage\": \"nowhere\""));
  EXPECT_EQ(state->defaultCamZoom, 0.9);
  EXPECT_FALSE(PlayState::isPixelStage);
  EXPECT_EQ(state->boyfriendGroup->x, 770);
  EXPECT_EQ(state->boyfriendGroup->y, 100);
  EXPECT_EQ(state->gfGroup->x, 400);
  EXPECT_EQ(state->gfGroup->y, 130);
  EXPECT_EQ(state->dadGroup->x, 100);
  // The character file's position offset comes on top of its group's place.
  EXPECT_EQ(state->boyfriend->y, 100 + 350);

  // The file must exist before the state is shown, as positions are read during set-up. Its values
  // differ from all the defaults checked above, so a leftover default would show.
  gametest::writeFile("assets/stages/fixture.json",
                      "{\"defaultZoom\": 0.7, \"isPixelStage\": false, \"boyfriend\": [900, 200],"
                      " \"girlfriend\": [450, 50], \"opponent\": [10, 20]}");
  state = play(chart("x", ", \"stage\": \"fixture\""));
  EXPECT_EQ(state->defaultCamZoom, 0.7);
  EXPECT_EQ(state->boyfriend->x, 900);
  // The group's 200 from the file plus the character's own offset of 350 makes 550. The x above is
  // exactly the file's 900, so this character has no sideways offset.
  EXPECT_EQ(state->boyfriend->y, 200 + 350);
  EXPECT_EQ(state->dadGroup->x, 10);
}

TEST_F(PlayStateCreateTest, AnOpponentGirlfriendStandsInHerPlace) {
  auto state = play(chart("x", ", \"player2\": \"gf\", \"stage\": \"nowhere\""));
  EXPECT_EQ(state->dad->x, state->GF_X);
  EXPECT_EQ(state->dad->y, state->GF_Y);
  // The opponent already stands in her place as the same character, so the separate girlfriend is
  // hidden instead of being drawn twice.
  EXPECT_FALSE(state->gf->get_visible());
  // The black backdrop sits below the lowest of the three groups, unseen.
  ASSERT_TRUE(state->blammedLightsBlack);
  EXPECT_EQ(state->blammedLightsBlack->get_alpha(), 0);
  // Scripts find the backdrop by this name, so the map must hold the very same object, not a
  // second one.
  EXPECT_EQ(state->modchartSprites->get("blammedLightsBlack").asObject().get(), state->blammedLightsBlack.get());
  // Gives an object's index among the state's members, or -1 if it is not there. Members are drawn
  // in index order, so a lower index means further back.
  auto at = [&](const flixel::FlxBasic* member) {
    for (size_t i = 0; i < state->members.size(); ++i)
      if (state->members[i].get() == member) return static_cast<int>(i);
    return -1;
  };
  EXPECT_EQ(at(state->blammedLightsBlack.get()) + 1, at(state->gfGroup.get())) << "right below the girlfriend";
  EXPECT_LT(at(state->gfGroup.get()), at(state->dadGroup.get()));
}

TEST_F(PlayStateCreateTest, TheHudMovesForDownScrollAndHides) {
  // Both settings must be in place before the state is shown, because the HUD is laid out during
  // set-up. The TearDown of this class leaves them alone, so the test puts them back itself.
  ClientPrefs::downScroll = true;
  ClientPrefs::hideHud = true;
  auto state = play(chart("x"));
  const double H = flixel::FlxG::height;
  EXPECT_EQ(state->strumLine->y, H - 150);
  EXPECT_EQ(state->timeTxt->y, H - 44);
  EXPECT_DOUBLE_EQ(state->healthBarBG->y, H * 0.11);
  EXPECT_EQ(state->botplayTxt->y, state->timeBarBG->y - 78);
  for (flixel::FlxBasic* hidden : std::initializer_list<flixel::FlxBasic*>{
           state->healthBar.get(), state->healthBarBG.get(), state->iconP1.get(), state->iconP2.get(),
           state->scoreTxt.get()})
    EXPECT_FALSE(hidden->get_visible());
  // Hiding the HUD takes the health bar, icons and score, but not the time bar.
  EXPECT_TRUE(state->timeBar->get_visible());
  ClientPrefs::downScroll = false;
  ClientPrefs::hideHud = false;
}

TEST_F(PlayStateCreateTest, ScriptsStartInFolderOrderThroughTheLoader) {
  // Three global scripts share the name a.lua to show that the first folder searched wins: the
  // current mod's copy shuts out those in mods/scripts and assets/scripts. The text file must be
  // passed over for its extension. The stage script is stage.lua because the song "Song" has no
  // stage of its own.
  for (const char* file : {"mods/modA/scripts/a.lua", "mods/scripts/a.lua", "mods/scripts/m.lua",
                           "assets/scripts/a.lua", "assets/scripts/z.lua", "assets/scripts/notes.txt",
                           "assets/stages/stage.lua", "assets/characters/bf.lua", "assets/data/song/a.lua",
                           "mods/modA/data/song/s.lua"})
    gametest::writeFile(file, "-- script");
  Paths::currentModDirectory = "modA";
  std::vector<std::string> started, events;
  SongScript::installLoader([&](const std::string& path) -> Ref<SongScript> {
    started.push_back(path);
    return make<RecordingScript>(path, &events);
  });
  auto state = play(chart("Song"));
  EXPECT_EQ(started, (std::vector<std::string>{
                         "mods/modA/scripts/a.lua", "mods/scripts/m.lua", "assets/scripts/z.lua",
                         "assets/stages/stage.lua",
                         // Once, though the opponent and the player are both "bf".
                         "assets/characters/bf.lua",
                         // A song script of a global script's name still starts.
                         "mods/modA/data/song/s.lua", "assets/data/song/a.lua"}));
  EXPECT_EQ(state->luaArray.size(), started.size());
  // "onCreatePost" closes the set-up: no script is created after it.
  auto createPost = std::find(events.begin(), events.end(), "onCreatePost");
  // Has to be an assertion that stops the test, since the next line steps one past this iterator
  // and that is undefined at the end of the list.
  ASSERT_NE(createPost, events.end());
  EXPECT_EQ(std::find(createPost + 1, events.end(), "onCreate"), events.end());
  state->luaArray.clear();
}

TEST_F(PlayStateCreateTest, TheCameraAimsAtTheSectionsFocus) {
  auto state = play(chart("x", ", \"stage\": \"stage\""));
  std::vector<std::string> events;
  // Added after the set-up, so the log holds only the events of the calls below.
  state->luaArray.push_back(make<RecordingScript>("s", &events));
  // Fixed camera offsets keep the expected numbers independent of the character files. The same
  // offset serves both sides, yet the aim ends 150 left of the player's midpoint and 200 right of
  // the opponent's, because the sideways part is mirrored.
  state->boyfriend->cameraPosition = {50, 20};
  state->dad->cameraPosition = {50, 20};
  auto mid = state->boyfriend->getMidpoint();
  state->moveCameraSection(0);
  EXPECT_EQ(state->camFollow->x, mid->x - 150);
  EXPECT_EQ(state->camFollow->y, mid->y - 80);
  mid = state->dad->getMidpoint();
  state->moveCameraSection(1);
  EXPECT_EQ(state->camFollow->x, mid->x + 200);
  EXPECT_EQ(state->camFollow->y, mid->y - 80);
  EXPECT_EQ(events, (std::vector<std::string>{"onMoveCamera boyfriend", "onMoveCamera dad"}));
  double x = state->camFollow->x;
  // The chart has sections 0 and 1 only, so this index is past the end: the aim must stay put and
  // no script may be told of a move.
  state->moveCameraSection(2);
  EXPECT_EQ(state->camFollow->x, x);
  EXPECT_EQ(events.size(), 2u) << "no section, no event";
  state->luaArray.clear();
}

TEST_F(PlayStateCreateTest, WithoutAnyChartTheStateGoesBackInsteadOfThrowing) {
  gametest::PrivateSaveFolder saves;
  PlayState::SONG = Value();
  // Made by hand rather than through play(), so that the set-up itself runs inside the no-throw
  // check.
  auto state = make<PlayState>();
  EXPECT_NO_THROW(game.show(state));
  game.seconds(2);
  // The test still holds the old state, so its address cannot be reused by the new one and
  // comparing pointers is reliable.
  EXPECT_NE(flixel::FlxG::get_state().get(), state.get());
}

// In a player section lanes 0 to 3 are the player's and 4 to 7 the opponent's, so lane 5 becomes
// opponent lane 1. Type 3 maps to "Hurt Note", while 9 has no name and reads "-". A hold of 125 ms
// is one step and yields two pieces, at 1125 and 1250; one of 100 ms is less than a step and
// yields none. The last row has no type entry at all.
TEST_F(PlayStateCreateTest, ChartNotesBecomeLanesTypesAndHoldPieces) {
  // 120 bpm: a step is 125 ms.
  auto state = play(platform::rt::Json::parse(
      "{\"song\": \"x\", \"bpm\": 120, \"speed\": 1, \"player1\": \"bf\", \"player2\": \"bf\", \"notes\": ["
      "{\"mustHitSection\": true, \"sectionNotes\": [[0, 5, 0, 3], [100, 0, 0, 9], [1000, 2, 125, \"Hey!\"],"
      " [2000, 1, 100]]}]}"));
  ASSERT_TRUE(state->generatedMusic);
  std::vector<std::string> seen;
  for (const auto& note : state->unspawnNotes)
    seen.push_back(std::to_string(static_cast<int>(note->strumTime)) + (note->isSustainNote ? " hold" : "") +
                   " lane " + std::to_string(note->noteData) + (note->mustPress ? " player " : " opponent ") +
                   note->get_noteType().value_or("-"));
  EXPECT_EQ(seen, (std::vector<std::string>{"0 lane 1 opponent Hurt Note", "100 lane 0 player -",
                                            "1000 lane 2 player Hey!", "1125 hold lane 2 player Hey!",
                                            "1250 hold lane 2 player Hey!", "2000 lane 1 player -"}));
  EXPECT_TRUE(state->noteTypeMap == nullptr) << "emptied and dropped once the scripts started";

  // Doubling the speed stretches the hold pieces but not their end.
  std::vector<double> before;
  for (const auto& note : state->unspawnNotes) before.push_back(note->scale->y);
  state->set_songSpeed(2);
  for (size_t i = 0; i < state->unspawnNotes.size(); ++i) {
    const auto& note = state->unspawnNotes[i];
    auto anim = note->animation->get_name().value_or("");
    // The length is checked first because a name shorter than three letters would make the start
    // position wrap around, and substr would throw.
    bool end = anim.size() >= 3 && anim.substr(anim.size() - 3) == "end";
    EXPECT_DOUBLE_EQ(note->scale->y, before[i] * (note->isSustainNote && !end ? 2 : 1)) << i << " " << anim;
  }
  // Rescaling by the ratio of new to old speed would give 0 here and then divide by 0 on the way
  // back to 1, so this pair checks that no note ends up with an infinite or undefined scale.
  state->set_songSpeed(0);
  state->set_songSpeed(1);
  for (const auto& note : state->unspawnNotes) EXPECT_TRUE(std::isfinite(note->scale->y));
}

TEST_F(PlayStateCreateTest, EventsMergeInFiringOrderAndDueOnesFireAtOnce) {
  ClientPrefs::noteOffset = 50;
  gametest::writeFile("assets/data/x/events.json",
                      "{\"song\": {\"events\": [[500, [[\"From File\", \"1\", \"2\"]]]]}}");
  // Only has to exist so that the loader is called; the recording script stands in for its
  // contents and hears the events.
  gametest::writeFile("assets/scripts/listen.lua", "");
  std::vector<std::string> events;
  SongScript::installLoader([&](const std::string& path) -> Ref<SongScript> {
    return make<RecordingScript>(path, &events);
  });
  auto state = play(chart("x", ", \"events\": [[1000, [[\"Boo\", \"a\", \"b\"], [\"Kill Henchmen\", \"\", \"\"]]],"
                                " [-9000, [[\"Early\", \"v\", \"w\"]]]]"));
  std::vector<std::string> pending;
  for (const Value& event : state->eventNotes)
    pending.push_back(platform::rt::Reflection::getIndex(event, 1).asString() + "@" +
                      std::to_string(static_cast<int>(platform::rt::Reflection::getIndex(event, 0).asFloat())));
  // Each time has the 50 ms note offset added: 500 becomes 550 and 1000 becomes 1050. "Kill
  // Henchmen" also fires 280 ms ahead, at 770, and so comes before "Boo" although the chart lists
  // it second at the same time. "Early", at -8950, has already fired and is not in the list.
  EXPECT_EQ(pending, (std::vector<std::string>{"From File@550", "Kill Henchmen@770", "Boo@1050"}));
  EXPECT_NE(std::find(events.begin(), events.end(), "onEvent Early"), events.end()) << "due at generation";
  ClientPrefs::noteOffset = 0;
  state->luaArray.clear();
}

// Names are read without regard to case or surrounding spaces, so " GF " is slot 2. An unknown
// word falls back to slot 0, the player, but a number is taken as it stands and 7 gives -1.
TEST(PlayStateSlotsTest, ChangeCharacterSlotsReadAlikeForPreloadAndSwitch) {
  struct Case {
    const char* value;
    int32_t slot;
  };
  for (const Case& c : std::vector<Case>{{"0", 0}, {"1", 1}, {"2", 2}, {"bf", 0}, {"Dad", 1}, {" GF ", 2},
                                         {"girlfriend", 2}, {"opponent", 1}, {"boyfriend", 0}, {"7", -1},
                                         {"what", 0}})
    EXPECT_EQ(PlayState::characterSlotOf(c.value), c.slot) << c.value;
  // A number is looked up in the table of known types and gives nothing when it has no entry,
  // whereas a string passes through unchanged, so charts can carry types of their own.
  EXPECT_EQ(PlayState::noteTypeOf(Value(3)).value_or("-"), "Hurt Note");
  EXPECT_FALSE(PlayState::noteTypeOf(Value(9)));
  EXPECT_EQ(PlayState::noteTypeOf(Value("Custom")).value_or("-"), "Custom");
}

TEST_F(PlayStateCreateTest, TheNextSongOfAWeekKeepsTheCameraItWasHanded) {
  auto first = play(chart("x"));
  PlayState::prevCamFollow = first->camFollow;
  PlayState::prevCamFollowPos = first->camFollowPos;
  // A reference of its own, so the object can still be examined after the statics are cleared and
  // the first state is destroyed.
  auto handed = first->camFollowPos;
  auto second = play(chart("x"));
  EXPECT_EQ(second->camFollowPos.get(), handed.get());
  EXPECT_TRUE(handed->scrollFactor) << "the first song's destroy left it whole";
  // The second song empties the statics once it has taken the camera over, so a later song does
  // not pick up the same objects by accident.
  EXPECT_FALSE(PlayState::prevCamFollowPos);
  EXPECT_FALSE(PlayState::prevCamFollow);
}
