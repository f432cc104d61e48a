// The menu character editor end to end in a hidden window, through SDL's own
// event queue and the game's own save dialog, over the generated content
// with one mod folder: SEVEN on the main menu, the mod folder chosen, "Menu
// Character Editor" opened; the image and idle names typed and the slot
// reloaded, the offset moved with Shift+Left, the scale raised by its
// stepper's button, each checked in the pixels the editor draws; then the
// proposed "dad-copy" renamed "dad", "Save Character", the mod folder's
// "images/menucharacters/" picked in the dialog, Enter pressed and the
// question about the game's own dad answered yes. The file holds the document, and the story
// menu's character made from the mod folder carries the edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "MenuCharacter.h"
#include "Paths.h"
#include "EditorWindowTest.h"
#include "editors/MasterEditorMenu.h"
#include "editors/MenuCharacterEditorState.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButton.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "platform/ui/kit/FileDialogPanel.h"

using platform::rt::Ref;

namespace menu_character_editor_gl_test {

namespace fs = std::filesystem;

constexpr uint32_t BAND = 0xFFF9CF51u;
constexpr int BAND_TOP = 56, BAND_BOTTOM = 56 + 386;

// Where a slot's drawing stands on screen: the columns and rows that differ
// from the yellow band, within [left, right) of the band.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  bool empty() const { return right <= left; }
};

Box drawnIn(const Ref<platform::display::BitmapData>& shot, int from, int to) {
  Box box{to, BAND_BOTTOM, from, BAND_TOP};
  for (int y = BAND_TOP + 2; y < BAND_BOTTOM - 2; ++y)
    for (int x = std::max(0, from); x < std::min(to, shot->get_width()); ++x) {
      const uint32_t p = shot->getPixel32(x, y);
      const int dr = static_cast<int>((p >> 16) & 0xFF) - static_cast<int>((BAND >> 16) & 0xFF);
      const int dg = static_cast<int>((p >> 8) & 0xFF) - static_cast<int>((BAND >> 8) & 0xFF);
      const int db = static_cast<int>(p & 0xFF) - static_cast<int>(BAND & 0xFF);
      if (std::abs(dr) + std::abs(dg) + std::abs(db) < 24) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x + 1);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y + 1);
    }
  return box;
}

class MenuCharacterEditorGlTest : public editortest::EditorWindowTest {
 protected:
  MenuCharacterEditorGlTest() : EditorWindowTest({"images/menucharacters"}) {}

  // Clicks a field, empties it from its end and types `text`.
  void retype(flixel::addons::ui::FlxUIInputText& field, const char* text) {
    clickOn(field);
    ASSERT_TRUE(field.get_hasFocus());
    key(SDLK_END);
    for (size_t i = field.get_text().size(); i > 0; --i) key(SDLK_BACKSPACE);
    type(text);
  }
  // The opponent slot's drawing on its first idle frame, held still (the
  // left of the screen, short of the boyfriend's slot).
  Box opponentSlot() {
    auto* editor = current<editors::MenuCharacterEditorState>();
    MenuCharacter& slot = *editor->grpWeekCharacters->members[0];
    slot.animation->play(std::string("idle"), true);
    slot.animation->pause();
    frames(2);
    return drawnIn(shot(), 0, 480);
  }
};

}  // namespace menu_character_editor_gl_test

using menu_character_editor_gl_test::Box;
using menu_character_editor_gl_test::MenuCharacterEditorGlTest;

