// The mods menu over fixture mod folders: the rows it reads from
// "modsList.txt" and "mods/" and the file it writes on entry, moving rows
// with wrap-around and to the top, the toggles and the file written on
// leaving, the restart path, the selector panel's pixels, the icons, and a
// list file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "ClientPrefs.h"
#include "FreeplayState.h"
#include "GameTestSupport.h"
#include "MainMenuState.h"
#include "ModsMenuState.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "TitleState.h"
#include "WeekData.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxButtonEvent.h"
#include "platform/display/BitmapData.h"

namespace fs = std::filesystem;
using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Each test lays out mod folders and sometimes a list file, shows the menu through `open`, and
// then calls its methods, fires its button handlers or presses keys. The menu merges
// `modsList.txt` with the folders under `mods/` on entry and writes the result straight back, so a
// test must finish its files before calling `open`. Rows are checked as short strings and the file
// as exact text. The selected row and the title screen's flags are statics that outlive a menu, so
// the fixture resets them around each test.
class ModsMenuStateTest : public ::testing::Test {
 protected:
  // Default keys are loaded as well because several tests leave the menu by pressing ESCAPE.
  void SetUp() override {
    PlayerSettings::reset();
    PlayerSettings::init();
    ClientPrefs::loadDefaultKeys();
    ClientPrefs::reloadControls();
    ModsMenuState::curSelected = 0;
  }
  void TearDown() override {
    ModsMenuState::curSelected = 0;
    TitleState::initialized = TitleState::closedState = false;
    PlayerSettings::reset();
  }
  // Creates missing parents and accepts folders that exist already. An empty list creates nothing,
  // not even `mods/`.
  static void folders(const std::vector<std::string>& names) {
    for (const std::string& name : names) fs::create_directories("mods/" + name);
  }
  // Binary mode keeps line endings as written, so a stray carriage return would show in a
  // comparison. A missing file reads as empty text.
  static std::string fileText() {
    std::ifstream in("modsList.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The skip flag is set again for each menu because a screen uses it up as it is created. Without
  // it a fade-in overlay would open over the menu.
  Ref<ModsMenuState> open() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    return game.show(make<ModsMenuState>());
  }
  // Describes the records in `modsList`, for example "a+ b-" for a on and b off.
  static std::string rows(const ModsMenuState& menu) {
    std::string out;
    for (const auto& row : menu.modsList) out += (out.empty() ? "" : " ") + row.folder + (row.enabled ? "+" : "-");
    return out;
  }
  // Reads the displayed row objects in `mods`, a separate list from the one `rows` reads. Checking
  // both shows that a move has kept them in step.
  static std::string order(const ModsMenuState& menu) {
    std::string out;
    for (const auto& mod : menu.mods) out += mod->folder;
    return out;
  }
  // The frame after the release lets the game see the key go up, so a later press counts as a new
  // one.
  void press(int32_t key) {
    game.key(true, key);
    game.frame();
    game.key(false, key);
    game.frame();
  }

  // Declared first, so it is destroyed last: the game, the save slots and the traces are gone
  // before the folder is.
  gametest::LinkedContentFolder folder;
  // The game first: starting it unbinds the save, which the slots then bind.
  screentest::ScreenTestGame game;
  gametest::SettingsSlots slots;
  gametest::TraceCapture traces;
};

}  // namespace

