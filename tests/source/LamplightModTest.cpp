// The demo mod's script as the generator ships it, on the stepped clock:
// with "lamplight" as the current mod, song play starts it from the mod's
// scripts folder; it tints the opponent amber and bobs every receptor by
// 10 px on every other beat, and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Conductor.h"
#include "LuaTestSupport.h"
#include "Paths.h"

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
