// A modder's whole road to a new song, in a hidden window through SDL's own
// event queue, on a game folder over the generated content with one enabled
// mod that holds no data/ and no weeks/ yet: SEVEN on the main menu, the mod
// chosen, the chart editor opened, the song's name typed and three notes
// clicked into the grid; "Save", the mod's shortcut in the dialog, data/ and
// the song's folder made with "New folder", Enter, and the "Saved" notice.
// Free play lists only the songs a week names, so the modder goes on to the
// week editor: the song typed as the week's one song, "Save Week", a typed
// path whose weeks/ folder is missing, made after the dialog asks. Then back
// to the main menu, free play, the new row, Enter: song play runs the saved
// chart, in bot play, which hits each of the three notes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "EditorWindowTest.h"
#include "FreeplayState.h"
#include "source/GameTestSupport.h"
#include "PlayState.h"
#include "WeekData.h"
#include "editors/ChartingState.h"
#include "editors/MasterEditorMenu.h"
#include "editors/WeekEditorState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "platform/ui/kit/FileDialogPanel.h"

namespace new_song_road_gl_test {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::ui::FileDialogNotice;
using flixel::addons::ui::FileDialogPanel;

class NewSongRoadGlTest : public editortest::EditorWindowTest {
 protected:
  NewSongRoadGlTest() : EditorWindowTest({"images"}) {}
  void SetUp() override {
    resetStatics();
    EditorWindowTest::SetUp();
    // The mods menu's list names the mod as enabled.
    platform::rt::FileSystem::saveContent((root / "mods" / "modsList.txt").string(), "e2emod|1\n");
  }
  void TearDown() override {
    EditorWindowTest::TearDown();
    resetStatics();
  }
  static void resetStatics() {
    editors::WeekEditorState::weekFileName = "week1";
    editors::WeekEditorState::loadedWeek = nullptr;
    editors::WeekEditorState::_file = nullptr;
    editors::ChartingState::curSection = 0;
    editors::ChartingState::lastSong = "";
    FreeplayState::curSelected = 0;
    MainMenuState::curSelected = 0;
    ClientPrefs::gameplaySettings->set("botplay", platform::rt::Value(false));
    PlayState::SONG = platform::rt::Value();
  }
  // Ctrl+A then the text: what a modder types over a field's old text.
  void typeOver(const char* text) {
    key(SDLK_a, KMOD_LCTRL);
    type(text);
  }
  // A click on the chart grid's cell (column, row) of the editor's camera.
  void clickCell(int column, int row) {
    const auto& scroll = FlxG::camera->scroll;
    constexpr double cell = editors::ChartingState::GRID_SIZE;
    click(cell * column + cell / 2 - scroll->x, cell * row + cell / 2 - scroll->y);
  }
  // The dialog's path field clicked at its end.
  void clickPathField() { clickInDialog(10 + FileDialogPanel::WIDTH - 20 - 3, 30 + 6); }
  void clickNewFolderField() { clickInDialog(10 + 150, 56 + 24.0 * FileDialogPanel::ROWS + 4 + 2 + 6); }
  void clickNewFolderButton() { clickInDialog(320 + 55, 56 + 24.0 * FileDialogPanel::ROWS + 4 + 8); }
  void makeFolderInDialog(const char* name) {
    clickNewFolderField();
    type(name);
    clickNewFolderButton();
  }

  gametest::SettingsSlots slots;  // the autosave's slot, in a save folder of its own
};

}  // namespace new_song_road_gl_test

using new_song_road_gl_test::NewSongRoadGlTest;
namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::ui::FileDialogNotice;
using flixel::addons::ui::FileDialogPanel;

