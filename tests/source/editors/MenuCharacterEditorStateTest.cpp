// The menu character editor over the story menu's fixture folder: the
// slots on entry, the offset keys, the offered file name, loads that are
// refused as a whole, and a save that the story menu's character reads.
#include "editors/MenuCharacterEditorState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MenuCharacter.h"
#include "editors/LeavePrompt.h"
#include "editors/MasterEditorMenu.h"
#include "source/MenuTestSupport.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/text/FlxText.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

using editors::MenuCharacterEditorState;
using platform::display::FileReference;
using platform::display::ScriptedFileDialog;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Takes the menu character editor from entry to leaving, over a fixture folder and a scripted file
// dialog. Edits arrive as key presses, as direct writes to characterFile, or as events and
// callbacks called by hand; the checks read the document, the slots' sprites and the files on
// disk. curTypeSelected is the index of the slot being edited, 0 for the opponent and 1 for the
// boyfriend. The dialog's answer has to be set before a load or save is called, since the call
// uses it at once.
class MenuCharacterEditorTest : public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    dialog = std::make_shared<ScriptedFileDialog>();
    FileReference::set_backend(dialog);
  }
  void TearDown() override {
    // The backend is static, so it is reset here and later tests do not use this fixture's dialog.
    FileReference::set_backend(nullptr);
    MenuTest::TearDown();
  }
  Ref<MenuCharacterEditorState> open() {
    auto editor = show(make<MenuCharacterEditorState>());
    // One frame lets the editor run an update before a test looks at it.
    game.frame();
    return editor;
  }
  MenuCharacter& slot(const Ref<MenuCharacterEditorState>& editor, size_t i) {
    return *editor->grpWeekCharacters->members[i];
  }
  std::string file(const std::string& name, const std::string& text) {
    // Returns the full path, ready to be handed to dialog->choose(); a second call with the same
    // name overwrites the file.
    std::string path = folder.root + "/" + name;
    gametest::writeFile(path, text);
    return path;
  }
  std::string documentText(const Ref<MenuCharacterEditorState>& editor) {
    // Uses the same tab indent as a saved file, so the result can be compared with a file's
    // content directly. Key order and unknown keys count in the comparison too.
    return platform::rt::Json::stringify(platform::rt::Value(editor->characterFile), "\t");
  }

  std::shared_ptr<ScriptedFileDialog> dialog;
};

}  // namespace

TEST_F(MenuCharacterEditorTest, OpensOnTheOpponentSlotWithTheNewDocument) {
  auto editor = open();
  EXPECT_EQ(editor->curTypeSelected, 0);
  // Both panels stand 50 px above the bottom edge, tabs included in their height.
  EXPECT_DOUBLE_EQ(editor->UI_typebox->get_y(), 720 - 180 - 50);
  // This comes to x = 940, and the line below to y = 490.
  EXPECT_DOUBLE_EQ(editor->UI_mainbox->get_x(), 1280 - 240 - 100);
  EXPECT_DOUBLE_EQ(editor->UI_mainbox->get_y(), 720 - 180 - 50);
  EXPECT_DOUBLE_EQ(slot(editor, 0).get_alpha(), 1);
  // The two slots not being edited are dimmed.
  EXPECT_DOUBLE_EQ(slot(editor, 1).get_alpha(), 0.2);
  EXPECT_DOUBLE_EQ(slot(editor, 2).get_alpha(), 0.2);
  EXPECT_EQ(slot(editor, 1).character, "bf");
  EXPECT_EQ(editor->txtOffsets->get_text(), "[0,0]");
  EXPECT_EQ(editor->imageInputText->get_text(), "menu_dad");
  EXPECT_FALSE(editor->confirmInputText->get_visible()) << "the confirm field is the boyfriend's";
  // The document has "confirm_anim" from the start, although its field is hidden for the opponent.
  EXPECT_EQ(documentText(editor),
            "{\n\t\"idle_anim\": \"menu dad idle\",\n\t\"image\": \"menu_dad\",\n\t\"position\": [\n\t\t0,\n\t\t0\n\t],"
            "\n\t\"scale\": 1,\n\t\"confirm_anim\": \"menu dad confirm\"\n}");
}

