// Song-play control from scripts: score arithmetic with its recalculation,
// keys and mouse buttons by name, the four readings of a character name,
// colour texts and random draws, chart events, and the song's flow
// (leaving, restarting, dialogue and video cut-scenes).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "CustomFadeTransition.h"
#include "FreeplayState.h"
#include "LuaTestSupport.h"
#include "PlayerSettings.h"
#include "StoryMenuState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/WindowEvent.h"
#include "platform/media/AudioTestSupport.h"

using flixel::input::keyboard::FlxKey;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The probe keeps its counters in Lua globals. Text given to eval gets "return " put before it, so
// it must be a single expression, while run takes whole statements. The assert around loadstring
// turns a syntax error into a Lua error instead of a nil call.
constexpr const char* kControlProbe = R"lua(
  recalcs = 0
  function onCreate() luaDebugMode = true end
  function eval(code) return assert(loadstring("return " .. code))() end
  function run(code) assert(loadstring(code))() end
  function onRecalculateRating() recalcs = recalcs + 1 end
  function onEvent(name, v1, v2) lastEvent = {name, v1, v2} end
)lua";

// Starts song play for each test and reaches the script functions through one probe script. The
// player statics outlive a test, so they are saved in SetUp and put back in TearDown.
class GroovakLuaControlTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    // Players of their own, with the earlier ones back afterwards.
    savedPlayers[0] = PlayerSettings::player1;
    savedPlayers[1] = PlayerSettings::player2;
    savedCount = PlayerSettings::numPlayers;
    // Runs only after the two players and their count are saved above, since it replaces those
    // statics. The default keys are loaded before the controls are rebuilt, so that the bindings
    // start from the defaults.
    PlayerSettings::reset();
    PlayerSettings::init();
    ClientPrefs::loadDefaultKeys();
    ClientPrefs::reloadControls();
    // A generated tone stands in the menu music's place, because leaving a song is expected to end
    // with looped music set.
    auto bytes = testing_media::toneOgg(0.5, 440, 1, 0.2);
    gametest::writeFile("assets/music/freakyMenu.ogg", std::string(bytes.begin(), bytes.end()));
    // The single note lies at 90000 ms, far beyond the few seconds a test plays, so no note
    // disturbs score, misses or health.
    startPlay(luatest::chart("scripted", "[90000, 0, 0]"));
    probe = script("t/control.lua", kControlProbe);
  }
  // Frames until the fade into song play has closed.
  void settle() {
    // Stops as soon as the sub-state is gone, and after 200 frames at the latest, so a fade that
    // stays open cannot hang the test.
    for (int i = 0; i < 200 && play->get_subState(); ++i) game.frame();
  }
  void TearDown() override {
    // This static is switched on by the story-mode test and would carry over into later tests. The
    // players go back only after the base class has torn down the play state that ran with this
    // test's players.
    PlayState::isStoryMode = false;
    luatest::LuaTest::TearDown();
    PlayerSettings::player1 = savedPlayers[0];
    PlayerSettings::player2 = savedPlayers[1];
    PlayerSettings::numPlayers = savedCount;
  }
  // Holding references keeps the earlier players alive while the statics point at this test's own.
  Ref<PlayerSettings> savedPlayers[2];
  int32_t savedCount = 0;
  // Hands the expression to the probe as one string and returns what Lua returned. State set by an
  // earlier run is visible here, because both work on the same script's globals.
  Value eval(const std::string& code) { return probe->call("eval", args({Value(code)})); }
  void run(const std::string& code) { probe->call("run", args({Value(code)})); }
  // Reads the script's own counter, so it counts callbacks that reached the script and not C++
  // calls.
  int32_t recalcs() { return eval("recalcs").asInt(); }
  Ref<GroovakLua> probe;
};

}  // namespace

