// The character editor end to end in a hidden window, through SDL's own
// event queue and the game's own save dialog, in a temporary game folder
// over the generated content with one mod folder: SEVEN on the main menu,
// the mod folder chosen, "Character Editor" opened; a new animation typed
// into the Animations page and added, the scale raised by its stepper's
// button, the idle offset moved with Shift+Left, the proposed "bf-copy"
// renamed "bf", "Save Character" clicked, the mod folder's "characters/"
// picked in the dialog, Enter pressed and the question about the game's
// own bf answered yes.
// The notice tells the saved path, the file holds the edit in the writer's
// key order, and a character made from the mod folder shows the edit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Character.h"
#include "Paths.h"
#include "editors/CharacterEditorState.h"
#include "EditorWindowTest.h"
#include "editors/MasterEditorMenu.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/ui/FlxButton.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "platform/ui/kit/FileDialogPanel.h"

namespace character_editor_gl_test {

namespace fs = std::filesystem;

class CharacterEditorGlTest : public editortest::EditorWindowTest {
 protected:
  CharacterEditorGlTest() : EditorWindowTest({"characters"}) {}
};

}  // namespace character_editor_gl_test

using character_editor_gl_test::CharacterEditorGlTest;
using flixel::FlxG;
namespace fs = std::filesystem;