TEST_F(NewSongRoadGlTest, AChartSavedIntoAFolderMadeInTheDialogIsPlayedFromFreePlay) {
  const std::string mod = platform::rt::FileSystem::absolutePath("mods/e2emod");

  // The chart editor, from the editors menu with the mod chosen.
  ASSERT_NE(current<MainMenuState>(), nullptr);
  key(SDLK_7);
  settle<editors::MasterEditorMenu>();
  auto* menu = current<editors::MasterEditorMenu>();
  ASSERT_NE(menu, nullptr);
  key(SDLK_RIGHT);
  ASSERT_EQ(Paths::currentModDirectory, "e2emod");
  for (int i = 0; i < 5; ++i) key(SDLK_DOWN);
  ASSERT_EQ(menu->options[static_cast<size_t>(menu->curSelected)], "Chart Editor");
  key(SDLK_RETURN);
  settle<editors::ChartingState>();
  auto* chart = current<editors::ChartingState>();
  ASSERT_NE(chart, nullptr);

  clickOn(*chart->UI_songTitle);
  ASSERT_TRUE(chart->UI_songTitle->get_hasFocus());
  typeOver("Lantern Steps");
  key(SDLK_RETURN);
  EXPECT_FALSE(chart->UI_songTitle->get_hasFocus());
  for (const auto& [column, row] : {std::pair{1, 2}, std::pair{2, 6}, std::pair{4, 10}}) clickCell(column, row);
  ASSERT_EQ(chart->sectionNotes(0)->get_length(), 3) << "a click on an empty cell adds a note";
  const int32_t notesCharted = 3;

  // Saved through the dialog into data/lantern-steps/, both made in it.
  ASSERT_TRUE(clickButton(chart->UI_box->getPage("Song")->get_members(), "Save"));
  runFrame();
  auto* panel = FileDialogPanel::get_open();
  ASSERT_NE(panel, nullptr);
  clickModShortcut();
  ASSERT_EQ(panel->get_folder(), mod + "/");
  EXPECT_EQ(panel->get_entries(), (std::vector<std::string>{"images/"}));
  makeFolderInDialog("data");
  ASSERT_EQ(panel->get_folder(), mod + "/data/") << panel->get_message();
  makeFolderInDialog("lantern-steps");
  ASSERT_EQ(panel->get_folder(), mod + "/data/lantern-steps/") << panel->get_message();
  const std::string chartFile = mod + "/data/lantern-steps/lantern-steps.json";
  EXPECT_EQ(panel->get_pathText(), chartFile) << "the editor's suggested name goes along";
  key(SDLK_RETURN);
  frames(2);
  EXPECT_EQ(FileDialogPanel::get_open(), nullptr);
  ASSERT_TRUE(fs::exists(chartFile));
  EXPECT_EQ(FileDialogNotice::instance()->get_shownText(), "Saved " + chartFile);
  const platform::rt::Value saved = platform::rt::Json::parse(platform::rt::FileSystem::getContent(chartFile));
  EXPECT_EQ(saved.asRecord()->get("song").asRecord()->get("song").asString(), "Lantern Steps");

  // Back to the editors menu, and on to the week editor.
  key(SDLK_BACKSPACE);
  settle<editors::MasterEditorMenu>();
  menu = current<editors::MasterEditorMenu>();
  ASSERT_NE(menu, nullptr);
  while (menu->curSelected != 0) key(SDLK_UP);
  key(SDLK_RETURN);
  settle<editors::WeekEditorState>();
  auto* week = current<editors::WeekEditorState>();
  ASSERT_NE(week, nullptr);
  clickOn(*week->songsInputText);
  typeOver("Lantern Steps");
  clickOn(*week->weekFileInputText);
  typeOver("lantern");
  key(SDLK_RETURN);
  EXPECT_EQ(editors::WeekEditorState::weekFileName, "lantern");

  // A typed path whose weeks/ folder is not there: made after asking.
  auto* saveWeek = [&]() -> flixel::ui::FlxButton* {
    for (const auto& member : week->members) {
      auto* button = dynamic_cast<flixel::ui::FlxButton*>(member.get());
      if (button && button->get_text().value_or("") == "Save Week") return button;
    }
    return nullptr;
  }();
  ASSERT_NE(saveWeek, nullptr);
  clickOn(*saveWeek);
  runFrame();
  panel = FileDialogPanel::get_open();
  ASSERT_NE(panel, nullptr);
  clickModShortcut();
  clickPathField();
  typeOver("weeks/lantern.json");
  key(SDLK_RETURN);
  ASSERT_TRUE(panel->get_confirming()) << panel->get_message();
  EXPECT_EQ(panel->get_title(), "Create " + mod + "/weeks/?");
  EXPECT_FALSE(fs::exists(mod + "/weeks"));
  key(SDLK_RETURN);
  frames(2);
  EXPECT_EQ(FileDialogPanel::get_open(), nullptr);
  const std::string weekFile = mod + "/weeks/lantern.json";
  ASSERT_TRUE(fs::exists(weekFile));
  EXPECT_EQ(FileDialogNotice::instance()->get_shownText(), "Saved " + weekFile);

  // Out to the main menu and into free play.
  key(SDLK_ESCAPE);
  settle<editors::MasterEditorMenu>();
  ASSERT_NE(current<editors::MasterEditorMenu>(), nullptr);
  key(SDLK_ESCAPE);
  settle<MainMenuState>();
  auto* main = current<MainMenuState>();
  ASSERT_NE(main, nullptr);
  while (main->optionShit[static_cast<size_t>(MainMenuState::curSelected)] != "freeplay") key(SDLK_DOWN);
  key(SDLK_RETURN);
  settle<FreeplayState>();
  auto* freeplay = current<FreeplayState>();
  ASSERT_NE(freeplay, nullptr);
  const auto& songs = freeplay->songs;
  auto row = std::find_if(songs.begin(), songs.end(), [](const auto& s) { return s->songName == "Lantern Steps"; });
  ASSERT_NE(row, songs.end()) << "free play lists the week's new song";
  ASSERT_TRUE(WeekData::loaded("lantern"));
  EXPECT_EQ(WeekData::loaded("lantern")->folder, "e2emod");
  while (songs[static_cast<size_t>(FreeplayState::curSelected)]->songName != "Lantern Steps") key(SDLK_UP);

  // Song play from the saved chart, in bot play.
  ClientPrefs::gameplaySettings->set("botplay", platform::rt::Value(true));
  key(SDLK_RETURN);
  settle<PlayState>();
  auto* play = current<PlayState>();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(PlayState::SONG.get("song").asString(), "Lantern Steps");
  // The bot presses each of the player's notes as it comes: every one adds to the combo.
  for (int i = 0; i < 600 && current<PlayState>() && current<PlayState>()->combo < notesCharted; ++i) runFrame();
  ASSERT_NE(current<PlayState>(), nullptr);
  EXPECT_EQ(current<PlayState>()->combo, notesCharted) << "every charted note came by and was hit";
  EXPECT_EQ(current<PlayState>()->songMisses, 0);
}
