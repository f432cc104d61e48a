// The demo mod's scripts as the generator ships them, on the stepped clock:
// with "lamplight" as the current mod, song play starts them from the mod's
// scripts folder. The first tints the opponent amber and bobs every
// receptor by 10 px on every other beat, and back; the second hangs four
// flickering lanterns behind the characters, raises one with a chime on
// every fourth beat while a player receptor spins, and blinks a title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Conductor.h"
#include "DebugLuaText.h"
#include "LuaTestSupport.h"
#include "ModchartSprite.h"
#include "ModchartText.h"
#include "Paths.h"
#include "engine/system/FlxSound.h"
#include "platform/media/AudioTestSupport.h"
#include "platform/media/SoundMixer.h"

using platform::rt::Ref;

namespace {

class LamplightModTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    const std::filesystem::path shipped =
        std::filesystem::path(DV_CONTENT_DIR).parent_path() / "mods/lamplight/scripts/bounce.lua";
    std::filesystem::create_directories("mods/lamplight/scripts");
    std::filesystem::copy_file(shipped, "mods/lamplight/scripts/bounce.lua");
    GroovakLua::installAsLoader();
    Paths::currentModDirectory = "lamplight";
  }
  // The lantern script and what it reads, as shipped.
  void shipLanterns() {
    const std::filesystem::path mod = std::filesystem::path(DV_CONTENT_DIR).parent_path() / "mods/lamplight";
    for (const char* file : {"scripts/lanterns.lua", "images/lantern.png", "images/lantern.xml",
                             "sounds/lanternChime.ogg"}) {
      std::filesystem::create_directories((std::filesystem::path("mods/lamplight") / file).parent_path());
      std::filesystem::copy_file(mod / file, std::filesystem::path("mods/lamplight") / file);
    }
  }
  // One frame with 20 ms of sound mixed on the loopback device.
  void step(testing_media::Loopback& sound) {
    platform::media::SoundMixer::poll();
    sound.render(testing_media::kRate * testing_input::InputTestGame::kStepMs / 1000);
    game.frame();
  }
  Ref<ModchartSprite> lantern(int i) {
    return play->modchartSprites->get("lantern" + std::to_string(i)).as<ModchartSprite>();
  }
  int32_t indexOf(const flixel::FlxBasic* member) {
    for (size_t i = 0; i < play->members.size(); ++i)
      if (play->members[i].get() == member) return static_cast<int32_t>(i);
    return -1;
  }
  void expectNoScriptError() {
    for (const std::string& line : gametest::traces()) {
      EXPECT_EQ(line.find("Error on .LUA"), std::string::npos) << line;
      EXPECT_EQ(line.find(".lua: "), std::string::npos) << line;
      EXPECT_EQ(line.find("Script stopped"), std::string::npos) << line;
    }
  }
};

}  // namespace

TEST_F(LamplightModTest, TheReceptorsBobOnEveryOtherBeat) {
  startPlay(luatest::chart("lantern-steps", "[20000, 0, 0]"));
  play->cpuControlled = true;
  ASSERT_EQ(play->luaArray.size(), 1u);
  EXPECT_EQ(play->luaArray[0]->scriptName, "mods/lamplight/scripts/bounce.lua");
  EXPECT_EQ(static_cast<int32_t>(play->dad->get_color()) & 0xFFFFFF, 0xFFD8A0) << "the amber tint";

  for (int guard = 0; guard < 1000 && Conductor::songPosition < 0; ++guard) game.frame();
  ASSERT_EQ(play->strumLineNotes->members.size(), 8u);
  std::vector<double> rest;
  for (const auto& strum : play->strumLineNotes->members) rest.push_back(strum->y);
  // From the next even beat over two beats: up by 10 px, then back.
  int32_t start = std::max(play->curBeat + 1, 2);  // beat 0 is no beat hit
  while (start % 2 != 0) ++start;
  for (int guard = 0; guard < 1000 && play->curBeat < start; ++guard) game.frame();
  std::vector<double> highest(8, 0), lowest(8, 10);
  for (int guard = 0; guard < 1000 && play->curBeat < start + 2; ++guard) {
    for (size_t i = 0; i < 8; ++i) {
      double lift = rest[i] - play->strumLineNotes->members[i]->y;
      highest[i] = std::max(highest[i], lift);
      lowest[i] = std::min(lowest[i], lift);
    }
    game.frame();
  }
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(highest[i], 10, 1e-9) << "receptor " << i;
    EXPECT_NEAR(lowest[i], 0, 1e-9) << "receptor " << i << " back at rest";
  }
  for (const std::string& line : gametest::traces()) {
    EXPECT_EQ(line.find("Error on .LUA"), std::string::npos) << line;
    EXPECT_EQ(line.find("bounce.lua: "), std::string::npos) << line;
    EXPECT_EQ(line.find("Script stopped"), std::string::npos) << line;
  }
}

