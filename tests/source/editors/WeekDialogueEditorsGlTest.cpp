// The week editor with its free-play page, the dialogue editor and the
// dialogue portrait editor end to end in a hidden window, through SDL's own
// event queue and the game's own save dialog, in a temporary game folder over
// the generated content with one mod folder: SEVEN on the main menu, the mod
// folder chosen, the editor opened from the editors menu; fields clicked and
// typed into, steppers' buttons and boxes clicked, the editor keys pressed,
// "Save" clicked, the mod folder's shortcut and the kind folder picked in the
// dialog, the name typed and Enter pressed. The notice tells the saved path,
// the file holds the edit, and the game's own loaders show it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/app/SdlEventPush.h"

#include "ClientPrefs.h"
#include "DialogueBoxVeltrum.h"
#include "DialogueDocument.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "WeekData.h"
#include "editors/DialogueCharacterEditorState.h"
#include "editors/DialogueEditorState.h"
#include "editors/MasterEditorMenu.h"
#include "editors/WeekEditorState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxButton.h"
#include "platform/display/FileReference.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "platform/ui/kit/FileDialogPanel.h"

using flixel::FlxG;
using flixel::addons::ui::FileDialogPanel;
using platform::rt::Ref;

namespace {

namespace fs = std::filesystem;

// Fixture that runs the real game in a window and drives it by pushing SDL events and then running
// frames, so when an input helper returns the game has already had frames to handle that input.
// The tests chain the helpers: openEntry starts an editor from the main menu, settle waits for the
// switch, current hands out the typed state, and saveThroughDialog writes the file and returns its
// path.
class WeekDialogueEditorsGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  // Order matters: the folder tree must stand before the process moves into it, and the move must
  // come before the game starts, because paths such as "mods/e2emod" are relative. The statics are
  // reset before startGame because they outlive a single test.
  void SetUp() override {
    previous = fs::current_path();
    // The process id keeps test processes running at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("dv-editors2-e2e-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // These folders must exist beforehand, since saveThroughDialog only picks rows the dialog
    // already lists.
    for (const char* kind : {"weeks", "data/tutorial", "images/dialogue"})
      fs::create_directories(root / "mods" / "e2emod" / kind);
    // A link spares copying the content. The remove_all in TearDown deletes the link itself and
    // does not follow it into the content.
    fs::create_symlink(fs::path(DV_CONTENT_DIR), root / "assets");
    fs::current_path(root);
    ClientPrefs::restoreDefaults();
    PlayerSettings::init();
    Paths::currentModDirectory = "";
    editors::WeekEditorState::weekFileName = "week1";
    editors::WeekEditorState::loadedWeek = nullptr;
    editors::WeekEditorState::_file = nullptr;
    platform::display::FileReference::lastFolder = root.string();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    frameMs = 17;
    openWindow();
    startGame(1280, 720, &MainMenuState::static_class(), 60);
    // The editors menu's mod is a choice of the test, not of an earlier one.
    editors::MasterEditorMenu::set_chosenDirectory(std::nullopt);
    for (int i = 0; i < 30; ++i) runFrame();
  }
  // The window closes first, while the game folder is still there; the folder goes last.
  void TearDown() override {
    closeWindow();
    Paths::currentModDirectory = "";
    editors::MasterEditorMenu::forgetReadChoice();
    Paths::currentTrackedAssets.clear();
    editors::WeekEditorState::weekFileName = "week1";
    editors::WeekEditorState::_file = nullptr;
    platform::display::FileReference::lastFolder = "";
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    // Leave the folder before deleting it: otherwise the process would stand in a directory that
    // no longer exists, and the next SetUp would fail when it asks for the current path.
    fs::current_path(previous);
    fs::remove_all(root);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
  }
  // Press and release each get a frame of their own, so two calls with the same key count as two
  // separate presses.
  void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    testing_sdl::pushKey(windowId(), true, sym, mod);
    runFrame();
    testing_sdl::pushKey(windowId(), false, sym, mod);
    runFrame();
  }
  // The pointer moves one frame ahead of the press, so the widget is already under it when the
  // button goes down. Fractions of a pixel are cut off.
  void click(double x, double y) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    testing_sdl::pushMotion(windowId(), ix, iy);
    runFrame();
    testing_sdl::pushButton(windowId(), true, ix, iy);
    runFrame();
    testing_sdl::pushButton(windowId(), false, ix, iy);
    runFrame();
  }
  // The object's own position is used as a window position with no camera scroll taken off, so
  // this suits only widgets whose two positions agree.
  void clickOn(flixel::FlxObject& widget) { click(widget.get_x() + 6, widget.get_y() + widget.get_height() / 2); }
  // Into the field after its last character.
  void clickEnd(flixel::FlxObject& field) {
    click(field.get_x() + field.get_width() - 3, field.get_y() + field.get_height() / 2);
  }
  // The whole text travels in one SDL text event, whose buffer holds 32 bytes with the closing
  // zero: anything past 31 bytes is cut off.
  void type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId();
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
    runFrame();
  }
  // Deletes backwards from the caret, so the field must have been clicked at its end first, as
  // clickEnd does.
  void erase(size_t n) {
    for (size_t i = 0; i < n; ++i) key(SDLK_BACKSPACE);
  }
  // Runs frames until the state is a T with no substate open over it. After 600 frames it gives up
  // without failing, so callers check current<T>() themselves.
  template <class T>
  void settle() {
    for (int i = 0; i < 600 && (!current<T>() || FlxG::get_state()->get_subState()); ++i) runFrame();
  }
  // Null while a state of another type runs. The pointer does not own the state, so it must be
  // fetched again after each switch.
  template <class T>
  T* current() {
    return dynamic_cast<T*>(FlxG::get_state().get());
  }
  // The editors menu with the mod folder chosen, then the entry.
  void openEntry(int downs) {
    // A failed ASSERT leaves only this helper, not the test; the caller's own null check on the
    // editor then stops the test.
    ASSERT_NE(current<MainMenuState>(), nullptr);
    key(SDLK_7);
    settle<editors::MasterEditorMenu>();
    ASSERT_NE(current<editors::MasterEditorMenu>(), nullptr);
    key(SDLK_RIGHT);
    ASSERT_EQ(Paths::currentModDirectory, "e2emod");
    // The count of steps from the first entry: 0 opens the week editor, 2 the dialogue editor, 3
    // the portrait editor.
    for (int i = 0; i < downs; ++i) key(SDLK_DOWN);
    key(SDLK_RETURN);
  }
  // The first button of that label among the members of a group.
  template <class Members>
  static flixel::ui::FlxButton* buttonIn(Members& members, const std::string& label) {
    for (const auto& member : members) {
      // Members that are not buttons, or are null, cast to null and are skipped.
      auto* button = dynamic_cast<flixel::ui::FlxButton*>(member.get());
      if (button && button->get_text().value_or("") == label) return button;
    }
    return nullptr;
  }
  // In the open save dialog: the mod folder's shortcut, the kind folder's
  // rows, the file name typed over the suggested one, Enter (and Enter again
  // to `question`, the editor's own about that file, when one is expected).
  std::string saveThroughDialog(const std::vector<std::string>& rows, const std::string& name,
                                const std::string& question = "") {
    // Gives the clicked "Save" button a frame to open the dialog.
    runFrame();
    auto* panel = FileDialogPanel::get_open();
    // ASSERT cannot be used in a function that returns a value, so failures are noted with EXPECT
    // and an empty path is returned.
    EXPECT_NE(panel, nullptr);
    if (!panel) return "";
    // The panel is centred in the 1280 by 720 window; the clicks below are offsets from its top
    // left corner.
    const double left = (1280 - FileDialogPanel::WIDTH) / 2.0;
    const double top = (720 - FileDialogPanel::HEIGHT) / 2.0;
    click(left + 444 + 90, top + 136 + 8);
    std::string folder = platform::rt::FileSystem::absolutePath("mods/e2emod");
    for (const std::string& row : rows) {
      // Read anew on each pass, because picking a folder changes the list.
      const auto& entries = panel->get_entries();
      auto at = std::find(entries.begin(), entries.end(), row);
      EXPECT_NE(at, entries.end()) << row;
      if (at == entries.end()) return "";
      // Rows are 24 pixels high and start 56 below the panel's top: the row at index 2 is clicked
      // at 56 + 48 + 8 = 112. This needs the list to be unscrolled and the row in view.
      click(left + 10 + 100, top + 56 + 24.0 * static_cast<double>(at - entries.begin()) + 8);
      // Folder rows end in a slash, which is dropped here: "data/" adds "/data".
      folder += "/" + row.substr(0, row.size() - 1);
    }
    // Only the part after the last slash is counted, so the backspaces below remove the name and
    // leave the folder. Without a slash, rfind's npos plus one wraps to 0 and the whole text is
    // taken.
    const std::string suggested = panel->get_pathText().substr(panel->get_pathText().rfind('/') + 1);
    click(left + 10 + FileDialogPanel::WIDTH - 20 - 3, top + 30 + 6);
    erase(suggested.size());
    type(name.c_str());
    EXPECT_EQ(panel->get_pathText(), folder + "/" + name);
    key(SDLK_RETURN);
    frames(2);
    if (!question.empty()) {
      EXPECT_TRUE(panel->get_confirming());
      EXPECT_EQ(panel->get_title(), question);
      key(SDLK_RETURN);
      frames(2);
    }
    EXPECT_EQ(FileDialogPanel::get_open(), nullptr);
    const std::string saved = folder + "/" + name;
    EXPECT_EQ(flixel::addons::ui::FileDialogNotice::instance()->get_shownText(), "Saved " + saved);
    return saved;
  }

  fs::path previous, root;
};

}  // namespace