TEST_F(GroovakLuaControlTest, ScoreMissesHitsAndRating) {
  // Starting play may already have recalculated, so the test compares with this count and not with
  // zero.
  const int32_t before = recalcs();
  const int32_t score = play->songScore;
  // Two calls in one chunk must give two recalculations: they are not merged, although the score
  // just rises by 10 + 10 = 20.
  run("addScore(10); addScore(10)");
  EXPECT_EQ(play->songScore, score + 20);
  EXPECT_EQ(recalcs(), before + 2);
  run("addScore()");
  EXPECT_EQ(play->songScore, score + 20);
  EXPECT_EQ(recalcs(), before + 3) << "nothing added, still recalculated";
  // Negative amounts are accepted: 4 - 1 leaves 3 misses, and 7 + 1 gives 8 hits.
  run("setMisses(4); addMisses(-1); setHits(7); addHits(1)");
  EXPECT_EQ(play->songMisses, 3);
  EXPECT_EQ(play->songHits, 8);
  // 64-bit sums held to the 32-bit counters.
  run("setScore(2147483000); addScore(1000)");
  // 2147483000 + 1000 is 2147484000, which is 353 past the largest 32-bit value. The sum stops at
  // that limit instead of wrapping to a negative score.
  EXPECT_EQ(play->songScore, 2147483647);
  run("setScore(-2147483000); addScore(-1000)");
  // The lower limit is written as a subtraction because 2147483648 does not fit an int, so its
  // negation would have a wider type.
  EXPECT_EQ(play->songScore, -2147483647 - 1);

  // These setters write the fields directly, so the values hold until a recalculation derives the
  // name from the score again.
  run("setRatingName('x'); setRatingPercent(0.5); setRatingFC('SFC')");
  EXPECT_EQ(play->ratingName, "x");
  EXPECT_DOUBLE_EQ(play->ratingPercent, 0.5);
  play->RecalculateRating();
  EXPECT_NE(play->ratingName, "x") << "until the next recalculation";

  run("setHealth(5)");
  EXPECT_DOUBLE_EQ(play->health, 5) << "not capped by the call";
  EXPECT_EQ(eval("getHealth()"), Value(5.0));
  game.frame();
  EXPECT_DOUBLE_EQ(play->health, 2) << "the play state's update caps it";
  // No frame runs between this call and the check, so the result is exactly the capped 2 minus
  // 0.5.
  run("addHealth(-0.5)");
  EXPECT_DOUBLE_EQ(play->health, 1.5);
}