TEST_F(LamplightModTest, LanternsRiseWithAChimeWhileAReceptorSpins) {
  shipLanterns();
  testing_media::Loopback sound;
  startPlay(luatest::chart("lantern-steps", "[20000, 0, 0]"));
  play->cpuControlled = true;
  ASSERT_EQ(play->luaArray.size(), 2u);

  // After onCreate: four flickering lanterns in a row behind the character
  // groups, the title on the HUD, the line.
  const int32_t groups = std::min({indexOf(play->gfGroup.get()), indexOf(play->dadGroup.get()),
                                   indexOf(play->boyfriendGroup.get())});
  ASSERT_TRUE(lantern(1));
  const int32_t first = indexOf(lantern(1).get());
  for (int i = 1; i <= 4; ++i) {
    auto lamp = lantern(i);
    ASSERT_TRUE(lamp) << i;
    EXPECT_EQ(indexOf(lamp.get()), first + i - 1) << "lantern " << i;
    EXPECT_LT(indexOf(lamp.get()), groups) << "behind the characters";
    ASSERT_TRUE(lamp->animation->get_curAnim()) << i;
    EXPECT_EQ(lamp->animation->get_curAnim()->name, "flicker");
    EXPECT_TRUE(lamp->animation->get_curAnim()->looped);
    EXPECT_DOUBLE_EQ(lamp->scrollFactor->x, 0.9);
  }
  auto title = play->modchartTexts->get("lampTitle").as<ModchartText>();
  ASSERT_TRUE(title);
  EXPECT_GE(indexOf(title.get()), 0);
  EXPECT_EQ(title->get_cameras()->at(0), play->camHUD);
  EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(title->get_color())) & 0xFFFFFFu, 0xFFB040u);
  bool lineShown = false;
  for (const auto& line : play->luaDebugGroup->members)
    lineShown = lineShown || (line && line->get_text() == "Lamplight: 4 lanterns lit");
  EXPECT_TRUE(lineShown);

  // The title blinks every half second.
  const bool visible = title->get_visible();
  for (int i = 0; i < 25; ++i) step(sound);
  EXPECT_NE(title->get_visible(), visible);

  // Beat 4: the first lantern rises and the first player receptor turns.
  const double restY = lantern(1)->y;
  for (int guard = 0; guard < 2000 && play->curBeat < 4; ++guard) step(sound);
  ASSERT_EQ(play->curBeat, 4);
  ASSERT_TRUE(play->modchartTweens->find("rise1"));
  ASSERT_TRUE(play->modchartSounds->find("chime")) << "the chime is tracked";
  for (int i = 0; i < 10; ++i) step(sound);
  EXPECT_LT(lantern(1)->y, restY);
  EXPECT_GT(play->strumLineNotes->members[4]->get_angle(), 0);
  // After their completions both are back, and the chime was heard.
  for (int i = 0; i < 80; ++i) step(sound);
  EXPECT_FALSE(play->modchartTweens->find("rise1"));
  EXPECT_DOUBLE_EQ(lantern(1)->y, restY);
  EXPECT_DOUBLE_EQ(play->strumLineNotes->members[4]->get_angle(), 0);
  auto lanterns = std::find_if(play->luaArray.begin(), play->luaArray.end(), [](const Ref<SongScript>& s) {
    return s->scriptName.find("lanterns.lua") != std::string::npos;
  });
  ASSERT_NE(lanterns, play->luaArray.end());
  lua_State* L = lanterns->cast<GroovakLua>()->get_lua();
  lua_getglobal(L, "chimesHeard");
  EXPECT_GE(lua_tonumber(L, -1), 1);
  lua_pop(L, 1);
  expectNoScriptError();
}
