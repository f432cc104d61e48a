// The speech-bubble cut-scene on a play state (stepped clock, scripted
// Enter presses): a script vetoes the first countdown, as scripts that open
// a dialogue do, and the dialogue leads on to the countdown or, when the
// song is ending, to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogueBoxVeltrum.h"
#include "DialogueTestSupport.h"
#include "Paths.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "Song.h"
#include "SongScript.h"
#include "StateLookup.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Lib.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace play_state_dialogue_test {

// Logs every event; answers Function_Stop to the first "onStartCountdown".
struct CutsceneScript : SongScript {
  // Keeps only a borrowed pointer, so the vector must outlive the script. In both fixtures the log
  // is declared after the game and is therefore destroyed before it, which is why TearDown drops
  // the scripts first.
  explicit CutsceneScript(std::vector<std::string>* log) : SongScript("cutscene.lua"), log(log) {}
  Value call(const std::string& event, const Ref<platform::rt::Array>& args) override {
    // A line is the event name followed by each argument after a space, as in "onNextDialogue 1";
    // an event without an argument array gives the bare name. Checks on the log must match this
    // form exactly.
    std::string line = event;
    if (args)
      for (const Value& v : args->items) line += " " + v.toString();
    log->push_back(line);
    // The veto is spent once per script object, and the flag is set before returning. When the end
    // of a dialogue asks for the countdown again, the second "onStartCountdown" therefore gets
    // Function_Continue and the countdown starts.
    if (event == "onStartCountdown" && !vetoed) {
      vetoed = true;
      return Value(Function_Stop);
    }
    return Value(Function_Continue);
  }
  std::vector<std::string>* log;
  bool vetoed = false;
};

// The song name is pasted into the JSON text unescaped, so it must not contain quotes or
// backslashes. The notes list is empty, which leaves only the cut-scene and the countdown to look
// at.
Value chartOf(const std::string& song) {
  return platform::rt::Json::parse("{\"song\": \"" + song +
                                   "\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"validScore\": true,"
                                   " \"player1\": \"bf\", \"player2\": \"bf\", \"stage\": \"nowhere\", \"notes\": []}");
}

class PlayStateDialogueTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because the steps below write into its folder.
    gameplaytest::GameplayObjectsTest::SetUp();
    // setTimeSource hands back the source it replaces, which TearDown restores. The lambda reads
    // game.now through this, so it must not stay installed once the fixture is gone.
    oldTimer = platform::app::Lib::setTimeSource([this] { return game.now; });
    dialoguetest::writeDialogueContent(folder.assets);
    gametest::writeFile("assets/scripts/cutscene.lua", "-- vetoes the first countdown");
    // The loader ignores the path it is given, so the text of the file above plays no part in the
    // behaviour. Each call makes a new script with its own unspent veto, while all of them write
    // to the one log.
    SongScript::installLoader([this](const std::string&) -> Ref<SongScript> { return make<CutsceneScript>(&log); });
    PlayerSettings::reset();
    PlayerSettings::init();
  }
  void TearDown() override {
    // Has to happen while the fixture is still whole: the scripts point at log, which is destroyed
    // before game, and an event raised during the game's own destruction would otherwise write
    // into a dead vector.
    if (auto play = PlayState::get_instance()) play->luaArray.clear();
    platform::app::Lib::setTimeSource(oldTimer);
    // SONG, the script loader, lastRequested and the player settings are static, so they would
    // carry over into the next test of the process.
    PlayState::SONG = Value();
    SongScript::installLoader(nullptr);
    StateLookup::lastRequested.clear();
    PlayerSettings::reset();
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  Ref<PlayState> play(const std::string& song = "x") {
    // Set before the state is built and shown, since the chart reaches the state through this
    // static and not through an argument.
    PlayState::SONG = chartOf(song);
    return game.show(make<PlayState>());
  }
  // The optional third item of a Line is raw JSON text for further members of that line, such as
  // "\"speed\": 0".
  static Value document(const std::vector<dialoguetest::Line>& lines) {
    return platform::rt::Json::parse(dialoguetest::dialogueJson(lines));
  }
  // Down in one frame, up in the next.
  void pressEnter() {
    // The release gets a frame of its own, because a key still held down does not count as newly
    // pressed on the next call. Each call therefore advances the game by two frames.
    game.key(true, flixel::input::keyboard::FlxKey::ENTER);
    game.frame();
    game.key(false, flixel::input::keyboard::FlxKey::ENTER);
    game.frame();
  }
  int32_t closeSounds() const {
    // Sounds are told apart by their asset, and only those that still exist are counted. Testing
    // close as well makes a sound that failed to load give 0 instead of matching entries without
    // an asset.
    auto close = Paths::sound("dialogueClose");
    int32_t n = 0;
    for (auto& s : FlxG::sound->list->members) n += s && s->get_exists() && close && s->get_sound() == close;
    return n;
  }
  static bool isMember(const PlayState& state, const flixel::FlxBasic* basic) {
    return std::any_of(state.members.begin(), state.members.end(), [&](const auto& m) { return m.get() == basic; });
  }
  bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  static std::string bubbleAnim(const DialogueBoxVeltrum& box) {
    // The empty string stands both for a missing bubble sprite, as after the box has closed, and
    // for a sprite without a current animation.
    auto anim = box.box ? box.box->animation->get_curAnim() : nullptr;
    return anim ? anim->name : "";
  }
  // Frames until the box has led on, at most `seconds`.
  void runOut(const Ref<PlayState>& state, double seconds = 5) {
    // Counts 50 frames to the second, so the default of 5 allows 250 frames. Reaching the limit is
    // not reported here; callers must check veltrumDialogue afterwards.
    for (int i = 0; i < seconds * 50 && state->veltrumDialogue; ++i) game.frame();
  }

  screentest::ScreenTestGame game;
  platform::app::Lib::TimeSource oldTimer;
  std::vector<std::string> log;
};

}  // namespace play_state_dialogue_test