TEST_F(GroovakLuaControlTest, KeysAndMouseButtonsByName) {
  // The opening fade has to be gone first, since song play's updates wait for it.
  settle();
  // Space is one of the accept keys and a key name of its own.
  game.key(true, FlxKey::SPACE);
  // The key event is taken in by this frame. The "just pressed" answers hold for this one frame,
  // so they are read before another one runs.
  game.frame();
  EXPECT_EQ(eval("keyJustPressed('accept')"), Value(true));
  EXPECT_EQ(eval("keyJustPressed('Accept')"), Value(false)) << "names are case-sensitive";
  EXPECT_EQ(eval("keyPressed('accept')"), Value(false)) << "accept has no held form";
  EXPECT_EQ(eval("keyJustPressed('space')"), Value(true));
  EXPECT_EQ(eval("keyPressed('space')"), Value(true));
  game.key(false, FlxKey::SPACE);
  game.frame();
  EXPECT_EQ(eval("keyReleased('space')"), Value(true));
  EXPECT_EQ(eval("keyPressed('space')"), Value(false));

  // Takes the first key bound to the note instead of a fixed one, so the test follows whatever the
  // defaults are.
  const int32_t left = ClientPrefs::keysOf("note_left").at(0);
  // Works out the character that goes with a letter key: for FlxKey::D the distance from A is 3,
  // and 3 + 'a' gives 'd'. A key outside A to Z, such as an arrow, sends 0.
  const int32_t letter = left >= FlxKey::A && left <= FlxKey::Z ? left - FlxKey::A + 'a' : 0;
  game.key(true, left, letter);
  game.frame();
  // The name follows the note binding, and only in lower case: 'LEFT' below reads false while the
  // same key is held.
  EXPECT_EQ(eval("keyPressed('left')"), Value(true));
  EXPECT_EQ(eval("keyPressed('right')"), Value(false));
  EXPECT_EQ(eval("keyPressed('LEFT')"), Value(false));
  game.key(false, left, letter);
  game.frame();
  EXPECT_EQ(eval("keyReleased('left')"), Value(true));

  using platform::app::MouseButton;
  using platform::app::WindowEventType;
  game.window(WindowEventType::MouseMove, 100, 50);
  game.window(WindowEventType::MouseDown, 100, 50, MouseButton::Left);
  game.frame();
  EXPECT_EQ(eval("mouseClicked('RIGHT')"), Value(true)) << "any other name is the left button";
  // Only the exact lower-case name selects the right button, which is up here. A call without a
  // name, as in the next check, also reads the left button.
  EXPECT_EQ(eval("mouseClicked('right')"), Value(false));
  EXPECT_EQ(eval("mousePressed()"), Value(true));
  // The left button's release and the right button's press arrive in the same frame, so both
  // changes must be tracked per button.
  game.window(WindowEventType::MouseUp, 100, 50, MouseButton::Left);
  game.window(WindowEventType::MouseDown, 100, 50, MouseButton::Right);
  game.frame();
  EXPECT_EQ(eval("mouseReleased('left')"), Value(true));
  EXPECT_EQ(eval("mousePressed('right')"), Value(true));
  game.window(WindowEventType::MouseUp, 100, 50, MouseButton::Right);
  game.frame();
  // In HUD coordinates the pointer reads back as the window position that was sent. All the mouse
  // events above carry the same 100 and 50.
  EXPECT_EQ(eval("getMouseX('hud')").asFloat(), 100);
  EXPECT_EQ(eval("getMouseY('hud')").asFloat(), 50);
}

TEST_F(GroovakLuaControlTest, TheFourReadingsOfACharacterName) {
  // Three different positions, so the number a script gets back tells which group it read.
  play->dadGroup->set_x(11);
  play->gfGroup->set_x(22);
  play->boyfriendGroup->set_x(33);
  // The name holds its own Lua quotes, so that a row can also pass a bare nil.
  struct Row {
    const char* name;
    double x;
  };
  // The opponent and girlfriend names ignore case or have a short form. Anything else falls to the
  // player's group, nil and unknown names included.
  for (const Row& row : std::vector<Row>{{"'opponent'", 11}, {"'DAD'", 11}, {"'girlfriend'", 22}, {"'gf'", 22},
                                         {"'bf'", 33}, {"nil", 33}, {"'someone'", 33}})
    EXPECT_EQ(eval(std::string("getCharacterX(") + row.name + ")"), Value(row.x)) << row.name;
  run("setCharacterY('opponent', 77)");
  EXPECT_DOUBLE_EQ(play->dadGroup->get_y(), 77);

  // Character functions: "opponent" is the player.
  play->boyfriend->playAnim("singUP", true);
  run("characterDance('opponent')");
  // singUP was forced on just before, so a different current animation shows that the dance
  // reached the player.
  EXPECT_NE(play->boyfriend->animation->get_curAnim()->name, "singUP") << "the player danced";
  run("characterPlayAnim('dad', 'singLEFT', true)");
  EXPECT_EQ(play->dad->animation->get_curAnim()->name, "singLEFT");
  run("characterPlayAnim('dad', 'noSuchAnim', true)");
  EXPECT_EQ(play->dad->animation->get_curAnim()->name, "singLEFT") << "no offset entry: nothing";

  // cameraSetTarget compares exactly: only "dad" aims at the opponent.
  run("cameraSetTarget('Dad')");
  // 'Dad' with a capital falls to the player, so this x serves as the reference for both
  // comparisons below.
  const double towardsPlayer = play->camFollow->x;
  run("cameraSetTarget('dad')");
  EXPECT_NE(play->camFollow->x, towardsPlayer);
  run("cameraSetTarget('boyfriend')");
  EXPECT_DOUBLE_EQ(play->camFollow->x, towardsPlayer);
}

