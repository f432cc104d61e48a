// The song set-up's small companions: the game-over statics, the pixel
// dialogue box's early stop and the dialogue file reader.
#include <gtest/gtest.h>

#include "DialogueBox.h"
#include "DialogueBoxVeltrum.h"
#include "GameOverSubstate.h"
#include "GameTestSupport.h"
#include "PlayState.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"

using platform::rt::make;
using platform::rt::Value;

// Changes one static by name through reflection and another directly, then expects both back at
// their defaults. resetVariables is also looked up by name, so it must stay registered with the
// class.
TEST(GameOverSubstateTest, ResetVariablesRestoresTheDefaultsScriptsChanged) {
  const platform::rt::ClassInfo* type = platform::rt::ClassRegistry::find("GameOverSubstate");
  ASSERT_TRUE(type);
  platform::rt::Reflection::setStaticPath(*type, "characterName", Value("bf-pixel-dead"));
  GameOverSubstate::loopSoundName = "gameOver-pixel";
  EXPECT_EQ(GameOverSubstate::characterName, "bf-pixel-dead");
  type->findStaticMethod("resetVariables")->call({});
  EXPECT_EQ(GameOverSubstate::characterName, "bf");
  EXPECT_EQ(GameOverSubstate::deathSoundName, "dvl_loss_sfx");
  EXPECT_EQ(GameOverSubstate::loopSoundName, "gameOver");
  EXPECT_EQ(GameOverSubstate::endSoundName, "gameOverEnd");
}

TEST(DialogueBoxTest, ABoxForASongWithoutPixelDialogueStaysEmpty) {
  // Bopeebo has no pixel dialogue, so the constructor keeps the lines it was given but stops after
  // the backdrop, leaving text and portraits null.
  PlayState::SONG = Value(platform::rt::Record::of({{"song", Value("Bopeebo")}}));
  auto box = make<DialogueBox>(false, std::vector<std::string>{":dad:hi"});
  EXPECT_EQ(box->dialogueList, (std::vector<std::string>{":dad:hi"}));
  EXPECT_EQ(box->get_length(), 1) << "only the backdrop";
  EXPECT_FALSE(box->swagDialogue);
  EXPECT_FALSE(box->portraitLeft);
  // Must cope with the parts that were not built.
  box->set_cameras(nullptr);
  // The static outlives this test, so the song is cleared again.
  PlayState::SONG = Value();
  // The song name is matched with its case.
  EXPECT_TRUE(DialogueBox::isPixelDialogueSong("thorns"));
  EXPECT_FALSE(DialogueBox::isPixelDialogueSong("Thorns"));
}

TEST(DialogueBoxVeltrumParseTest, ParseDialogueGivesTheDocumentOrAnEmptyOne) {
  // Must come first: it makes a temporary folder the working folder, where the relative paths
  // below are written.
  gametest::GameFolder folder;
  gametest::TraceCapture traces;
  gametest::writeFile("assets/data/song/dialogue.json", "{\"dialogue\": [{\"text\": \"hey\"}]}");
  gametest::writeFile("assets/data/song/broken.json", "{\"dialogue\": [");
  Value document = DialogueBoxVeltrum::parseDialogue("assets/data/song/dialogue.json");
  EXPECT_EQ(document.get("dialogue").toString(), "[{text: hey}]");
  // Broken JSON, an absent file and a path leading out of the folder all give an empty dialogue
  // array, so a caller can loop over the result without a check.
  for (const char* path : {"assets/data/song/broken.json", "assets/data/song/none.json", "../outside.json"})
    EXPECT_EQ(DialogueBoxVeltrum::parseDialogue(path).get("dialogue").toString(), "[]") << path;
}