TEST_F(MenuCharacterEditorTest, ShiftLeftMovesTheOffsetTenAndTheSlotLeft) {
  auto editor = open();
  // The sprite's offset is checked as a difference from its starting value, so the test does not
  // depend on what that is.
  const double before = slot(editor, 0).offset->x;
  // Shift stays down over the whole press of Left; that makes the step ten pixels instead of one.
  game.key(true, FlxKey::SHIFT);
  press({FlxKey::LEFT});
  game.key(false, FlxKey::SHIFT);
  game.frame();
  EXPECT_EQ(editor->txtOffsets->get_text(), "[10,0]");
  EXPECT_DOUBLE_EQ(slot(editor, 0).offset->x, before + 10) << "the offset is subtracted: the sprite moves left";
  // Shift is up again, so each step is one pixel: Up takes [10,0] to [10,1], and Right takes it to
  // [9,1].
  press({FlxKey::UP});
  press({FlxKey::RIGHT});
  EXPECT_EQ(editor->txtOffsets->get_text(), "[9,1]");
}

TEST_F(MenuCharacterEditorTest, AFocusedFieldTakesTheKeysAndEnterLeavesIt) {
  auto editor = open();
  editor->imageInputText->set_hasFocus(true);
  press({FlxKey::LEFT});
  press({FlxKey::ESCAPE});
  EXPECT_EQ(editor->txtOffsets->get_text(), "[0,0]");
  // Escape went to the field too: had it reached the editor, it would have started to leave.
  EXPECT_EQ(current<MenuCharacterEditorState>(), editor.get());
  // The volume keys are unbound while a field has the focus, so typing cannot change the volume.
  EXPECT_TRUE(flixel::FlxG::sound->volumeUpKeys.empty());
  press({FlxKey::ENTER});
  EXPECT_FALSE(editor->imageInputText->get_hasFocus());
  // The stepper's own field guards the keys as well.
  editor->scaleStepper->get_text_field()->set_hasFocus(true);
  press({FlxKey::LEFT});
  EXPECT_EQ(editor->txtOffsets->get_text(), "[0,0]");
}

TEST_F(MenuCharacterEditorTest, TheBoyfriendTypeShowsTheConfirmFieldAndSpacePlaysConfirm) {
  auto editor = open();
  // The boyfriend's art is written to the document before the switch, so that slot 1 has a confirm
  // animation to play.
  editor->characterFile->set("image", platform::rt::Value("menu_bf"));
  editor->characterFile->set("idle_anim", platform::rt::Value("menu bf idle"));
  editor->characterFile->set("confirm_anim", platform::rt::Value("menu bf confirm"));
  // Called directly, without a click, so the ticks checked below are the ones the callback sets
  // itself.
  editor->boyfriendCheckbox->callback.call({});
  EXPECT_EQ(editor->curTypeSelected, 1);
  EXPECT_TRUE(editor->boyfriendCheckbox->get_checked());
  EXPECT_FALSE(editor->opponentCheckbox->get_checked());
  EXPECT_TRUE(editor->confirmInputText->get_visible());
  EXPECT_DOUBLE_EQ(slot(editor, 1).get_alpha(), 1);
  press({FlxKey::SPACE});
  ASSERT_TRUE(slot(editor, 1).animation->get_curAnim());
  EXPECT_EQ(slot(editor, 1).animation->get_curAnim()->name, "confirm");
  // Half a second is longer than the confirm animation of the fixture's art.
  game.seconds(0.5);
  EXPECT_EQ(slot(editor, 1).animation->get_curAnim()->name, "idle") << "back to idle once confirm ends";
}

TEST_F(MenuCharacterEditorTest, TheOfferedNameIsTheLastPieceOfTheImage) {
  struct Case {
    const char* image;
    const char* name;
  } cases[] = {{" Menu_Stage 2_Grey Owl ", "greyowl.json"}, {"Menu_Dad", "dad.json"}, {"Plain", "plain.json"}};
  // The name is the piece after the last underscore, without spaces and in lower case: "
  // Menu_Stage 2_Grey Owl " gives "Grey Owl ", then "greyowl". "Plain" has no underscore and is
  // used whole.
  for (const auto& c : cases) EXPECT_EQ(MenuCharacterEditorState::suggestedFileName(c.image), c.name) << c.image;

  auto editor = open();
  editor->imageInputText->set_text(" Menu_Stage 2_Grey Owl ");
  // Typed: the "Save as" name follows the image until it is typed in itself.
  editor->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, editor->imageInputText, platform::rt::Value(), nullptr);
  EXPECT_EQ(editor->saveNameInputText->get_text(), "greyowl");
  // With a cancel waiting, the save still records its request, so the offered name can be read
  // without writing a file.
  dialog->cancel();
  editor->saveCharacter();
  ASSERT_EQ(dialog->requests.size(), 1u);
  EXPECT_TRUE(dialog->requests[0].save);
  EXPECT_EQ(dialog->requests[0].suggestedName, "greyowl.json");
  EXPECT_FALSE(editor->_file) << "the cancel let the dialog go";
}

