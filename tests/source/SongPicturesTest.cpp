// The pictures a song's set-up is forecast to load, against the pictures
// it does load: every built-in stage, in full and in low quality, with the
// pictures the stage tables name all present. A picture the forecast
// misses is decoded late on the main thread; one it names in vain is
// decoded for nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "GameplayObjectsTestSupport.h"
#include "Paths.h"
#include "PlayState.h"
#include "ScreenTestGame.h"
#include "SongPictures.h"
#include "platform/runtime/Json.h"

using platform::rt::make;
using platform::rt::Value;

namespace song_pictures_test {

// The forecast test sets each of these up twice, once per quality, which makes 16 set-ups.
const char* const kStages[] = {"stage", "spooky", "philly", "limo", "mall", "mallEvil", "school", "schoolEvil"};

// The arguments are pasted into the JSON text unescaped, so they must not hold quotes or
// backslashes. Since extra lands right after the stage's value, it has to start with its own
// comma, as in ", "arrowSkin": ...". The girlfriend is fixed to "bf", so with the defaults all
// three singers are the same character.
Value chartOn(const std::string& stage, const std::string& player1 = "bf", const std::string& player2 = "bf",
              const std::string& extra = "") {
  return platform::rt::Json::parse("{\"song\": \"Pictures\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false,"
                                   " \"player1\": \"" + player1 + "\", \"player2\": \"" + player2 +
                                   "\", \"gfVersion\": \"bf\", \"stage\": \"" + stage + "\"" + extra +
                                   ", \"notes\": [{\"sectionNotes\": [[3000, 0, 0]]}]}");
}

// Checks SongPictures' answers against a temporary content folder that the base fixture provides.
// SetUp fills the folder before a test body shows a PlayState, so the set-ups find their pictures
// on disk.
class SongPicturesTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    gameplaytest::GameplayObjectsTest::SetUp();
    // Every picture the built-in stages and the display name, each a small
    // atlas of one frame (the packed trees of the school a packer one).
    const std::vector<std::string> pictures = {
        "stageback", "stagefront", "stage_light", "stagecurtains", "halloween_bg", "halloween_bg_low",
        "philly/sky", "philly/city", "philly/win0", "philly/win1", "philly/win2", "philly/win3", "philly/win4",
        "philly/behindTrain", "philly/train", "philly/street", "limo/limoSunset", "gore/metalPole", "limo/bgLimo",
        "gore/noooooo", "limo/limoDancer", "gore/coldHeartKiller", "gore/stupidBlood", "limo/limoDrive",
        "limo/fastCarLol", "christmas/bgWalls", "christmas/upperBop", "christmas/bgEscalator",
        "christmas/christmasTree", "christmas/bottomBop", "christmas/fgSnow", "christmas/santa", "christmas/evilBG",
        "christmas/evilTree", "christmas/evilSnow", "weeb/weebSky", "weeb/weebSchool", "weeb/weebStreet",
        "weeb/weebTreesBack", "weeb/petals", "weeb/bgFreaks", "weeb/animatedEvilSchool",
        "weeb/animatedEvilSchool_low", "weeb/bgGhouls", "timeBar", "healthBar", "NOTE_assets", "noteSplashes",
        "pixelUI/NOTE_assets", "pixelUI/NOTE_assetsENDS", "icons/icon-bf", "icons/icon-face"};
    for (const std::string& key : pictures) gameplaytest::writeAtlas(folder.assets, key, {{"frame", 1, 8, 8}});
    gameplaytest::writeAtlas(folder.assets, "weeb/weebTrees", {{"trees", 19, 8, 8}}, true);
    // An empty suffix makes *pixel the terminating zero, which picks the plain folder; "-pixel"
    // picks pixelUI/. So "sick" is written as sick.png and as pixelUI/sick-pixel.png, and the 14
    // names give 28 files.
    for (const char* pixel : {"", "-pixel"})
      for (const char* name : {"sick", "good", "bad", "shit", "num0", "num1", "num2", "num3", "num4", "num5", "num6",
                               "num7", "num8", "num9"})
        gametest::writePng(folder.assets + "/images/" + (*pixel ? "pixelUI/" : "") + name + pixel + ".png", 8, 8,
                           0xFF808080u);
  }
  void TearDown() override {
    // These are statics that outlive the fixture, so they are put back for whichever test runs
    // next.
    PlayState::SONG = Value();
    PlayState::curStage = "";
    ClientPrefs::lowQuality = false;
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  // The pictures the last set-up asked Paths for.
  static std::set<std::string> loadedPictures() {
    // A key counts only when it is in both of Paths' lists: one that is tracked locally but has no
    // entry in currentTrackedAssets is left out. The set also folds repeated requests for a
    // picture into one.
    std::set<std::string> keys;
    for (const std::string& key : Paths::localTrackedAssets)
      if (Paths::currentTrackedAssets.count(key)) keys.insert(key);
    return keys;
  }
  screentest::ScreenTestGame game;
};

