// The dialogue editor over the dialogue fixture content: the first line's
// preview, removing and adding lines, the talking speed, the bubble by side
// and style, the save text, the animation keys, paste and Enter in the text
// field, refused loads, and a saved file read back by the dialogue box.
#include "editors/DialogueEditorState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "source/DialogueTestSupport.h"
#include "source/MenuTestSupport.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "platform/app/Clipboard.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

using editors::DialogueEditorState;
using flixel::input::keyboard::FlxKey;
using platform::display::FileReference;
using platform::display::ScriptedFileDialog;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

class DialogueEditorTest : public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    dialoguetest::writeDialogueContent(folder.assets);
    dialog = std::make_shared<ScriptedFileDialog>();
    FileReference::set_backend(dialog);
  }
  void TearDown() override {
    FileReference::set_backend(nullptr);
    MenuTest::TearDown();
  }
  Ref<DialogueEditorState> open() {
    auto editor = show(make<DialogueEditorState>());
    game.frame();
    return editor;
  }
  void load(const Ref<DialogueEditorState>& editor, const std::string& text, const std::string& name = "intro.json") {
    std::string path = folder.root + "/" + name;
    gametest::writeFile(path, text);
    dialog->choose(path);
    editor->loadDialogue();
  }
  static std::string anim(const flixel::FlxSprite& sprite) {
    auto a = sprite.animation->get_curAnim();
    return a ? a->name : "";
  }
  static void type(const Ref<DialogueEditorState>& editor, const Ref<flixel::addons::ui::FlxUIInputText>& field,
                   const std::string& text) {
    field->set_text(text);
    editor->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, field, Value(), make<platform::rt::Array>());
  }
  static std::string threeLines() {
    return dialoguetest::dialogueJson({{"bf", "one"}, {"dad", "two"}, {"mid", "three"}});
  }

  std::shared_ptr<ScriptedFileDialog> dialog;
};

}  // namespace

TEST_F(DialogueEditorTest, TheNewDocumentShowsItsFirstLineAndSavesInTheLineKeyOrder) {
  auto editor = open();
  EXPECT_EQ(editor->selectedText->get_text(), "Line: (1 / 1) - Press A or D to scroll");
  EXPECT_EQ(editor->animText->get_text(), "Animation: talk (1 / 1) - Press W or S to scroll");
  EXPECT_EQ(anim(*editor->character), "talk");
  EXPECT_DOUBLE_EQ(editor->character->get_x(), 1280 - editor->character->get_width() - 100) << "bf stands right";
  EXPECT_EQ(anim(*editor->box), "normal");
  EXPECT_FALSE(editor->box->get_flipX());
  EXPECT_EQ(editor->characterInputText->get_text(), "bf");
  EXPECT_DOUBLE_EQ(editor->UI_box->get_x(), 1280 - 250 - 10);

  dialog->choose(folder.root + "/dialogue.json");
  editor->saveDialogue();
  ASSERT_EQ(dialog->requests.size(), 1u);
  EXPECT_EQ(dialog->requests[0].suggestedName, "dialogue.json");
  EXPECT_EQ(platform::rt::FileSystem::getContent(folder.root + "/dialogue.json"),
            "{\n\t\"dialogue\": [\n\t\t{\n\t\t\t\"speed\": 0.05,\n\t\t\t\"portrait\": \"bf\",\n\t\t\t\"boxState\": "
            "\"normal\",\n\t\t\t\"expression\": \"talk\",\n\t\t\t\"text\": \"coolswag\"\n\t\t}\n\t]\n}");
  EXPECT_FALSE(editor->_file);
}

TEST_F(DialogueEditorTest, OAndPRemoveAndInsertLines) {
  struct Case {
    int lines;
    int select;  // 0-based line shown before the key
    int key;
    const char* label;
    const char* textShown;
  } cases[] = {
      {1, 0, FlxKey::O, "Line: (1 / 1) - Press A or D to scroll", "coolswag"},
      {3, 2, FlxKey::O, "Line: (1 / 2) - Press A or D to scroll", "one"},
      {3, 1, FlxKey::O, "Line: (2 / 2) - Press A or D to scroll", "three"},
      {3, 1, FlxKey::P, "Line: (3 / 4) - Press A or D to scroll", "coolswag"},
  };
  for (const auto& c : cases) {
    auto editor = open();
    if (c.lines == 3) load(editor, threeLines());
    for (int i = 0; i < c.select; ++i) press({FlxKey::D});
    ASSERT_EQ(editor->curSelected, c.select);
    press({c.key});
    EXPECT_EQ(editor->selectedText->get_text(), c.label) << c.lines << "/" << c.select;
    EXPECT_EQ(editor->lineInputText->get_text(), c.textShown);
  }
  // A wraps to the last line.
  auto editor = open();
  load(editor, threeLines());
  press({FlxKey::A});
  EXPECT_EQ(editor->curSelected, 2);
}