using play_state_dialogue_test::PlayStateDialogueTest;

TEST_F(PlayStateDialogueTest, AOneLineDialogueCompletesClosesAndCountsIn) {
  auto state = play();
  ASSERT_FALSE(state->startedCountdown) << "the script holds the countdown";
  state->startDialogue(document({{"dad", "hello there", "\"expression\": \"talk\""}}));
  // A reference of its own keeps the box readable after the state has let go of it, which the last
  // checks of this test depend on.
  Ref<DialogueBoxVeltrum> box = state->veltrumDialogue;
  ASSERT_TRUE(box);
  EXPECT_TRUE(state->inCutscene);
  EXPECT_EQ(bubbleAnim(*box), "normalOpen");
  ASSERT_TRUE(box->get_cameras());
  EXPECT_EQ(box->get_cameras()->at(0).get(), state->camHUD.get());

  // The close sound serves as a counter of accepted presses: it stays at 0 for this ignored one,
  // goes to 1 when the line is completed and to 2 when the box closes.
  pressEnter();  // seen by the box's first update only
  EXPECT_FALSE(box->daText->finishedText);
  EXPECT_EQ(closeSounds(), 0);
  pressEnter();
  EXPECT_TRUE(box->daText->finishedText) << "a press while typing completes the line";
  EXPECT_EQ(box->daText->text, "hello there");
  EXPECT_EQ(closeSounds(), 1);
  EXPECT_TRUE(logged("onSkipDialogue 0"));
  EXPECT_FALSE(box->dialogueEnded);
  pressEnter();
  EXPECT_TRUE(box->dialogueEnded) << "the next press closes";
  EXPECT_EQ(closeSounds(), 2);
  // Ending the dialogue and leading on are separate moments: dialogueEnded is set by the press,
  // but the countdown waits until the box has finished closing over the following frames.
  EXPECT_FALSE(state->startedCountdown);

  runOut(state);
  EXPECT_FALSE(state->veltrumDialogue);
  EXPECT_TRUE(state->startedCountdown);
  EXPECT_FALSE(box->get_alive());
  EXPECT_FALSE(box->box);
  EXPECT_FALSE(box->bgFade);
  EXPECT_TRUE(box->arrayCharacters.empty());
  EXPECT_FALSE(logged("onNextDialogue 1")) << "the first line raises nothing";
  EXPECT_FALSE(logged("onEndSong"));
}