TEST_F(SongPicturesTest, TheForecastNamesEveryPictureASetUpLoadsAndEveryPropItNames) {
  for (bool low : {false, true}) {
    for (const char* stage : kStages) {
      // Quality and chart must be in place before the PlayState is made and shown, since its
      // set-up works from them.
      ClientPrefs::lowQuality = low;
      PlayState::SONG = chartOn(stage);
      const std::string where = std::string(stage) + (low ? " in low quality" : "");
      auto play = game.show(make<PlayState>());
      // Asked for after the set-up, so that isPixelStage is the value in force for this stage and
      // not the one left by the stage before.
      const std::vector<std::string> forecast =
          SongPictures::keysFor(PlayState::SONG, stage, PlayState::isPixelStage, low);
      const std::set<std::string> loaded = loadedPictures();
      // The two checks differ in reach. What was loaded must lie within the full forecast, notes,
      // bars and icons included, while the reverse is asked only of the stage's own props from
      // builtInStage.
      for (const std::string& key : loaded)
        EXPECT_NE(std::find(forecast.begin(), forecast.end(), key), forecast.end())
            << where << ": the set-up loads \"" << key << "\", which the forecast misses";
      for (const std::string& key : SongPictures::builtInStage(stage, low))
        EXPECT_TRUE(loaded.count(key)) << where << ": the forecast names \"" << key << "\", never loaded";
      // A bare state takes song play's place, so the next round does not switch straight from one
      // PlayState to another.
      game.show(make<flixel::FlxState>());
    }
  }
}

TEST_F(SongPicturesTest, SingersComeFromTheirFilesAndTheChartsSkinsAreFollowed) {
  // SetUp writes no picture for the icon "spirit", so the keys expected below hold icons/icon-face
  // for this singer. Her image has no picture either, yet its key is expected, because it is read
  // from the character file.
  folder.writeCharacter("ghost", "{\"image\": \"characters/GHOST\", \"healthicon\": \"spirit\", \"animations\": []}");
  const Value chart =
      chartOn("nowhere", "bf", "ghost", ", \"arrowSkin\": \"custom/ARROWS\", \"splashSkin\": \"custom/SPLASH\"");
  PlayState::SONG = chart;
  // No PlayState is shown in this test: the keys come from the chart and the character files
  // alone.
  const std::vector<std::string> keys = SongPictures::keysFor(chart, "nowhere", false, false);
  for (const char* key : {"characters/GHOST", "characters/BOYFRIEND", "icons/icon-face", "icons/icon-bf",
                          "custom/ARROWS", "custom/SPLASH", "timeBar", "healthBar", "sick", "num9"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  EXPECT_TRUE(SongPictures::builtInStage("nowhere", false).empty()) << "a stage of its own script has no props";
  // Not a plain name: the default character's pictures, as making it does.
  PlayState::SONG = chartOn("nowhere", "../bf");
  // The third argument asks for the pixel skin, although the stage is not a built-in one.
  const std::vector<std::string> refused = SongPictures::keysFor(PlayState::SONG, "nowhere", true, false);
  EXPECT_NE(std::find(refused.begin(), refused.end(), "pixelUI/NOTE_assetsENDS"), refused.end());
  // The list keeps repeats, one per singer: the refused "../bf" falls back to the default
  // character, and player2 and gfVersion are both "bf", giving 1 + 1 + 1 = 3.
  EXPECT_EQ(std::count(refused.begin(), refused.end(), "characters/BOYFRIEND"), 3);
}

}  // namespace song_pictures_test