// In each case the file's order comes first and unlisted folders follow, switched on. With "b|0"
// and folders a and b, the menu shows b off and then adds a, giving "b- a+".
TEST_F(ModsMenuStateTest, TheRowsComeFromEveryLineOfTheFileAndEveryFolder) {
  struct Case {
    const char* name;
    const char* list;  // null: no file
    std::vector<std::string> folders;
    const char* rows;
    // The file text expected straight after entry: plain line feeds, no line break at the end, and
    // a flag on each row. The input "a\nb|0" therefore comes back as "a|1\nb|0".
    const char* written;
  } cases[] = {
      {"listed then new folders on", "a|1\nb|0\nc|1", {"a", "b", "c", "d"}, "a+ b- c+ d+", "a|1\nb|0\nc|1\nd|1"},
      {"CRLF and spaces", " a|1 \r\nb|0\r\n", {"a", "b"}, "a+ b-", "a|1\nb|0"},
      {"an asset-kind name in capitals is listed after", "Songs|1\na|1", {"a", "Songs"}, "a+ Songs+", "a|1\nSongs|1"},
      {"and stays off when the file turns it off", "Songs|0\na|1", {"a", "Songs"}, "a+ Songs-", "a|1\nSongs|0"},
      {"a single line keeps its flag", "b|0", {"a", "b"}, "b- a+", "b|0\na|1"},
      {"no file yet: the folders show, on", nullptr, {"a", "b"}, "a+ b+", "a|1\nb|1"},
      {"a line without a flag is on", "a\nb|0", {"a", "b"}, "a+ b-", "a|1\nb|0"},
      {"a folder that is gone is dropped", "gone|1\na|1", {"a"}, "a+", "a|1"},
      {"a name leaving mods/ is dropped", "../outside|1\na|0", {"a"}, "a-", "a|0"},
      {"a later line does not undo an earlier one", "a|1\na|0\nb|0\nb|1", {"a", "b"}, "a+ b-", "a|1\nb|0"},
      {"no folders at all", "", {}, "", ""},
  };
  // With this folder present, `mods/../outside` does exist, so that row has to be dropped for
  // leaving `mods/` and not for being missing.
  fs::create_directories("outside");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("mods");
    // The menu of the previous case wrote this file, and its rows would otherwise feed into the
    // next case.
    fs::remove("modsList.txt");
    fs::create_directories("mods");
    folders(c.folders);
    // A null list leaves no file at all, while the empty string makes an empty one.
    if (c.list) gametest::writeFile("modsList.txt", c.list);
    auto menu = open();
    EXPECT_EQ(rows(*menu), c.rows);
    EXPECT_EQ(fileText(), c.written) << "written on entry";
    EXPECT_EQ(menu->mods.size(), menu->modsList.size());
    const bool empty = menu->mods.empty();
    EXPECT_EQ(menu->noModsTxt->get_visible(), empty);
    EXPECT_EQ(menu->buttonToggle->get_visible(), !empty);
    EXPECT_EQ(menu->selector->get_visible(), !empty);
  }
}

TEST_F(ModsMenuStateTest, RowsMoveWithWrapAroundAndToTheTop) {
  folders({"a", "b", "c", "d"});
  auto menu = open();
  ASSERT_EQ(order(*menu), "abcd");
  // Moving past an end rotates the whole list and does not swap the two ends: "abcd" becomes
  // "bcda", where a swap would give "dbca". The selection follows the moved row to index 3.
  menu->moveMod(-1);
  EXPECT_EQ(order(*menu), "bcda") << "the first row moved up is last";
  EXPECT_EQ(ModsMenuState::curSelected, 3);
  menu->moveMod(1);
  EXPECT_EQ(order(*menu), "abcd") << "the last row moved down is first";
  EXPECT_EQ(ModsMenuState::curSelected, 0);
  menu->moveMod(1);
  EXPECT_EQ(order(*menu), "bacd");
  EXPECT_EQ(rows(*menu), "b+ a+ c+ d+") << "the rows move with their records";

  // `changeSelection` takes a relative step. The selection is at 1 after the last move, so this
  // adds 2 and lands on d in the last row.
  menu->changeSelection(3 - ModsMenuState::curSelected);
  // The order goes bacd, badc, bdac, dbac. Swapping d directly with the first row would give
  // "dacb" instead.
  menu->buttonTop->onUp->fire();
  EXPECT_EQ(order(*menu), "dbac") << "three single moves up; the others keep their order";
  EXPECT_EQ(ModsMenuState::curSelected, 0);
  // Time is given for the rows and the panel's contents to settle. The description and the up
  // button end 160 and 320 below the selected row's 200.
  game.seconds(1);
  EXPECT_NEAR(menu->mods[0]->alphabet.cast<Alphabet>()->y, 200, 0.01);
  EXPECT_NEAR(menu->mods[1]->alphabet.cast<Alphabet>()->y, 650, 0.01) << "a gap of 225 under the selected row";
  EXPECT_NEAR(menu->descriptionTxt->y, 360, 0.01);
  EXPECT_NEAR(menu->buttonUp->y, 520, 0.01);

  // The list file still names a to d from the first menu. Their folders are gone, so the second
  // menu drops them and adds "only". With one row, wrapping either way has to leave it in place.
  fs::remove_all("mods");
  folders({"only"});
  auto single = open();
  single->moveMod(1);
  single->moveMod(-1);
  EXPECT_EQ(order(*single), "only");
  EXPECT_EQ(ModsMenuState::curSelected, 0);
}

