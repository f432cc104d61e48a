#pragma once
// Shared pieces of the character, icon and stage-prop tests: a game folder
// of their own with atlases written in code (frames in one row, each frame
// a solid colour), character files, and a clean image cache per test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameTestSupport.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/media/VorbisEncoder.h"

namespace gameplaytest {

struct AtlasAnim {
  std::string prefix;
  int32_t frames;
  int32_t width;
  int32_t height;
};

// The note atlas's animations: the four heads, hold ends and hold pieces.
inline const std::vector<AtlasAnim> NOTE_ANIMS = {
    {"purple0", 1, 160, 160},       {"blue0", 1, 160, 160},          {"green0", 1, 160, 160},
    {"red0", 1, 160, 160},          {"pruple end hold", 1, 50, 64},  {"blue hold end", 1, 50, 64},
    {"green hold end", 1, 50, 64},  {"red hold end", 1, 50, 64},     {"purple hold piece", 1, 50, 44},
    {"blue hold piece", 1, 50, 44}, {"green hold piece", 1, 50, 44}, {"red hold piece", 1, 50, 44}};

// "<dir>/images/<key>.png" with its Sparrow (".xml") or packer (".txt")
// description. Frame names are the prefix and a four-digit index.
inline void writeAtlas(const std::string& dir, const std::string& key, const std::vector<AtlasAnim>& anims,
                       bool packer = false, uint32_t color = 0xFF808080u) {
  int32_t width = 0, height = 1;
  for (const AtlasAnim& a : anims) {
    width += a.frames * a.width;
    height = std::max(height, a.height);
  }
  gametest::writePng(dir + "/images/" + key + ".png", std::max(width, 1), height, color);
  std::string text = packer ? "" : "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"x.png\">\n";
  int32_t x = 0;
  for (const AtlasAnim& a : anims) {
    for (int32_t i = 0; i < a.frames; ++i, x += a.width) {
      char index[16];
      std::snprintf(index, sizeof index, "%04d", i);
      std::string name = a.prefix + index;
      if (packer)
        text += name + " = " + std::to_string(x) + " 0 " + std::to_string(a.width) + " " + std::to_string(a.height) +
                "\n";
      else
        text += "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" +
                std::to_string(a.width) + "\" height=\"" + std::to_string(a.height) + "\"/>\n";
    }
  }
  if (!packer) text += "</TextureAtlas>\n";
  gametest::writeFile(dir + "/images/" + key + (packer ? ".txt" : ".xml"), text);
}

// A character file's animation entry: 24 frames per second, not looped,
// unless `extra` gives its own "fps" or "loop".
inline std::string animEntry(const std::string& anim, const std::string& prefix, const std::string& extra = "") {
  std::string entry = "{\"anim\": \"" + anim + "\", \"name\": \"" + prefix + "\"";
  if (extra.find("\"fps\"") == std::string::npos) entry += ", \"fps\": 24";
  if (extra.find("\"loop\"") == std::string::npos) entry += ", \"loop\": false";
  return entry + (extra.empty() ? "" : ", " + extra) + "}";
}

// The game folder of these tests, as the working folder. The default
// character "bf" uses the Sparrow image "characters/BOYFRIEND".
struct ObjectsFolder : gametest::GameFolder {
  ObjectsFolder() {
    assets = root + "/assets";
    writeAtlas(assets, "characters/BOYFRIEND",
               {{"BF idle dance", 14, 100, 120}, {"BF NOTE LEFT", 2, 110, 120}, {"BF MISS LEFT", 2, 110, 120},
                {"BF HEY", 2, 100, 130}});
    writeCharacter("bf", "{\"image\": \"characters/BOYFRIEND\", \"scale\": 1, \"sing_duration\": 4,"
                         " \"healthicon\": \"bf\", \"position\": [0, 350], \"camera_position\": [0, 0],"
                         " \"flip_x\": true, \"no_antialiasing\": false, \"healthbar_colors\": [49, 176, 209],"
                         " \"animations\": [" +
                             animEntry("idle", "BF idle dance", "\"fps\": 10") + ", " +
                             animEntry("singLEFT", "BF NOTE LEFT", "\"offsets\": [12, -6]") + ", " +
                             animEntry("singDOWNmiss", "BF MISS LEFT", "\"offsets\": [3, 4]") + ", " +
                             animEntry("hey", "BF HEY") + "]}");
  }
  void writeCharacter(const std::string& name, const std::string& json, const std::string& dir = "") const {
    gametest::writeFile((dir.empty() ? assets : dir) + "/characters/" + name + ".json", json);
  }
  std::string assets;
};

// A quiet Ogg Vorbis sound of `seconds`.
inline void writeSound(const std::string& path, double seconds) {
  std::vector<float> pcm(static_cast<size_t>(44100 * seconds), 0.1f);
  auto bytes = platform::media::VorbisEncoder::encode(pcm, 1, 44100);
  gametest::writeFile(path, std::string(bytes.begin(), bytes.end()));
}

class GameplayObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flixel::graphics::FlxGraphic::defaultPersist = false;
    if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
    flixel::FlxG::bitmap = platform::rt::make<flixel::system::frontEnds::BitmapFrontEnd>();
    if (!flixel::FlxG::random) flixel::FlxG::random = platform::rt::make<flixel::math::FlxRandom>();
    resetPaths();
    ClientPrefs::globalAntialiasing = true;
    Conductor::changeBPM(100);
  }
  void TearDown() override {
    resetPaths();
    flixel::FlxG::bitmap->reset();
    ClientPrefs::globalAntialiasing = true;
  }
  static void resetPaths() {
    Paths::currentModDirectory = "";
    Paths::currentLevel.reset();
    Paths::currentTrackedAssets.clear();
    // Sounds too: each test's folder is new, and a track kept from an
    // earlier one would play where this test has none.
    Paths::currentTrackedSounds.clear();
    Paths::localTrackedAssets.clear();
    platform::assets::Assets::get_cache()->clear();
  }

  ObjectsFolder folder;
  gametest::TraceCapture capture;
};

// The same with a sound front end and a timer manager of its own and a
// 1280 x 720 screen, for objects that type, speak and wait (sprite-font
// text, the dialogue boxes); the previous ones come back after the test.
class SoundTimerObjectsTest : public GameplayObjectsTest {
 protected:
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    savedSound = flixel::FlxG::sound;
    flixel::FlxG::sound = platform::rt::make<flixel::system::frontEnds::SoundFrontEnd>();
    savedTimers = flixel::util::FlxTimer::globalManager;
    timers = platform::rt::make<flixel::util::FlxTimerManager>();
    flixel::util::FlxTimer::globalManager = timers;
    savedWidth = flixel::FlxG::width;
    savedHeight = flixel::FlxG::height;
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
  }
  void TearDown() override {
    flixel::FlxG::sound->destroy(true);
    flixel::FlxG::sound = savedSound;
    flixel::util::FlxTimer::globalManager = savedTimers;
    flixel::FlxG::width = savedWidth;
    flixel::FlxG::height = savedHeight;
    GameplayObjectsTest::TearDown();
  }

  platform::rt::Ref<flixel::util::FlxTimerManager> timers;

 private:
  platform::rt::Ref<flixel::system::frontEnds::SoundFrontEnd> savedSound;
  platform::rt::Ref<flixel::util::FlxTimerManager> savedTimers;
  int32_t savedWidth = 0, savedHeight = 0;
};

}  // namespace gameplaytest