TEST_F(GroovakLuaControlTest, ColoursAndRandomDraws) {
  // Text without a "0x" start reads as if 0xFF stood before it. 'FF0000' becomes 0xFFFF0000, or
  // -65536 signed, and 'zz' leaves just 0xFF, or 255. '80FF0000' grows past 32 bits and gives all
  // ones, or -1.
  for (const auto& [text, value] : std::vector<std::pair<const char*, int32_t>>{
           {"'FF0000'", -65536}, {"'zz'", 255}, {"'0x'", 0}, {"'0x80FF0000'", -2130771968}, {"nil", 255},
           {"'0xFF0000'", 0x00FF0000}, {"'80FF0000'", -1}})
    EXPECT_EQ(eval(std::string("getColorFromHex(") + text + ")"), Value(value)) << text;

  // A fixed seed makes the draws repeat from run to run, so the exact set sizes below do not
  // depend on luck.
  flixel::FlxG::random->set_initialSeed(12345);
  std::set<int32_t> seen;
  for (int i = 0; i < 300; ++i) seen.insert(eval("getRandomInt(0, 10, '1, 2,3')").asInt());
  for (int32_t excluded : {1, 2, 3}) EXPECT_FALSE(seen.count(excluded)) << excluded;
  // 0 to 10 are eleven values, and three are excluded. Finding eight shows that both ends can be
  // drawn and that the blanks in the list do no harm.
  EXPECT_EQ(seen.size(), 8u);
  // The only value in the range is also excluded, and it is returned all the same.
  EXPECT_EQ(eval("getRandomInt(5, 5, '5')"), Value(5));
  std::set<int32_t> bits;
  for (int i = 0; i < 100; ++i) bits.insert(eval("getRandomInt(0, 1)").asInt());
  EXPECT_EQ(bits, (std::set<int32_t>{0, 1}));
  // An exclusion list that covers the range gives min, with a script message.
  EXPECT_EQ(eval("getRandomInt(0, 1, '0,0x1')"), Value(0));
  // The piece '0x1' counts as 1, so '0,0x1' covers both values of the range.
  EXPECT_GE(gametest::countTraces("getRandomInt: every value from 0 to 1 is excluded"), 1);
  const double f = eval("getRandomFloat(2, 3, '2.5')").asFloat();
  EXPECT_GE(f, 2);
  EXPECT_LE(f, 3);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(eval("getRandomBool(0)"), Value(false));
}

TEST_F(GroovakLuaControlTest, ChartEventsFromScripts) {
  // The event comes back to the probe's own onEvent, which stores name and values in lastEvent.
  // The number 1 arrives as the text "1", without a decimal part.
  run("triggerEvent('Hey!', 1, nil)");
  EXPECT_EQ(eval("lastEvent[1]"), Value("Hey!"));
  EXPECT_EQ(eval("lastEvent[2]"), Value("1"));
  EXPECT_EQ(eval("lastEvent[3]"), Value("")) << "chart events carry text: nil arrives empty";
  run("triggerEvent('Set GF Speed', 2.5, 'x')");
  EXPECT_EQ(eval("lastEvent[2]"), Value("2.5"));
}

TEST_F(GroovakLuaControlTest, ExitSongInFreePlayAndInStoryMode) {
  // Both flags are raised first, so that the checks below can see the call clear them.
  PlayState::chartingMode = true;
  PlayState::changedDifficulty = true;
  run("exitSong(true); exitSong(true); ranOn = true");
  EXPECT_EQ(eval("ranOn"), Value(true)) << "the script runs on after the call";
  EXPECT_TRUE(play->transitioning);
  EXPECT_FALSE(PlayState::chartingMode);
  EXPECT_FALSE(PlayState::changedDifficulty);
  EXPECT_FALSE(CustomFadeTransition::nextCamera) << "no fade to draw";
  // Must hold before the next line, which reads through the music reference.
  ASSERT_TRUE(flixel::FlxG::sound->music);
  EXPECT_TRUE(flixel::FlxG::sound->music->looped);
  // The call only asks for the change of state; the frames carry it out.
  game.frames(2);
  EXPECT_TRUE(flixel::FlxG::get_state().cast<FreeplayState>());
}