TEST_F(ModsMenuStateTest, TogglesShowOnOrOffAndLeavingWritesTheFile) {
  folders({"a", "b", "c"});
  gametest::writeFile("modsList.txt", "a|1\nb|1\nc|0");
  auto menu = open();
  EXPECT_EQ(menu->buttonToggle->get_text().value_or(""), "ON");
  EXPECT_EQ(menu->buttonToggle->get_color().bits(), 0xFF008000u);
  // Firing `onUp` runs the button's handler directly, so no mouse position or click is needed.
  menu->buttonDisableAll->onUp->fire();
  EXPECT_EQ(menu->buttonToggle->get_text().value_or(""), "OFF");
  EXPECT_EQ(menu->buttonToggle->get_color().bits(), 0xFFFF0000u);
  EXPECT_EQ(fileText(), "a|1\nb|1\nc|0") << "written again only when leaving";
  press(flixel::input::keyboard::FlxKey::ESCAPE);
  EXPECT_EQ(fileText(), "a|0\nb|0\nc|0");
  game.seconds(1);
  EXPECT_TRUE(FlxG::get_state().cast<MainMenuState>()) << "no restart asked: back to the main menu";

  // This menu reads back the file with all three mods off. Enabling all and then toggling the
  // selected first row leaves just a off.
  auto again = open();
  again->buttonEnableAll->onUp->fire();
  again->buttonToggle->onUp->fire();
  EXPECT_EQ(rows(*again), "a- b+ c+");
  EXPECT_TRUE(again->saveTxt());
  EXPECT_EQ(fileText(), "a|0\nb|1\nc|1");
}

// A modder drops a new folder into mods/: free play lists its song; looking
// at the mods menu must not turn it off.
TEST_F(ModsMenuStateTest, ANewModStaysOnAfterTheMenuIsOpenedAndLeft) {
  folders({"listed"});
  // `fresh` is left out of the list on purpose; it exists through the week file written next.
  gametest::writeFile("modsList.txt", "listed|1");
  gametest::writeFile("mods/fresh/weeks/freshweek.json",
                      "{\"songs\": [[\"Fresh Tune\", \"dad\", [1, 2, 3]]], \"weekName\": \"Fresh\"}");
  // Reloads the weeks on each call, so the second call sees the list file as the menu left it and
  // not the result of the first.
  auto freeplaySongs = [] {
    PlayState::isStoryMode = false;
    WeekData::reloadWeekFiles(false);
    return WeekData::loaded("freshweek") != nullptr;
  };
  ASSERT_TRUE(freeplaySongs()) << "an unlisted folder is searched";
  auto menu = open();
  EXPECT_EQ(rows(*menu), "listed+ fresh+");
  press(flixel::input::keyboard::FlxKey::ESCAPE);
  EXPECT_EQ(fileText(), "listed|1\nfresh|1");
  EXPECT_TRUE(freeplaySongs()) << "the song is still in free play";
  // Lets the switch started by ESCAPE finish before another screen is shown.
  game.seconds(1);
  auto freeplay = game.show(make<FreeplayState>());
  bool listed = false;
  for (const auto& song : freeplay->songs) listed = listed || song->songName == "Fresh Tune";
  EXPECT_TRUE(listed);
}

TEST_F(ModsMenuStateTest, SelectingARestartModRestartsTheGameAfterTheBlackFade) {
  folders({"a", "b", "c"});
  gametest::writeFile("mods/b/pack.json", "{\"name\": \"Bee\", \"description\": \"Buzz.\", \"restart\": true}");
  // A selection left over from a longer list. Three mods allow 0 to 2, so entry has to bring it
  // back to 0.
  ModsMenuState::curSelected = 5;
  auto menu = open();
  EXPECT_EQ(ModsMenuState::curSelected, 0) << "past the end of three mods";
  EXPECT_FALSE(menu->needaReset);
  // Selecting b is enough to ask for a restart; its on or off state is not touched. The notice is
  // appended to the description from its pack file.
  menu->changeSelection(1);
  EXPECT_EQ(menu->descriptionTxt->get_text(), "Buzz. (This will restart the game)");
  menu->changeSelection(1);
  EXPECT_TRUE(menu->needaReset) << "kept when the selection moves on";
  EXPECT_EQ(menu->descriptionTxt->get_text(), "No description provided.");
  // Set to true so that the clearing on leave can be seen. Both are already false while the fade
  // is still running.
  TitleState::initialized = TitleState::closedState = true;
  press(flixel::input::keyboard::FlxKey::ESCAPE);
  EXPECT_FALSE(TitleState::initialized);
  EXPECT_FALSE(TitleState::closedState);
  game.seconds(0.3);
  EXPECT_EQ(FlxG::get_state().get(), menu.get()) << "fading to black";
  game.seconds(0.4);
  EXPECT_NE(FlxG::get_state().get(), menu.get()) << "the game started again";
  EXPECT_FALSE(FlxG::get_state().cast<MainMenuState>());
}