TEST_F(WeekDialogueEditorsGlTest, AWeekMadeInBothPagesIsSavedIntoTheModFolderAndListed) {
  openEntry(0);
  settle<editors::WeekEditorState>();
  auto* editor = current<editors::WeekEditorState>();
  ASSERT_NE(editor, nullptr);

  clickEnd(*editor->songsInputText);
  ASSERT_TRUE(editor->songsInputText->get_hasFocus());
  // Added to the three songs already in the field, so the new one becomes the fourth, at index 3.
  type(", Owl Song");
  clickEnd(*editor->displayNameInputText);
  erase(std::string("Your New Week").size());
  type("Owl Nights");
  clickEnd(*editor->weekFileInputText);
  // The length of "week1", the file name set in SetUp.
  erase(5);
  type("owl");
  key(SDLK_RETURN);
  EXPECT_FALSE(editor->weekFileInputText->get_hasFocus());
  EXPECT_EQ(editor->txtWeekTitle->get_text(), "OWL NIGHTS");
  EXPECT_EQ(editors::WeekEditorState::weekFileName, "owl");
  clickOn(*editor->UI_box->getTab(1));
  clickOn(*editor->lockedCheckbox);
  // The box shows the opposite of the stored value: ticking "locked" clears startUnlocked.
  EXPECT_FALSE(editor->weekFile->get("startUnlocked").asBool());
  EXPECT_TRUE(editor->lock->get_visible());

  // The free-play page: the new row's icon and colour.
  auto* freeplayButton = buttonIn(editor->members, "Freeplay");
  ASSERT_NE(freeplayButton, nullptr);
  clickOn(*freeplayButton);
  settle<editors::WeekEditorFreeplayState>();
  auto* freeplay = current<editors::WeekEditorFreeplayState>();
  ASSERT_NE(freeplay, nullptr);
  for (int i = 0; i < 3; ++i) key(SDLK_DOWN);
  ASSERT_EQ(freeplay->curSelected, 3);
  clickEnd(*freeplay->iconInputText);
  erase(3);
  type("gf");
  key(SDLK_RETURN);
  // One click takes 20 off the red value: 146 becomes 126, while green and blue stay.
  clickOn(*freeplay->bgColorStepperR->get_button_minus());
  EXPECT_EQ(freeplay->weekFile->get("songs").asArray()->at(3).toString(), "[Owl Song,gf,[126,113,253]]");
  auto* storyButton = buttonIn(freeplay->members, "Story Mode");
  ASSERT_NE(storyButton, nullptr);
  clickOn(*storyButton);
  settle<editors::WeekEditorState>();
  // The switch to the free-play page and back built a new editor state, so the earlier pointer
  // must not be used again.
  editor = current<editors::WeekEditorState>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->weekFileInputText->get_text(), "owl");
  // Taken before saving and with the same tab indent, so the file can be compared character by
  // character.
  const std::string expected = platform::rt::Json::stringify(platform::rt::Value(editor->weekFile), "\t");

  auto* saveButton = buttonIn(editor->members, "Save Week");
  ASSERT_NE(saveButton, nullptr);
  clickOn(*saveButton);
  const std::string saved = saveThroughDialog({"weeks/"}, "owl.json");
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(platform::rt::FileSystem::getContent(saved), expected);

  // The week list has to be read again before it can hold the file just written.
  WeekData::reloadWeekFiles(true);
  auto week = WeekData::loaded("owl");
  ASSERT_TRUE(week);
  EXPECT_EQ(week->folder, "e2emod");
  EXPECT_EQ(*week->storyName, "Owl Nights");
  EXPECT_FALSE(week->startUnlocked);
  EXPECT_EQ(week->songs.toString(),
            "[[Bopeebo,dad,[146,113,253]],[Fresh,dad,[146,113,253]],[Dad Battle,dad,[146,113,253]],"
            "[Owl Song,gf,[126,113,253]]]");
}