TEST_F(CharacterEditorGlTest, EditsBfAndSavesItIntoTheModFolderThroughTheDialog) {
  ASSERT_NE(current<MainMenuState>(), nullptr);
  key(SDLK_7);
  settle<editors::MasterEditorMenu>();
  auto* menu = current<editors::MasterEditorMenu>();
  ASSERT_NE(menu, nullptr) << "SEVEN opens the editors menu";
  key(SDLK_RIGHT);
  ASSERT_EQ(Paths::currentModDirectory, "e2emod");
  for (int i = 0; i < 4; ++i) key(SDLK_DOWN);
  ASSERT_EQ(menu->curSelected, 4);
  key(SDLK_RETURN);
  settle<editors::CharacterEditorState>();
  auto* editor = current<editors::CharacterEditorState>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->char_);
  EXPECT_EQ(editor->daAnim, "bf");

  // A new animation on the Animations page.
  clickOn(*editor->UI_characterbox->getTab(1));
  ASSERT_EQ(editor->UI_characterbox->get_selected_tab_id(), "Animations");
  clickOn(*editor->animationInputText);
  ASSERT_TRUE(editor->animationInputText->get_hasFocus());
  type("singTEST");
  clickOn(*editor->animationNameInputText);
  type("bf note left");
  clickOn(*editor->animationIndicesInputText);
  type("0,1");
  key(SDLK_RETURN);
  EXPECT_EQ(editor->animationIndicesInputText->get_text(), "0,1");
  const size_t before = editor->char_->animationsArray.size();
  const bool clickedAdd = clickButton(editor->UI_characterbox->getPage("Animations")->get_members(), "Add/Update");
  ASSERT_TRUE(clickedAdd);
  ASSERT_EQ(editor->char_->animationsArray.size(), before + 1);
  EXPECT_EQ(editor->char_->animationsArray.back()->get_anim(), "singTEST");

  // The scale one step up by its "+" button on the Character page.
  clickOn(*editor->UI_characterbox->getTab(0));
  clickOn(*editor->scaleStepper->get_button_plus());
  EXPECT_DOUBLE_EQ(editor->char_->jsonScale, 1.1);

  // Shift+Left on the idle offset.
  ASSERT_EQ(editor->curAnim, 0);
  shiftKey(SDLK_LEFT);
  EXPECT_EQ(editor->char_->animationsArray[0]->get_offsets(), (std::vector<double>{10, 0}));
  const std::string expected = editor->characterText();

  // bf is the game's: in a mod the editor proposes a new name of its own.
  EXPECT_EQ(editor->saveNameInputText->get_text(), "bf-copy");
  // Named "bf" on purpose ("Save as", on the Settings page): the dialog asks first.
  clickOn(*editor->saveNameInputText);
  key(SDLK_END);
  for (int i = 0; i < 5; ++i) key(SDLK_BACKSPACE);
  key(SDLK_RETURN);
  ASSERT_EQ(editor->saveNameInputText->get_text(), "bf");

  // Save through the dialog: the mod folder's shortcut, then "characters/".
  const bool clickedSave = clickButton(editor->UI_characterbox->getPage("Character")->get_members(), "Save Character");
  ASSERT_TRUE(clickedSave);
  runFrame();
  auto* panel = flixel::addons::ui::FileDialogPanel::get_open();
  ASSERT_NE(panel, nullptr);
  clickModShortcut();
  const std::string modFolder = platform::rt::FileSystem::absolutePath("mods/e2emod");
  ASSERT_EQ(panel->get_folder().substr(0, modFolder.size()), modFolder);
  ASSERT_EQ(panel->get_entries(), (std::vector<std::string>{"characters/"}));
  clickDialogEntry(0);
  EXPECT_EQ(panel->get_pathText(), modFolder + "/characters/bf.json");
  key(SDLK_RETURN);
  frames(2);
  ASSERT_TRUE(panel->get_confirming()) << "the mod's bf would stand for the game's";
  EXPECT_EQ(panel->get_title(), "The game has its own \"bf\": this file would replace it in every song. Save anyway?");
  EXPECT_FALSE(fs::exists(modFolder + "/characters/bf.json")) << "nothing written before the answer";
  key(SDLK_RETURN);
  frames(2);
  EXPECT_EQ(flixel::addons::ui::FileDialogPanel::get_open(), nullptr);

  const std::string saved = modFolder + "/characters/bf.json";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(platform::rt::FileSystem::getContent(saved), expected);
  EXPECT_EQ(flixel::addons::ui::FileDialogNotice::instance()->get_shownText(), "Saved " + saved);
  auto doc = platform::rt::Json::parse(expected).asRecord();
  EXPECT_EQ(doc->keys().front(), "animations");
  EXPECT_EQ(doc->keys().back(), "scale");

  // The game reads the saved file from the mod folder and shows the edit.
  Paths::currentModDirectory = "";
  auto plain = platform::rt::make<Character>(0, 0, std::string("bf"), true);
  Paths::currentModDirectory = "e2emod";
  auto edited = platform::rt::make<Character>(0, 0, std::string("bf"), true);
  EXPECT_EQ(Character::characterFile("bf"), Paths::modFolders("characters/bf.json"));
  edited->playAnim("idle", true);
  plain->playAnim("idle", true);
  EXPECT_DOUBLE_EQ(edited->offset->x, plain->offset->x + 10) << "drawn 10 pixels further left";
  EXPECT_DOUBLE_EQ(edited->jsonScale, 1.1);
  EXPECT_NEAR(edited->get_width(), plain->get_width() * 1.1, 1);
  edited->playAnim("singTEST", true);
  ASSERT_TRUE(edited->animation->get_curAnim());
  EXPECT_EQ(edited->animation->get_curAnim()->name, "singTEST");
  EXPECT_EQ(edited->animation->get_curAnim()->get_numFrames(), 2);
}

TEST_F(CharacterEditorGlTest, TheHealthColourPreviewShowsTheColourOfTheBarInSongPlay) {
  key(SDLK_7);
  settle<editors::MasterEditorMenu>();
  auto* menu = current<editors::MasterEditorMenu>();
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < 4; ++i) key(SDLK_DOWN);
  key(SDLK_RETURN);
  settle<editors::CharacterEditorState>();
  auto* editor = current<editors::CharacterEditorState>();
  ASSERT_NE(editor, nullptr);
  editor->char_->healthColorArray = {200, 179, 155};
  editor->resetHealthBarColor();
  frames(2);
  // Song play fills its bar with the plain colour (FlxBar's filled bar).
  const auto& fill = *editor->healthBarFill;
  const uint32_t shown = shot()->getPixel(static_cast<int>(fill.x + fill.get_width() / 2),
                                           static_cast<int>(fill.y + fill.get_height() / 2));
  EXPECT_NEAR(static_cast<int>((shown >> 16) & 0xFF), 200, 2);
  EXPECT_NEAR(static_cast<int>((shown >> 8) & 0xFF), 179, 2);
  EXPECT_NEAR(static_cast<int>(shown & 0xFF), 155, 2);
}
