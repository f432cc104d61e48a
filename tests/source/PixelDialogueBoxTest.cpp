// The pixel dialogue box on the stepped clock (a plain state holds it):
// speakers and text of each line, the backdrop's steps, the fade-out before
// `finishThing`, the thorns colours and the boxes with nothing to say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogueBox.h"
#include "DialogueTestSupport.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "platform/runtime/Record.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace pixel_dialogue_box_test {

// Puts a box into a plain state and steps the game's clock by hand, so that typing, fades and
// timers run in known amounts of time. The count in finished belongs to the fixture: all boxes
// opened in one test add to it.
class PixelDialogueBoxTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    gameplaytest::GameplayObjectsTest::SetUp();
    const std::string assets = folder.assets;
    gameplaytest::writeAtlas(assets, "weeb/pixelUI/dialogueBox-pixel", {{"Text Box Appear instance 1", 6, 40, 20}});
    gameplaytest::writeAtlas(assets, "weeb/pixelUI/dialogueBox-evil", {{"Spirit Textbox spawn instance 1", 12, 40, 20}});
    gameplaytest::writeAtlas(assets, "weeb/senpaiPortrait", {{"Senpai Portrait Enter", 3, 20, 20}});
    gameplaytest::writeAtlas(assets, "weeb/bfPortrait", {{"Boyfriend portrait enter", 3, 20, 20}});
    gametest::writePng(assets + "/images/weeb/pixelUI/hand_textbox.png", 4, 4, 0xFFFFFFFFu);
    dialoguetest::writeSound(assets + "/sounds/clickText.ogg", 0.1);
    // The player settings are global, so what an earlier test left is dropped before they are set
    // up for the keys pressed here.
    PlayerSettings::reset();
    PlayerSettings::init();
    state = game.show(make<flixel::FlxState>());
  }
  void TearDown() override {
    PlayerSettings::reset();
    // The song is global as well. It is cleared before the base class takes down the game, so no
    // later test starts with this one's song.
    PlayState::SONG = Value();
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  Ref<DialogueBox> open(const std::string& song, std::vector<std::string> lines) {
    // The song comes first: the box reads it while it is being built to choose its pictures and
    // colours, and setting it afterwards would come too late.
    PlayState::SONG = Value(platform::rt::Record::of({{"song", Value(song)}}));
    auto box = make<DialogueBox>(false, std::move(lines));
    box->finishThing = platform::rt::Callable::from([this](Value) { ++finished; });
    state->add(box);
    return box;
  }
  // The key is held for one frame and released for one, so that a following call counts as a new
  // press rather than the same key still held.
  void pressEnter() {
    game.key(true, flixel::input::keyboard::FlxKey::ENTER);
    game.frame();
    game.key(false, flixel::input::keyboard::FlxKey::ENTER);
    game.frame();
  }
  // Frames until the current line has typed out.
  void typeOut(const Ref<DialogueBox>& box) {
    // The limit of 300 frames keeps a box that never finishes its line from hanging the test; the
    // caller's checks then fail instead.
    for (int i = 0; i < 300 && !box->dialogueEnded; ++i) game.frame();
  }

  screentest::ScreenTestGame game;
  Ref<flixel::FlxState> state;
  int finished = 0;
};

}  // namespace pixel_dialogue_box_test

using pixel_dialogue_box_test::PixelDialogueBoxTest;

TEST_F(PixelDialogueBoxTest, SpeakersEnterOnTheirSideAndTheTextKeepsItsColons) {
  auto box = open("Senpai", {":bf:Hi: there", ":dad:Yo", "Plain line"});
  EXPECT_EQ(box->box->animation->get_curAnim()->name, "normalOpen");
  // The box is still opening and has no line to complete or to leave, so this press must neither
  // skip the first line nor end it.
  pressEnter();  // before the first line: nothing
  EXPECT_FALSE(box->dialogueEnded);
  typeOut(box);
  EXPECT_TRUE(box->dialogueOpened);
  EXPECT_EQ(box->curCharacter, "bf");
  // Only the first two colons mark the speaker: ":bf:Hi: there" gives "bf" and the rest, with its
  // own colon kept.
  EXPECT_EQ(box->dialogueList[0], "Hi: there");
  EXPECT_EQ(box->swagDialogue->get_text(), "Hi: there");
  game.frame();
  EXPECT_EQ(box->dropText->get_text(), "Hi: there") << "the copy follows a frame later";
  EXPECT_TRUE(box->portraitRight->get_visible());
  EXPECT_FALSE(box->portraitLeft->get_visible());
  EXPECT_TRUE(box->handSelect->get_visible());
  pressEnter();
  EXPECT_EQ(box->curCharacter, "dad");
  EXPECT_FALSE(box->portraitRight->get_visible());
  EXPECT_TRUE(box->portraitLeft->get_visible()) << "senpai shows the left portrait";
  // A press has two meanings. While a line is typing it completes the text; only once the line has
  // ended does the next press move on. Hence two presses to get past "Yo".
  pressEnter();  // completes the typing line at once
  game.frame();
  EXPECT_TRUE(box->dialogueEnded);
  pressEnter();
  EXPECT_EQ(box->curCharacter, "");
  // A line without a speaker is cut as if it had an empty name between two colons, so "Plain line"
  // loses its P and l. Dialogue files therefore need the colons on each line.
  EXPECT_EQ(box->dialogueList[0], "ain line") << "no speaker: the first two characters go";
  EXPECT_FALSE(box->portraitLeft->get_visible() && box->portraitRight->get_visible());
}

