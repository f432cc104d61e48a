/*
 * Writes a small game folder to disk and runs the song-choosing menus over it. The folder's
 * constructor lays down weeks, charts, atlases and a tune, and its write methods stay open to
 * tests that want to replace a file. The fixture clears cached assets and static selections both
 * before and after a test, because they outlive the screens that set them. A test then makes a
 * screen current with show(), drives it with press(), and looks at the outcome through current()
 * and soundRequests().
 */
#pragma once
// Shared pieces of the song-choosing menus' tests: a game folder with two
// weeks ("tutorial", open; "week1", after "tutorial"), a chart per song and
// difficulty, the story menu's atlas and menu characters, a menu tune, and
// the running game with the settings slot and the first player's controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoolUtil.h"
#include "FreeplayState.h"
#include "GameplayObjectsTestSupport.h"
#include "Highscore.h"
#include "Paths.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "StoryMenuState.h"
#include "WeekData.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/media/VorbisEncoder.h"

namespace menutest {

using flixel::input::keyboard::FlxKey;

// A chart the play state can set up headless: two empty sections.
inline std::string chartText(const std::string& song) {
  // The name goes into the JSON as it is, so it must not hold quotes or backslashes. With
  // needsVoices false the chart asks for no voice track.
  return "{\"song\": {\"song\": \"" + song +
         "\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"player1\": \"bf\", \"player2\": \"bf\","
         " \"stage\": \"nowhere\", \"notes\": [{\"sectionNotes\": [], \"mustHitSection\": true},"
         " {\"sectionNotes\": [], \"mustHitSection\": false}]}}";
}

// `songs` is the inside of the list, without its outer brackets. `extra` follows the last key
// directly, so it has to start with a comma; left empty, the text is still valid JSON.
inline std::string weekText(const std::string& songs, const std::string& extra) {
  return "{\"songs\": [" + songs +
         "], \"weekCharacters\": [\"dad\", \"bf\", \"gf\"], \"weekBackground\": \"stage\","
         " \"storyName\": \"A Story\", \"weekName\": \"A Week\", \"hideStoryMode\": false, \"hideFreeplay\": false" +
         extra + "}";
}

struct MenuFolder : gameplaytest::ObjectsFolder {
  MenuFolder() {
    gametest::writeFile(assets + "/weeks/weekList.txt", "tutorial\nweek1\n");
    writeWeek("tutorial", "[\"Tutorial\", \"gf\", [216, 67, 62]]", ", \"startUnlocked\": true, \"weekBefore\": \"\"");
    // The second song leaves out its colour, so the menus also meet an entry with only two parts.
    writeWeek("week1", "[\"Lantern Steps\", \"dad\", [91, 58, 140]], [\"Copper Tide\", \"dad\"]",
              ", \"startUnlocked\": false, \"weekBefore\": \"tutorial\"");
    for (const char* song : {"Tutorial", "Lantern Steps", "Copper Tide"}) writeCharts(song);
    // The last two numbers of each entry are the frame's width and height.
    gameplaytest::writeAtlas(assets, "campaign_menu_UI_assets",
                             {{"lock", 1, 40, 50},
                              {"arrow left", 1, 30, 40},
                              {"arrow push left", 1, 30, 40},
                              {"arrow right", 1, 30, 40},
                              {"arrow push right", 1, 30, 40}});
    for (const char* who : {"bf", "dad", "gf"}) writeMenuCharacter(who);
    std::vector<gameplaytest::AtlasAnim> glyphs;
    // Letters are named "A bold", but the signs below have the word first, as in "bold (".
    // Characters other than these 29 have no glyph here.
    for (char c = 'A'; c <= 'Z'; ++c) glyphs.push_back({std::string(1, c) + " bold", 1, 50, 60});
    for (const char* s : {"bold (", "bold )", "bold ?"}) glyphs.push_back({s, 1, 20, 60});
    gameplaytest::writeAtlas(assets, "alphabet", glyphs);
    // 22050 samples of one channel at 44100 a second make half a second of sound.
    std::vector<float> pcm(22050, 0.1f);
    auto bytes = platform::media::VorbisEncoder::encode(pcm, 1, 44100);
    gametest::writeFile(assets + "/music/freakyMenu.ogg", std::string(bytes.begin(), bytes.end()));
  }
  void writeWeek(const std::string& name, const std::string& songs, const std::string& extra) const {
    gametest::writeFile(assets + "/weeks/" + name + ".json", weekText(songs, extra));
  }
  // "<song>.json", "<song>-easy.json" and "<song>-hard.json".
  void writeCharts(const std::string& song, const std::vector<std::string>& suffixes = {"", "-easy", "-hard"}) const {
    std::string folderName = Paths::formatToSongPath(song);
    for (const std::string& suffix : suffixes)
      gametest::writeFile(assets + "/data/" + folderName + "/" + folderName + suffix + ".json", chartText(song));
  }
  // An empty `file` means the usual description built from `who`; other text is written untouched,
  // so a test can leave out keys or write broken JSON. The atlas is written in both cases.
  void writeMenuCharacter(const std::string& who, const std::string& file = "") const {
    gameplaytest::writeAtlas(assets, "menucharacters/menu_" + who,
                             {{"menu " + who + " idle", 2, 100, 120}, {"menu " + who + " confirm", 2, 100, 120}});
    gametest::writeFile(assets + "/images/menucharacters/" + who + ".json",
                        file.empty() ? "{\"image\": \"menu_" + who + "\", \"scale\": 1, \"position\": [0, 0],"
                                       " \"idle_anim\": \"menu " + who + " idle\", \"confirm_anim\": \"menu " + who +
                                       " confirm\"}"
                                     : file);
  }
};

// The menus over the fixture folder in a running game.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flixel::graphics::FlxGraphic::defaultPersist = false;
    // Graphics kept from an earlier test could stand in for this folder's pictures. The cache
    // itself may not exist yet before the first game.
    if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
    resetPaths();
    PlayerSettings::init();
    Highscore::reset();
    resetMenus();
  }
  void TearDown() override {
    // Runs while the game member is still alive, since members are destroyed only after TearDown.
    FreeplayState::destroyFreeplayVocals();
    resetMenus();
    PlayState::SONG = platform::rt::Value();
    PlayState::isStoryMode = false;
    PlayState::chartingMode = false;
    PlayState::storyPlaylist.clear();
    resetPaths();
  }
  static void resetPaths() {
    Paths::currentModDirectory = "";
    Paths::currentLevel.reset();
    Paths::currentTrackedAssets.clear();
    Paths::localTrackedAssets.clear();
    platform::assets::Assets::get_cache()->clear();
  }
  static void resetMenus() {
    FreeplayState::curSelected = 0;
    FreeplayState::lastDifficultyName = "";
    StoryMenuState::curWeek = 0;
    StoryMenuState::lastDifficultyName = "";
    StoryMenuState::weekCompleted = platform::rt::Record::newMap();
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
  }
  // Presses and releases keys within one frame.
  void press(const std::vector<int32_t>& keys) {
    // Letter keys come with their character, as the platform sends them.
    auto charOf = [](int32_t k) { return k >= FlxKey::A && k <= FlxKey::Z ? k - FlxKey::A + 'a' : 0; };
    // All keys go down before one frame, so a list acts as keys held together, and their release
    // gets a second frame so that the next press counts as new. For letters the character is lower
    // case: the third letter gives 'c'; other keys send 0.
    for (int32_t k : keys) game.key(true, k, charOf(k));
    game.frame();
    for (int32_t k : keys) game.key(false, k, charOf(k));
    game.frame();
  }
  // Makes the screen current without its fade-in, so keys reach it at once.
  template <class T>
  platform::rt::Ref<T> show(platform::rt::Ref<T> screen) {
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    return game.show(screen);
  }
  template <class T>
  T* current() const {
    // Null when another kind of screen is current. The pointer owns nothing, so it is good only
    // while that screen lives.
    return dynamic_cast<T*>(flixel::FlxG::get_state().get());
  }
  // Times a menu sound was asked for since the screen was made.
  static int soundRequests(const std::string& name) {
    // Relies on the list keeping repeats, and the name must match an entry exactly.
    return static_cast<int>(std::count(Paths::localTrackedAssets.begin(), Paths::localTrackedAssets.end(), name));
  }

  // Declared first, so the files exist before the game is built and are still there while it is
  // torn down.
  MenuFolder folder;
  gametest::SettingsSlots slots;
  gametest::TraceCapture capture;
  screentest::ScreenTestGame game;
};

}  // namespace menutest