TEST_F(MenuCharacterEditorTest, ABadFileIsRefusedAsAWholeWithTheReason) {
  auto editor = open();
  const std::string before = documentText(editor);
  struct Case {
    const char* text;
    // Null where the wording is the JSON parser's own; then only the start of the line is checked.
    const char* reason;
  } cases[] = {
      {"{\"image\": \"menu_bf\", \"idle_anim\": \"x\", \"scale\": 1, \"position\": [0, 0]}",
       "\"confirm_anim\" is missing"},
      {"this is not JSON", nullptr},
      {"[1, 2]", "the file does not hold a JSON object"},
      {"{\"image\": \"menu_bf\", \"idle_anim\": \"x\", \"confirm_anim\": \"y\", \"scale\": 1}",
       "\"position\" is not a list"},
      {"{\"image\": 3, \"idle_anim\": \"x\", \"confirm_anim\": \"y\", \"scale\": 1, \"position\": [0, 0]}",
       "\"image\" is not a text"},
      {"{\"image\": \"a\", \"idle_anim\": \"x\", \"confirm_anim\": \"y\", \"scale\": 1, \"position\": [0]}",
       "\"position\" does not hold two numbers"},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so that the last trace belongs to this load.
    gametest::traces().clear();
    dialog->choose(file("bad.json", c.text));
    editor->loadCharacter();
    EXPECT_FALSE(editor->_file);
    // No part of a refused file may get in: the last row has a valid image, "a", and fails only on
    // its position, yet the document stays as it was.
    EXPECT_EQ(documentText(editor), before) << c.text;
    ASSERT_FALSE(gametest::traces().empty()) << c.text;
    const std::string& line = gametest::traces().back();
    // A search from the end that may start at index 0 at the latest finds only a prefix, so this
    // means "starts with".
    EXPECT_EQ(line.rfind("Problem loading file: ", 0), 0u) << line;
    if (c.reason) {
      EXPECT_EQ(line, std::string("Problem loading file: ") + c.reason);
    }
  }
  // Cleared before both loads below, so the count of one also shows that a missing file is not
  // reported as a cancel.
  gametest::traces().clear();
  dialog->choose(folder.root + "/no-such-file.json");
  editor->loadCharacter();
  EXPECT_EQ(documentText(editor), before);
  dialog->cancel();
  editor->loadCharacter();
  EXPECT_EQ(gametest::countTraces("Cancelled file loading."), 1);
}

TEST_F(MenuCharacterEditorTest, ALoadedFileKeepsItsUnknownKeysThroughASave) {
  auto editor = open();
  // Written exactly as the editor writes JSON, with tabs and line breaks, so the saved file can be
  // compared as text. The key order differs from a new document's and "extra" is a key the editor
  // does not know; both must survive.
  const std::string text =
      "{\n\t\"image\": \"menu_gf\",\n\t\"scale\": 1.5,\n\t\"extra\": {\n\t\t\"kept\": [\n\t\t\ttrue\n\t\t]\n\t},"
      "\n\t\"position\": [\n\t\t4,\n\t\t-2\n\t],\n\t\"idle_anim\": \"menu gf idle\",\n\t\"confirm_anim\": \"menu gf "
      "confirm\"\n}";
  dialog->choose(file("bf.json", text));
  editor->loadCharacter();
  // The trace names the file without its extension.
  EXPECT_EQ(gametest::countTraces("Successfully loaded file: bf"), 1);
  EXPECT_EQ(editor->imageInputText->get_text(), "menu_gf");
  EXPECT_EQ(editor->idleInputText->get_text(), "menu gf idle");
  EXPECT_DOUBLE_EQ(editor->scaleStepper->get_value(), 1.5);
  EXPECT_EQ(editor->txtOffsets->get_text(), "[4,-2]");

  const std::string saved = folder.root + "/saved/gf.json";
  std::filesystem::create_directories(folder.root + "/saved");
  dialog->choose(saved);
  editor->saveCharacter();
  // The image "menu_gf" would suggest "gf.json"; the name of the loaded file goes before it.
  EXPECT_EQ(dialog->requests.back().suggestedName, "bf.json") << "the loaded file's own name";
  EXPECT_EQ(platform::rt::FileSystem::getContent(saved), text);
}