TEST_F(PixelDialogueBoxTest, TheBackdropStepsToSevenTenthsAndTheLastPressFadesOutBeforeTheFinish) {
  auto box = open("senpai", {":bf:One"});
  // 4.0 s hold four whole steps of 0.83 s, the fourth at 3.32 s, and each adds 0.14: 0.56. The
  // fifth falls at 4.15 s, within the next 0.3 s, and brings 0.7, where it stops.
  game.seconds(4.0);
  EXPECT_NEAR(box->bgFade->get_alpha(), 0.56, 1e-9) << "four steps of 0.83 s";
  game.seconds(0.3);
  EXPECT_NEAR(box->bgFade->get_alpha(), 0.7, 1e-9);
  game.seconds(2);
  EXPECT_NEAR(box->bgFade->get_alpha(), 0.7, 1e-9) << "never higher";
  typeOut(box);
  pressEnter();
  EXPECT_TRUE(box->isEnding);
  // Stops short of the 1.5 s at which the finish is due: the box has already faded out, but the
  // callback has not run.
  game.seconds(1.3);
  EXPECT_EQ(finished, 0);
  EXPECT_LT(box->box->get_alpha(), 0.01);
  // A press during the fade must not start a second ending. Were it to, the count below would come
  // too late or reach 2.
  pressEnter();
  game.seconds(0.3);
  EXPECT_EQ(finished, 1) << "1.5 s after the final press, once";
  EXPECT_FALSE(box->get_alive());
}

TEST_F(PixelDialogueBoxTest, ThornsTypesWhiteOverBlackAndNeverShowsTheLeftPortrait) {
  auto box = open("thorns", {":dad:Boo"});
  typeOut(box);
  // Text and shadow colours depend on the song. The senpai box further down is the contrast: same
  // steps, other colours.
  EXPECT_EQ(box->swagDialogue->get_color().bits(), 0xFFFFFFFFu);
  EXPECT_EQ(box->dropText->get_color().bits(), 0xFF000000u);
  EXPECT_FALSE(box->portraitLeft->get_visible());
  // The portrait's entry animation runs for this song too, so the current animation alone does not
  // tell whether the portrait can be seen.
  EXPECT_EQ(box->portraitLeft->animation->get_curAnim()->name, "enter") << "it enters, hidden";
  auto senpai = open("senpai", {":dad:Hi"});
  typeOut(senpai);
  EXPECT_EQ(senpai->swagDialogue->get_color().bits(), 0xFF3F2021u);
  EXPECT_EQ(senpai->dropText->get_color().bits(), 0xFFD89494u);
}

TEST_F(PixelDialogueBoxTest, BoxesWithNothingToSayLeadOnAndOtherSongsStayEmpty) {
  // With no lines there is nothing to press Enter for, so the box has to end by itself; otherwise
  // the story would stop here.
  auto empty = open("senpai", {});
  game.seconds(1);
  EXPECT_EQ(finished, 1) << "an empty file leads on once the box has opened";
  EXPECT_FALSE(empty->get_alive());
  auto other = open("Bopeebo", {":dad:hi"});
  // For a song without pixel dialogue the box makes neither text nor portraits, so both are null
  // and must be checked before use.
  EXPECT_FALSE(other->swagDialogue);
  EXPECT_FALSE(other->portraitLeft);
  game.seconds(1);
  // The 1 is still from the first box: this one has a line to say but never calls its callback, so
  // whoever opens it for such a song cannot wait for the finish.
  EXPECT_EQ(finished, 1);
}