TEST_F(PlayStateDialogueTest, ADialogueAtTheEndOfTheSongEndsIt) {
  auto state = play();
  // Must be set before the dialogue leads on, because it decides between ending the song and
  // counting in.
  state->endingSong = true;
  state->startDialogue(document({{"bf", "bye", "\"speed\": 0"}, {"dad", "see you", "\"speed\": 0"}}));
  ASSERT_TRUE(state->veltrumDialogue);
  // Uses up the box's first update, which ignores Enter, so that the press below counts. At speed
  // 0 there is no typing to complete, and that one press already moves on to the second line.
  game.frame();
  pressEnter();
  EXPECT_TRUE(logged("onNextDialogue 1"));
  EXPECT_EQ(state->dialogueCount, 1);
  // No line is left after the second one, so this press closes the box.
  pressEnter();
  runOut(state);
  EXPECT_FALSE(state->veltrumDialogue);
  EXPECT_TRUE(logged("onEndSong"));
  EXPECT_FALSE(state->startedCountdown);
}

TEST_F(PlayStateDialogueTest, AnOpenBoxKeepsItsCallbacksAndAnEmptyDialogueLeadsOnAtOnce) {
  auto state = play();
  state->startDialogue(document({{"dad", "one"}}));
  Ref<DialogueBoxVeltrum> first = state->veltrumDialogue;
  // Copied before the second call so that a replaced callback would show up; the second document
  // and its song name must leave the open box untouched.
  platform::rt::Callable finish = first->finishThing;
  state->startDialogue(document({{"bf", "two"}}), std::string("breakfast"));
  EXPECT_EQ(state->veltrumDialogue.get(), first.get());
  EXPECT_TRUE(first->finishThing == finish);
  EXPECT_EQ(std::count_if(state->members.begin(), state->members.end(),
                          [&](const auto& m) { return m.get() == first.get(); }),
            1)
      << "added once";

  struct Case {
    bool ending;
    Value file;
  };
  // An empty line list, a null value and a file that cannot be read all take the same path: no box
  // is made, the state is not left in a cut-scene, and the song ends or counts in within the call.
  for (const Case& c : {Case{false, document({})}, Case{true, document({})}, Case{false, Value()},
                        Case{false, DialogueBoxVeltrum::parseDialogue("assets/none.json")}}) {
    // The log is shared by the rounds, so an "onEndSong" from the round before would spoil the
    // check below. The play state made next gets a new script, whose veto again holds the
    // countdown until startDialogue.
    log.clear();
    auto fresh = play();
    fresh->endingSong = c.ending;
    fresh->startDialogue(c.file);
    EXPECT_FALSE(fresh->veltrumDialogue);
    EXPECT_FALSE(fresh->inCutscene);
    EXPECT_EQ(fresh->startedCountdown, !c.ending);
    EXPECT_EQ(logged("onEndSong"), c.ending);
  }
}

namespace play_state_dialogue_test {

// Song play over the generated content tree.
class TutorialDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldTimer = platform::app::Lib::setTimeSource([this] { return game.now; });
    // These statics may have been changed by an earlier test; the tutorial is to run as free play
    // from the base content.
    Paths::currentModDirectory = "";
    PlayState::isStoryMode = false;
    PlayerSettings::reset();
    PlayerSettings::init();
  }
  void TearDown() override {
    if (auto play = PlayState::get_instance()) play->luaArray.clear();
    PlayerSettings::reset();
    platform::app::Lib::setTimeSource(oldTimer);
    PlayState::SONG = Value();
  }

  // Declared before the game, so the content folder is built first and destroyed last.
  gametest::ContentFolder content;
  screentest::ScreenTestGame game;
  gametest::TraceCapture traces;
  platform::app::Lib::TimeSource oldTimer;
  std::vector<std::string> log;
};

}  // namespace play_state_dialogue_test

using play_state_dialogue_test::TutorialDialogueTest;