TEST_F(MenuCharacterEditorGlTest, TheEditedSlotShowsEachEditAndTheSavedFileCarriesIt) {
  ASSERT_NE(current<MainMenuState>(), nullptr);
  key(SDLK_7);
  settle<editors::MasterEditorMenu>();
  auto* menu = current<editors::MasterEditorMenu>();
  ASSERT_NE(menu, nullptr) << "SEVEN opens the editors menu";
  key(SDLK_RIGHT);
  ASSERT_EQ(Paths::currentModDirectory, "e2emod");
  key(SDLK_DOWN);
  ASSERT_EQ(menu->curSelected, 1);
  key(SDLK_RETURN);
  settle<editors::MenuCharacterEditorState>();
  auto* editor = current<editors::MenuCharacterEditorState>();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->curTypeSelected, 0);

  // The new document names the generated art ("menu_dad"): the first
  // preview is the character, the same drawing a reload of those names shows.
  const Box first = opponentSlot();
  retype(*editor->imageInputText, "menu_dad");
  retype(*editor->idleInputText, "menu dad idle");
  key(SDLK_RETURN);
  EXPECT_FALSE(editor->idleInputText->get_hasFocus()) << "Enter leaves the field";
  const bool reloaded = clickButton(editor->UI_mainbox->getPage("Character")->get_members(), "Reload Char");
  ASSERT_TRUE(reloaded);
  MenuCharacter& slot = *editor->grpWeekCharacters->members[0];
  const Box drawn = opponentSlot();
  ASSERT_FALSE(drawn.empty());
  // The idle dance moves the outline a little from frame to frame.
  EXPECT_NEAR(first.width(), drawn.width(), 24) << "the character's art from the start, not the stand-in";
  EXPECT_GT(first.width(), static_cast<int>(slot.frameWidth) / 2);
  EXPECT_LE(drawn.width(), static_cast<int>(slot.frameWidth) + 2);

  // Shift+Left: ten pixels further left, and the offset line says so.
  shiftKey(SDLK_LEFT);
  EXPECT_EQ(editor->txtOffsets->get_text(), "[10,0]");
  const Box moved = opponentSlot();
  EXPECT_EQ(moved.left, drawn.left - 10);
  EXPECT_EQ(moved.right, drawn.right - 10);
  EXPECT_EQ(moved.top, drawn.top);

  // The scale one step up by its "+" button: the drawing grows with it.
  clickOn(*editor->scaleStepper->get_button_plus());
  EXPECT_DOUBLE_EQ(editor->scaleStepper->get_value(), 1.05);
  const Box larger = opponentSlot();
  EXPECT_NEAR(larger.width(), moved.width() * 1.05, 3);
  EXPECT_NEAR(larger.bottom - larger.top, (moved.bottom - moved.top) * 1.05, 3);
  const std::string expected = platform::rt::Json::stringify(platform::rt::Value(editor->characterFile), "\t");

  // The game's own dad is proposed under a new name; this edit is meant for
  // the story menu's dad itself, so it is named "dad".
  EXPECT_EQ(editor->saveNameInputText->get_text(), "dad-copy");
  retype(*editor->saveNameInputText, "dad");
  key(SDLK_RETURN);

  // Save through the dialog: the mod folder's shortcut, "images/", "menucharacters/".
  const bool clickedSave = clickButton(editor->members, "Save Character");
  ASSERT_TRUE(clickedSave);
  runFrame();
  auto* panel = flixel::addons::ui::FileDialogPanel::get_open();
  ASSERT_NE(panel, nullptr);
  clickModShortcut();
  const std::string modFolder = platform::rt::FileSystem::absolutePath("mods/e2emod");
  ASSERT_EQ(panel->get_entries(), (std::vector<std::string>{"images/"}));
  clickDialogEntry(0);
  ASSERT_EQ(panel->get_entries(), (std::vector<std::string>{"menucharacters/"}));
  clickDialogEntry(0);
  const std::string saved = modFolder + "/images/menucharacters/dad.json";
  EXPECT_EQ(panel->get_pathText(), saved) << "the name typed in \"Save as\"";
  key(SDLK_RETURN);
  frames(2);
  ASSERT_TRUE(panel->get_confirming()) << "the mod's dad would stand for the game's";
  EXPECT_EQ(panel->get_title(),
            "The game has its own \"dad\": this file would replace it in the story menu. Save anyway?");
  key(SDLK_RETURN);
  frames(2);
  EXPECT_EQ(flixel::addons::ui::FileDialogPanel::get_open(), nullptr);
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(platform::rt::FileSystem::getContent(saved), expected);
  EXPECT_EQ(expected,
            "{\n\t\"idle_anim\": \"menu dad idle\",\n\t\"image\": \"menu_dad\",\n\t\"position\": [\n\t\t10,\n\t\t0\n\t],"
            "\n\t\"scale\": 1.05,\n\t\"confirm_anim\": \"menu dad confirm\"\n}");
  EXPECT_EQ(flixel::addons::ui::FileDialogNotice::instance()->get_shownText(), "Saved " + saved);

  // The story menu's character reads the mod folder's file.
  auto storySlot = platform::rt::make<MenuCharacter>(0, std::string("dad"));
  EXPECT_DOUBLE_EQ(storySlot->offset->x, 10);
  EXPECT_DOUBLE_EQ(storySlot->offset->y, 0);
  EXPECT_DOUBLE_EQ(storySlot->scale->x, 1.05);
}
