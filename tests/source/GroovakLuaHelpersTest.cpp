// The small tables every family of script functions shares: colour texts,
// camera, blend and ease names, and integer pieces of comma lists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GroovakLua.h"
#include "LuaTestSupport.h"
#include "engine/tweens/FlxEase.h"

namespace {

// The helpers are static and need no script. Only the camera test starts song play, because the
// cameras it compares belong to it.
class GroovakLuaHelpersTest : public luatest::LuaTest {};

}  // namespace

TEST_F(GroovakLuaHelpersTest, ColourTexts) {
  struct Row {
    // An empty optional stands for a Lua nil, which is kept apart from an empty text even where
    // both give the same result.
    std::optional<std::string> text;
    uint32_t argb;
  };
  // Only a lower-case "0x" start is read as it stands; otherwise the text reads as if 0xFF came
  // before it. "0X80" therefore becomes 0xFF0 and stops at the X, and "1a2b3cZ9" stops at the Z.
  // Values beyond 32 bits give 0xFFFFFFFF.
  const std::vector<Row> rows = {
      {"FF0000", 0xFFFF0000u},     {"0xFF0000", 0x00FF0000u}, {"#FF0000", 0x000000FFu},  {"", 0x000000FFu},
      {std::nullopt, 0x000000FFu}, {"zz", 0x000000FFu},        {"80FF0000", 0xFFFFFFFFu}, {"0x", 0u},
      {"0x80FF0000", 0x80FF0000u}, {"0X80", 0xFF0u},        {"ffb040", 0xFFFFB040u},   {"0xffFFFFFFFF", 0xFFFFFFFFu},
      {"1a2b3cZ9", 0xFF1A2B3Cu},
  };
  for (const Row& row : rows)
    EXPECT_EQ(static_cast<uint32_t>(GroovakLua::colorFromText(row.text)), row.argb) << row.text.value_or("nil");
  // The same bits as a signed number, the form scripts receive: 0xFFFF0000 minus 2^32 is -65536.
  EXPECT_EQ(GroovakLua::colorFromText("FF0000"), -65536);
  EXPECT_EQ(GroovakLua::colorFromText("0x80FF0000"), -2130771968);
}

TEST_F(GroovakLuaHelpersTest, CameraNames) {
  auto play = startPlay();
  // Case is ignored and the "cam" start is optional, but blanks are not trimmed. " hud" is thus an
  // unknown name and falls back to the game camera.
  const std::vector<std::pair<std::string, platform::rt::Ref<flixel::FlxCamera>>> rows = {
      {"camHUD", play->camHUD},  {"HUD", play->camHUD},     {"camother", play->camOther}, {"OTHER", play->camOther},
      {"", play->camGame},       {"game", play->camGame},   {" hud", play->camGame},      {"camGame", play->camGame},
  };
  for (const auto& [name, camera] : rows) EXPECT_EQ(GroovakLua::cameraFromString(name), camera) << name;
}

TEST_F(GroovakLuaHelpersTest, BlendNames) {
  using platform::display::BlendMode;
  // Here surrounding white space is trimmed, vertical tabs and form feeds included, and case is
  // ignored. The match must still be whole: "multiplyy" gives NORMAL.
  const std::vector<std::pair<std::string, BlendMode>> rows = {
      {"add", BlendMode::ADD},           {"alpha", BlendMode::ALPHA},     {"darken", BlendMode::DARKEN},
      {"difference", BlendMode::DIFFERENCE}, {"erase", BlendMode::ERASE}, {"hardlight", BlendMode::HARDLIGHT},
      {"invert", BlendMode::INVERT},     {"layer", BlendMode::LAYER},     {"lighten", BlendMode::LIGHTEN},
      {" Multiply ", BlendMode::MULTIPLY}, {"\v\fOVERLAY\r", BlendMode::OVERLAY}, {"screen", BlendMode::SCREEN},
      {"shader", BlendMode::SHADER},     {"subtract", BlendMode::SUBTRACT}, {"normal", BlendMode::NORMAL},
      {"multiplyy", BlendMode::NORMAL},  {"", BlendMode::NORMAL},
  };
  for (const auto& [name, mode] : rows) EXPECT_EQ(GroovakLua::blendModeFromString(name), mode) << name;
  // Pins the numbers behind the names, so that reordering the enum fails here.
  EXPECT_EQ(static_cast<int32_t>(BlendMode::NORMAL), 10);
  EXPECT_EQ(static_cast<int32_t>(BlendMode::MULTIPLY), 9);
}

TEST_F(GroovakLuaHelpersTest, EaseNames) {
  using E = flixel::tweens::FlxEase;
  // The functions are compared by address. Outer blanks and case do not matter, but an inner blank
  // does: "quad out" is unknown and gives linear, as nil does.
  const std::vector<std::pair<std::optional<std::string>, flixel::tweens::EaseFunction>> rows = {
      {" QuadOut ", &E::quadOut},     {"\tsineinout\n", &E::sineInOut}, {"SMOOTHERSTEPOUT", &E::smootherStepOut},
      {"backIn", &E::backIn},         {"elasticInOut", &E::elasticInOut}, {"smoothstepin", &E::smoothStepIn},
      {"bounceout", &E::bounceOut},   {"expoinout", &E::expoInOut},     {"Linear", &E::linear},
      {"", &E::linear},               {std::nullopt, &E::linear},       {"bouncy", &E::linear},
      {"quad out", &E::linear},
  };
  for (const auto& [name, ease] : rows) EXPECT_EQ(GroovakLua::getFlxEaseByString(name), ease) << name.value_or("nil");
}

TEST_F(GroovakLuaHelpersTest, IntegerPieces) {
  // Reading skips leading white space, takes hexadecimal with either x and stops at the first
  // character that does not fit, so "7abc" is 7. Without a leading number the result is empty and
  // not 0.
  const std::vector<std::pair<std::string, std::optional<int32_t>>> rows = {
      {"3", 3},   {" 12", 12}, {"\t0x1F", 31}, {"0X10", 16}, {"7abc", 7}, {"-4", -4},
      {"", std::nullopt}, {" ", std::nullopt}, {"x1", std::nullopt},
  };
  for (const auto& [piece, value] : rows) EXPECT_EQ(GroovakLua::parseIntPiece(piece), value) << piece;
}