TEST_F(WeekDialogueEditorsGlTest, ThreeDialogueLinesAreSavedAsTheSongsDialogue) {
  openEntry(2);
  settle<editors::DialogueEditorState>();
  auto* editor = current<editors::DialogueEditorState>();
  ASSERT_NE(editor, nullptr);
  const char* lines[] = {"first", "second", "third"};
  for (int i = 0; i < 3; ++i) {
    // The first pass edits the line the editor starts with; P adds one on each later pass, which
    // makes three.
    if (i > 0) key(SDLK_p);
    clickEnd(*editor->lineInputText);
    ASSERT_TRUE(editor->lineInputText->get_hasFocus());
    erase(std::string("coolswag").size());
    type(lines[i]);
    // The field has to lose focus so that the next P reaches the editor as a shortcut.
    click(640, 700);  // away from the panel
    ASSERT_FALSE(editor->lineInputText->get_hasFocus());
  }
  // The third line is the selected one, so the angry box below applies to it alone.
  EXPECT_EQ(editor->selectedText->get_text(), "Line: (3 / 3) - Press A or D to scroll");
  clickOn(*editor->angryCheckbox);
  key(SDLK_w);
  const std::string expected = platform::rt::Json::stringify(platform::rt::Value(editor->dialogueFile), "\t");
  auto* saveButton = buttonIn(editor->UI_box->getPage("Dialogue Line")->get_members(), "Save Dialogue");
  ASSERT_NE(saveButton, nullptr);
  clickOn(*saveButton);
  const std::string saved = saveThroughDialog({"data/", "tutorial/"}, "dialogue.json");
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(platform::rt::FileSystem::getContent(saved), expected);

  auto doc = DialogueDocument::fromValue(DialogueBoxVeltrum::parseDialogue("mods/e2emod/data/tutorial/dialogue.json"));
  ASSERT_EQ(doc->get_dialogue().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(doc->get_dialogue()[i]->get_text(), lines[i]);
  EXPECT_EQ(doc->get_dialogue()[2]->get_boxState(), "angry");
  EXPECT_EQ(doc->get_dialogue()[0]->get_boxState(), "normal");
}

TEST_F(WeekDialogueEditorsGlTest, MovedPortraitOffsetsAreSavedAndPlacedByTheGame) {
  openEntry(3);
  settle<editors::DialogueCharacterEditorState>();
  auto* editor = current<editors::DialogueCharacterEditorState>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->curSelectedAnim);
  const std::string anim = *editor->curSelectedAnim;
  // Copies taken before the keys are pressed, so the expected values are relative to whatever the
  // portrait file holds.
  const auto loopBefore = editor->character->dialogueAnimations.at(anim)->get_loop_offsets();
  const auto idleBefore = editor->character->dialogueAnimations.at(anim)->get_idle_offsets();

  clickOn(*editor->UI_mainbox->getTab(0));
  ASSERT_EQ(editor->UI_mainbox->get_selected_tab_id(), "Animations");
  key(SDLK_a);
  key(SDLK_a);
  key(SDLK_s);
  key(SDLK_RIGHT);
  key(SDLK_UP);
  key(SDLK_UP);
  // A and S move the loop offsets, the arrows the idle ones. An offset is subtracted when drawing,
  // so moving left or up raises it: two A presses give x + 2, one S gives y - 1.
  EXPECT_EQ(editor->character->dialogueAnimations.at(anim)->get_loop_offsets(),
            (std::vector<double>{loopBefore[0] + 2, loopBefore[1] - 1}));
  EXPECT_EQ(editor->character->dialogueAnimations.at(anim)->get_idle_offsets(),
            (std::vector<double>{idleBefore[0] - 1, idleBefore[1] + 2}));
  EXPECT_DOUBLE_EQ(editor->ghostLoop->offset->x, loopBefore[0] + 2);

  // The save button sits on this page, so its tab must be open before the click.
  clickOn(*editor->UI_mainbox->getTab(1));
  ASSERT_EQ(editor->UI_mainbox->get_selected_tab_id(), "Character");
  const std::string expected = platform::rt::Json::stringify(platform::rt::Value(editor->document()), "\t");
  auto* saveButton = buttonIn(editor->UI_mainbox->getPage("Character")->get_members(), "Save Character");
  ASSERT_NE(saveButton, nullptr);
  clickOn(*saveButton);
  // Meant for the game's own bf portrait: the editor asks, and is told yes.
  const std::string saved = saveThroughDialog(
      {"images/", "dialogue/"}, "bf.json",
      "The game has its own \"bf\": this file would replace it in every dialogue. Save anyway?");
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(platform::rt::FileSystem::getContent(saved), expected);

  // Makes the name "bf" resolve to the mod's saved file, which the offsets below confirm.
  Paths::currentModDirectory = "e2emod";
  auto portrait = platform::rt::make<DialogueCharacter>(0, 0, std::string("bf"));
  portrait->playAnim(anim);
  EXPECT_DOUBLE_EQ(portrait->offset->x, loopBefore[0] + 2);
  EXPECT_DOUBLE_EQ(portrait->offset->y, loopBefore[1] - 1);
  // With true the idle offsets are applied; the call above, without it, applied the loop ones.
  portrait->playAnim(anim, true);
  EXPECT_DOUBLE_EQ(portrait->offset->x, idleBefore[0] - 1);
}