TEST_F(MenuCharacterEditorTest, TheStoryMenuCharacterReadsTheSavedOffset) {
  auto editor = open();
  editor->characterFile->set("image", platform::rt::Value("menu_dad"));
  editor->characterFile->set("idle_anim", platform::rt::Value("menu dad idle"));
  editor->characterFile->set("confirm_anim", platform::rt::Value("menu dad confirm"));
  game.key(true, FlxKey::SHIFT);
  press({FlxKey::LEFT});
  game.key(false, FlxKey::SHIFT);
  // Shift is released, so Down moves one pixel and the offset ends at [10,-1].
  press({FlxKey::DOWN});
  // The path is where a character named "owl" is looked up once modA is the current mod folder.
  const std::string saved = folder.root + "/mods/modA/images/menucharacters/owl.json";
  std::filesystem::create_directories(folder.root + "/mods/modA/images/menucharacters");
  dialog->choose(saved);
  editor->saveCharacter();
  ASSERT_TRUE(std::filesystem::exists(saved));

  // Set before the character is made, because it reads its file as it is constructed.
  Paths::currentModDirectory = "modA";
  auto owl = make<MenuCharacter>(0, std::string("owl"));
  EXPECT_EQ(owl->character, "owl");
  EXPECT_DOUBLE_EQ(owl->offset->x, 10);
  EXPECT_DOUBLE_EQ(owl->offset->y, -1);
  ASSERT_TRUE(owl->animation->get_curAnim());
  EXPECT_EQ(owl->animation->get_curAnim()->name, "idle");
}

TEST_F(MenuCharacterEditorTest, LeavingWithUnsavedChangesAsksSaveLeaveOrStay) {
  auto editor = open();
  // One pixel, to [1,0], is enough to make the document count as changed.
  press({FlxKey::LEFT});
  press({FlxKey::ESCAPE});
  editors::LeavePrompt* prompt = editors::LeavePrompt::get_open();
  ASSERT_NE(prompt, nullptr) << "an offset changed: the editor asks";
  EXPECT_EQ(current<MenuCharacterEditorState>(), editor.get());
  // While the prompt is open Escape goes to it and not to the editor, so the second press does not
  // leave.
  press({FlxKey::ESCAPE});
  EXPECT_EQ(editors::LeavePrompt::get_open(), nullptr) << "Escape answers Stay";
  EXPECT_EQ(current<MenuCharacterEditorState>(), editor.get());
  EXPECT_EQ(editor->txtOffsets->get_text(), "[1,0]") << "the edit is still there";

  // Save: the save dialog; once the file is written the editor leaves.
  const std::string saved = folder.root + "/dad.json";
  // Stay did not mark the edit as saved, so the editor asks again.
  press({FlxKey::ESCAPE});
  prompt = editors::LeavePrompt::get_open();
  ASSERT_NE(prompt, nullptr);
  // Set before the answer, because answering Save opens the save dialog.
  dialog->choose(saved);
  prompt->answerSave();
  game.seconds(1.5);
  // The editor has left the screen by now, but this test's reference still holds it, so its
  // document can be compared with the file.
  EXPECT_EQ(platform::rt::FileSystem::getContent(saved), documentText(editor));
  EXPECT_NE(current<editors::MasterEditorMenu>(), nullptr);

  // Nothing changed since the editor opened: it leaves without asking.
  editor = open();
  press({FlxKey::ESCAPE});
  EXPECT_EQ(editors::LeavePrompt::get_open(), nullptr);
  game.seconds(1.5);
  EXPECT_NE(current<editors::MasterEditorMenu>(), nullptr);

  // Leave: goes without writing anything.
  editor = open();
  press({FlxKey::RIGHT});
  press({FlxKey::ESCAPE});
  prompt = editors::LeavePrompt::get_open();
  ASSERT_NE(prompt, nullptr);
  prompt->answerLeave();
  game.seconds(1.5);
  EXPECT_NE(current<editors::MasterEditorMenu>(), nullptr);
  // The count runs over the whole test: three visits to the editor, and only the answer Save
  // reached the dialog.
  EXPECT_EQ(dialog->requests.size(), 1u) << "only the first save asked for a file";
}