TEST_F(ModsMenuStateTest, NamesIconsAndTheSelectorPanel) {
  folders({"plain"});
  const std::string longName(32, 'x');
  // Colour channels are clamped to 0 to 255: 300, -5 and 10 become FF, 00 and 0A, which gives the
  // expected 0xFFFF000A.
  gametest::writeFile("mods/iconic/pack.json", "{\"name\": \"" + longName + "\", \"color\": [300, -5, 10]}");
  // At 300 by 150 the image holds two square 150-pixel frames, hence the animation frames 0 and 1.
  // The other mod has no image and falls back to the unknown-mod icon.
  gametest::writePng("mods/iconic/pack.png", 300, 150, 0xFF20A020);
  auto menu = open();
  ASSERT_EQ(order(*menu), "iconicplain");
  EXPECT_DOUBLE_EQ(menu->mods[0]->alphabet.cast<Alphabet>()->textSize, 0.5) << "32 characters at half size";
  EXPECT_DOUBLE_EQ(menu->mods[1]->alphabet.cast<Alphabet>()->textSize, 1);
  EXPECT_DOUBLE_EQ(menu->mods[0]->alphabet.cast<Alphabet>()->x, 310);
  EXPECT_EQ(menu->intendedColor, 0xFFFF000Au);
  auto icon = menu->mods[0]->icon;
  ASSERT_TRUE(icon->animation->getByName("icon"));
  EXPECT_EQ(icon->animation->getByName("icon")->frames->items, (std::vector<int32_t>{0, 1}));
  EXPECT_DOUBLE_EQ(icon->xAdd, -150 - 30);
  EXPECT_DOUBLE_EQ(icon->yAdd, -45);
  EXPECT_NE(menu->mods[1]->icon->get_graphic()->key.find("unknownMod"), std::string::npos);

  auto pixels = menu->selector->get_pixels();
  ASSERT_EQ(pixels->get_width(), 1100);
  ASSERT_EQ(pixels->get_height(), 450);
  // The probes at x 500 find the clear strip across the panel, still clear at y 194 and black
  // again at 195. The rest pair a clear point outside each rounded corner with a black one just
  // inside, such as (5, 0) and (5, 9).
  struct Probe {
    int32_t x, y;
    uint32_t argb;
  } probes[] = {{500, 100, 0xFF000000u}, {500, 190, 0u},         {500, 194, 0u},         {500, 195, 0xFF000000u},
                {0, 0, 0u},              {0, 5, 0u},             {5, 0, 0u},             {5, 9, 0xFF000000u},
                {9, 1, 0xFF000000u},     {2, 1, 0u},             {10, 10, 0xFF000000u},  {1099, 0, 0u},
                {1096, 9, 0xFF000000u},  {0, 449, 0u},           {5, 440, 0xFF000000u},  {1099, 449, 0u},
                {1090, 447, 0xFF000000u}};
  for (const Probe& p : probes)
    EXPECT_EQ(testsupport::hex(pixels->getPixel32(p.x, p.y)), testsupport::hex(p.argb)) << p.x << ", " << p.y;
}

TEST_F(ModsMenuStateTest, AListFileThatCannotBeWrittenIsReported) {
  folders({"a"});
  fs::create_directories("modsList.txt");  // a folder where the file should be
  // The list cannot be read either, so the menu builds its rows from the folders alone and a shows
  // as on.
  auto menu = open();
  EXPECT_TRUE(menu->saveErrorTxt->get_visible());
  EXPECT_NE(menu->saveErrorTxt->get_text().find("modsList.txt"), std::string::npos);
  bool traced = false;
  for (const std::string& line : gametest::traces()) traced = traced || line.find("could not be saved") != std::string::npos;
  EXPECT_TRUE(traced);
  EXPECT_EQ(rows(*menu), "a+") << "the menu still works";
  // With the obstacle gone, a later save succeeds and also hides the earlier error message.
  fs::remove_all("modsList.txt");
  EXPECT_TRUE(menu->saveTxt());
  EXPECT_FALSE(menu->saveErrorTxt->get_visible());
}