TEST_F(DialogueEditorTest, TheStepperSetsTheTalkingSpeedAndTinySpeedsShowTheTextAtOnce) {
  struct Case {
    double speed;
    double fps;
  } cases[] = {{0, 28.8}, {0.05, 24}, {0.175, 12}, {0.5, 12}};
  for (const auto& c : cases) EXPECT_NEAR(DialogueEditorState::talkingFrameRate(c.speed), c.fps, 1e-9) << c.speed;

  for (double speed : {0.0, 0.0005}) {
    auto editor = open();
    load(editor, dialoguetest::dialogueJson({{"bf", "hello there", "\"speed\": " + std::to_string(speed)}}));
    EXPECT_TRUE(editor->daText->finishedText) << speed;
    EXPECT_EQ(anim(*editor->character), "talk-IDLE") << speed;
  }
  auto editor = open();
  editor->speedStepper->set_value(0);
  editor->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, editor->speedStepper, Value(),
                   make<platform::rt::Array>());
  EXPECT_EQ(editor->dialogueFile->get("dialogue").asArray()->at(0).get("speed").toString(), "0");
  EXPECT_TRUE(editor->daText->finishedText);
}

TEST_F(DialogueEditorTest, TheBubbleFollowsTheSideAndTheStyle) {
  struct Case {
    const char* portrait;
    bool angry;
    const char* anim;
    bool flipped;
    double offsetX, offsetY;
  } cases[] = {
      {"bf", false, "normal", false, 10, 10},  {"bf", true, "angry", false, 50, 75},
      {"dad", false, "normal", true, 10, 0},   {"mid", false, "center", false, 10, 10},
      {"mid", true, "center-angry", false, 50, 40},
  };
  for (const auto& c : cases) {
    auto editor = open();
    type(editor, editor->characterInputText, c.portrait);
    editor->angryCheckbox->set_checked(c.angry);
    editor->angryCheckbox->callback.call({});
    EXPECT_EQ(anim(*editor->box), c.anim) << c.portrait << c.angry;
    EXPECT_EQ(editor->box->get_flipX(), c.flipped);
    EXPECT_DOUBLE_EQ(editor->box->offset->x, c.offsetX);
    EXPECT_DOUBLE_EQ(editor->box->offset->y, c.offsetY);
    EXPECT_EQ(editor->dialogueFile->get("dialogue").asArray()->at(0).get("boxState").asString(),
              c.angry ? "angry" : "normal");
  }
  auto editor = open();
  type(editor, editor->characterInputText, "mid");
  EXPECT_DOUBLE_EQ(editor->character->get_x(), 640 - editor->character->get_width() / 2);
  EXPECT_DOUBLE_EQ(editor->character->get_y(), 60 + 25);
}

TEST_F(DialogueEditorTest, WAndSWrapOverThePortraitsAnimationsAndStoreTheExpression) {
  auto editor = open();
  type(editor, editor->characterInputText, "dad");
  auto expression = [&] { return editor->dialogueFile->get("dialogue").asArray()->at(0).get("expression").asString(); };
  press({FlxKey::W});
  EXPECT_EQ(expression(), "grin");
  EXPECT_EQ(editor->animText->get_text(), "Animation: grin (2 / 2) - Press W or S to scroll");
  press({FlxKey::W});
  EXPECT_EQ(expression(), "talk");
  press({FlxKey::S});
  EXPECT_EQ(expression(), "grin");
  EXPECT_EQ(editor->dialogueFile->get("dialogue").asArray()->at(0).get("portrait").asString(), "dad");
}