TEST_F(GroovakLuaControlTest, ExitSongInStoryModeFadesOnTheTopCamera) {
  // Sends the exit to the story menu instead of free play. TearDown resets it.
  PlayState::isStoryMode = true;
  auto top = play->camOther;
  // Without this the opening fade could still be the sub-state, and the cast below would find that
  // one instead of the fade out.
  settle();
  run("exitSong(false)");
  game.frame();
  auto fade = play->get_subState().cast<CustomFadeTransition>();
  ASSERT_TRUE(fade) << "a fade out";
  ASSERT_EQ(fade->transGradient->get_cameras()->get_length(), 1);
  EXPECT_EQ(fade->transGradient->get_cameras()->at(0), top) << "drawn on the top camera";
  // The fade has to play out before the state changes, so this waits for up to 100 frames and the
  // check after it decides.
  for (int i = 0; i < 100 && !flixel::FlxG::get_state().cast<StoryMenuState>(); ++i) game.frame();
  EXPECT_TRUE(flixel::FlxG::get_state().cast<StoryMenuState>());
}

TEST_F(GroovakLuaControlTest, RestartSongStopsTheUpdateUnderTheOverlay) {
  // Raised first, so that the false below can only come from the restart.
  play->persistentUpdate = true;
  run("restartSong(true)");
  EXPECT_FALSE(play->persistentUpdate);
}

TEST_F(GroovakLuaControlTest, DialogueFilesFromScripts) {
  // A song that waits for its script: the countdown is held back.
  play->startedCountdown = false;
  run("startDialogue('nope')");
  // The path is built from the song's name, "scripted", and the name the script gave, with .json
  // added.
  EXPECT_GE(gametest::countTraces("Trying to load dialogue: assets/data/scripted/nope.json"), 1);
  EXPECT_GE(gametest::countTraces("Dialogue file not found"), 1);
  EXPECT_TRUE(play->startedCountdown) << "led on to the countdown";

  // A file without lines, or one that is no JSON, leads on all the same.
  for (const char* body : {"{\"dialogue\": []}", "not json {"}) {
    gametest::writeFile("assets/data/scripted/broken.json", body);
    play->startedCountdown = false;
    // Emptied in each round, so that the first body's message cannot satisfy the check for the
    // second.
    gametest::traces().clear();
    run("startDialogue('broken')");
    EXPECT_GE(gametest::countTraces("Your dialogue file is badly formatted!"), 1) << body;
    EXPECT_TRUE(play->startedCountdown) << body;
  }

  gametest::writeFile("assets/data/scripted/talk.json",
                      R"({"dialogue": [{"portrait": "bf", "expression": "talk", "text": "Lanterns!",
                          "boxState": "normal", "speed": 0.05}]})");
  // The broken files above left the countdown started, so it is held back again before the good
  // file is tried.
  play->startedCountdown = false;
  run("startDialogue('talk')");
  EXPECT_GE(gametest::countTraces("Successfully loaded dialogue"), 1);
  EXPECT_TRUE(play->veltrumDialogue);
  EXPECT_FALSE(play->startedCountdown) << "the box leads on when it closes";

  run("startDialogue('../../escape')");
  EXPECT_GE(gametest::countTraces("\"data/scripted/../../escape.json\" is refused: it leads outside the content folders"),
            1);
}

TEST_F(GroovakLuaControlTest, AMissingVideoLeadsOn) {
  // Held back first, so that the final check sees the call itself start the countdown.
  play->startedCountdown = false;
  run("startVideo('nothing')");
  EXPECT_GE(gametest::countTraces("Video file not found: nothing"), 1);
  EXPECT_TRUE(play->startedCountdown);
}