TEST_F(TutorialDialogueTest, TheGeneratedTutorialDialoguePlaysItsThreeLinesThenCountsIn) {
  PlayState::SONG = Song::loadFromJson("tutorial", "tutorial");
  auto state = make<PlayState>();
  // Added before the state is shown, so that the script is already there to veto the countdown
  // asked for during set-up.
  state->luaArray.push_back(make<play_state_dialogue_test::CutsceneScript>(&log));
  game.show(state);
  ASSERT_FALSE(state->startedCountdown);
  ASSERT_TRUE(state->dialogueJson.isRecord()) << "set-up reads the song's dialogue file";
  state->startDialogue(state->dialogueJson);
  Ref<DialogueBoxVeltrum> box = state->veltrumDialogue;
  ASSERT_TRUE(box);
  ASSERT_EQ(box->arrayCharacters.size(), 2u);
  EXPECT_EQ(box->arrayCharacters[0]->curCharacter, "dad");
  EXPECT_TRUE(box->arrayCharacters[0]->get_frames()) << "the generated portrait atlas loads";
  EXPECT_TRUE(box->box->animation->getByName("center-angryOpen"));
  std::vector<std::string> shown;
  // The limit of 12 presses stops the loop if the box never ends; the three lines need three.
  for (int press = 0; press < 12 && !box->dialogueEnded; ++press) {
    for (int i = 0; i < 150 && !box->daText->finishedText; ++i) game.frame();  // let each line type out
    // Read before the press, which may replace the text with the next line. Because the line has
    // finished typing, the press moves on instead of completing it.
    shown.push_back(box->textToType);
    game.key(true, flixel::input::keyboard::FlxKey::ENTER);
    game.frame();
    game.key(false, flixel::input::keyboard::FlxKey::ENTER);
    game.frame();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"So you think you can keep the beat, kid?", "Beep! Bop skee-dah!",
                                             "Ha! Then show me on the drums!"}));
  // Counts the moves from one line to the next, so three lines give 2.
  EXPECT_EQ(state->dialogueCount, 2);
  for (int i = 0; i < 250 && state->veltrumDialogue; ++i) game.frame();
  EXPECT_FALSE(state->veltrumDialogue);
  EXPECT_TRUE(state->startedCountdown);
  EXPECT_EQ(gametest::countTraces("Offsets not found! Dialogue character is badly formatted, anim: talk, loop anim"), 0);
}

TEST_F(PlayStateDialogueTest, TheSchoolIntroFadesFromBlackIntoTheCountdownOrTheBox) {
  auto state = play("Senpai");
  // Without a box the intro leads to the countdown. Seven steps of 0.3 s make 2.1 s, so the checks
  // at 2.0 s and 2.2 s stand on either side of the change.
  state->schoolIntro(nullptr);
  EXPECT_TRUE(state->inCutscene);
  game.seconds(2.0);
  EXPECT_FALSE(state->startedCountdown);
  game.seconds(0.2);
  EXPECT_TRUE(state->startedCountdown) << "seven steps of 0.3 s";

  log.clear();
  auto thorns = play("Thorns");
  auto box = make<DialogueBox>(false, std::vector<std::string>{":bf:Hi"});
  thorns->schoolIntro(box);
  EXPECT_FALSE(thorns->camHUD->get_visible());
  game.seconds(3);
  EXPECT_FALSE(thorns->camHUD->get_visible()) << "hidden while the spirit fades in";
  EXPECT_FALSE(isMember(*thorns, box.get()));
  // This brings the total to 5.5 s. Thorns takes far longer than the 2.1 s of the other song, and
  // the box and the HUD have both appeared by then.
  game.seconds(2.5);
  EXPECT_TRUE(thorns->camHUD->get_visible());
  EXPECT_TRUE(isMember(*thorns, box.get()));
}

TEST_F(PlayStateDialogueTest, InStoryModeThePixelSongsOpenWithTheirIntro) {
  // Written before the state is made, as set-up reads it. The song "Senpai" is looked up in lower
  // case, and the closing newline adds no blank entry to the list.
  gametest::writeFile("assets/data/senpai/senpaiDialogue.txt", ":bf:Hello\n");
  PlayState::isStoryMode = true;
  PlayState::seenCutscene = false;
  auto state = play("Senpai");
  EXPECT_TRUE(state->inCutscene);
  EXPECT_EQ(state->pixelDialogueBox->dialogueList, (std::vector<std::string>{":bf:Hello"}));
  game.seconds(2.2);
  EXPECT_TRUE(isMember(*state, state->pixelDialogueBox.get())) << "the box comes in after the black";
  // The fixture's TearDown does not touch these two statics, so the test puts them back itself.
  PlayState::isStoryMode = false;
  PlayState::seenCutscene = false;
}