TEST_F(DialogueEditorTest, TheTextFieldTakesPasteAndEnterAndKeepsTheKeys) {
  auto editor = open();
  editor->lineInputText->set_hasFocus(true);
  platform::app::Clipboard::set_text("x\ny");
  game.key(true, FlxKey::CONTROL);
  press({FlxKey::V});
  game.key(false, FlxKey::CONTROL);
  game.frame();
  EXPECT_EQ(editor->lineInputText->get_text(), "coolswagxy");
  auto text = [&] { return editor->dialogueFile->get("dialogue").asArray()->at(0).get("text").asString(); };
  EXPECT_EQ(text(), "coolswagxy");
  press({FlxKey::ENTER});
  EXPECT_TRUE(editor->lineInputText->get_hasFocus());
  EXPECT_EQ(text(), "coolswagxy\\n") << "the break is in the line before any further change";
  press({FlxKey::O});
  press({FlxKey::ESCAPE});
  EXPECT_EQ(current<DialogueEditorState>(), editor.get());
  EXPECT_EQ(editor->dialogueFile->get("dialogue").asArray()->get_length(), 1);
  EXPECT_TRUE(flixel::FlxG::sound->volumeUpKeys.empty());
}

TEST_F(DialogueEditorTest, RefusedFilesKeepTheDocument) {
  auto editor = open();
  load(editor, threeLines());
  EXPECT_EQ(gametest::countTraces("Successfully loaded file: intro"), 1);
  const std::string before = platform::rt::Json::stringify(Value(editor->dialogueFile), "\t");
  struct Case {
    const char* text;
    const char* trace;
  } cases[] = {
      {"{\"dialogue\": []}", "Problem loading file: \"dialogue\" holds no line"},
      {"{\"dialogue\": [{\"text\": \"a\"}, 3]}", "Problem loading file: line 2 is not an object"},
      {"{\"dialogue\": [{\"speed\": \"fast\"}]}", "Problem loading file: line 1: \"speed\" is not a number"},
      {"{\"lines\": []}", "Problem loading file: \"dialogue\" is missing"},
      {"{broken", nullptr},
  };
  for (const auto& c : cases) {
    gametest::traces().clear();
    load(editor, c.text, "bad.json");
    EXPECT_EQ(platform::rt::Json::stringify(Value(editor->dialogueFile), "\t"), before) << c.text;
    ASSERT_FALSE(gametest::traces().empty());
    if (c.trace) EXPECT_EQ(gametest::traces().back(), c.trace);
    else EXPECT_EQ(gametest::traces().back().rfind("Problem loading file: ", 0), 0u);
  }
}

TEST_F(DialogueEditorTest, ASavedDialogueIsReadByTheDialogueBoxWithItsUnknownKeys) {
  auto editor = open();
  load(editor, "{\"dialogue\": [{\"portrait\": \"bf\", \"text\": \"one\", \"mood\": [1]}], \"extra\": true}");
  type(editor, editor->lineInputText, "first line");
  press({FlxKey::P});
  type(editor, editor->characterInputText, "dad");
  type(editor, editor->lineInputText, "second line");
  editor->angryCheckbox->set_checked(true);
  editor->angryCheckbox->callback.call({});
  press({FlxKey::P});
  type(editor, editor->lineInputText, "third line");

  std::filesystem::create_directories(folder.root + "/mods/modA/data/tutorial");
  const std::string saved = folder.root + "/mods/modA/data/tutorial/dialogue.json";
  dialog->choose(saved);
  editor->saveDialogue();
  ASSERT_TRUE(std::filesystem::exists(saved));
  const std::string text = platform::rt::FileSystem::getContent(saved);
  EXPECT_NE(text.find("\"mood\": [\n\t\t\t\t1\n\t\t\t]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"extra\": true"), std::string::npos);

  Value parsed = DialogueBoxVeltrum::parseDialogue("mods/modA/data/tutorial/dialogue.json");
  auto doc = DialogueDocument::fromValue(parsed);
  ASSERT_EQ(doc->get_dialogue().size(), 3u);
  EXPECT_EQ(doc->get_dialogue()[0]->get_text(), "first line");
  EXPECT_EQ(doc->get_dialogue()[1]->get_portrait(), "dad");
  EXPECT_EQ(doc->get_dialogue()[1]->get_boxState(), "angry");
  EXPECT_EQ(doc->get_dialogue()[2]->get_text(), "third line");
  auto box = make<DialogueBoxVeltrum>(parsed);
  EXPECT_EQ(box->dialogueList->get_dialogue().size(), 3u);
}
