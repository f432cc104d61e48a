// Shared routines: difficulty suffixes, trimmed lines, number runs,
// clamping, the dominant colour and opening addresses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CoolUtil.h"
#include "GameTestSupport.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Lib.h"

using platform::rt::make;

namespace {

// The difficulty list and the chosen difficulty are static and outlive a test. Restoring them in a
// destructor also covers a test that returns early or throws.
struct DifficultyGuard {
  ~DifficultyGuard() {
    CoolUtil::difficulties.clear();
    PlayState::storyDifficulty = 1;
  }
};

}  // namespace

TEST(CoolUtilTest, DifficultySuffixesCompareBeforeLowerCasing) {
  DifficultyGuard guard;
  gametest::TraceCapture capture;
  CoolUtil::difficulties = {"Easy", "Normal", "Very Hard"};
  // The name is lower-cased and its blank becomes a hyphen: "Very Hard" gives "-very-hard".
  EXPECT_EQ(CoolUtil::getDifficultyFilePath(2), "-very-hard");
  // The default name has no suffix, but only when spelled exactly "Normal". The comparison comes
  // before lower-casing, so "normal" in the next list gives "-normal".
  EXPECT_EQ(CoolUtil::getDifficultyFilePath(1), "");
  EXPECT_EQ(CoolUtil::getDifficultyFilePath(0), "-easy");
  CoolUtil::difficulties = {"easy", "normal", "hard"};
  EXPECT_EQ(CoolUtil::getDifficultyFilePath(1), "-normal");
  CoolUtil::difficulties = {"Easy", "Normal", "Hard"};
  PlayState::storyDifficulty = 2;
  // Without an argument the current story difficulty is used, here index 2.
  EXPECT_EQ(CoolUtil::getDifficultyFilePath(), "-hard");
  EXPECT_EQ(CoolUtil::difficultyString(), "HARD");
  // Nothing has been traced so far, so the single trace counted below belongs to index 7.
  EXPECT_TRUE(gametest::traces().empty());
  EXPECT_EQ(CoolUtil::getDifficultyFilePath(7), "") << "outside the list: the default chart";
  EXPECT_EQ(gametest::traces().size(), 1u);
  PlayState::storyDifficulty = -1;
  EXPECT_EQ(CoolUtil::difficultyString(), "");
}

TEST(CoolUtilTest, TextsBecomeTrimmedLines) {
  gametest::GameFolder folder;
  // The whole text is trimmed before it is split, so the final line end adds no empty line. The
  // blank line in the middle is kept.
  gametest::writeFile("assets/data/lines.txt", "a \r\n\r\n b\r\n");
  EXPECT_EQ(CoolUtil::coolTextFile("assets/data/lines.txt"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(CoolUtil::coolTextFile("assets/data/none.txt").empty());
  // This file exists, so the empty result below comes from the path being refused and not from a
  // failed lookup.
  gametest::writeFile("secret.txt", "x");
  gametest::TraceCapture capture;
  EXPECT_TRUE(CoolUtil::coolTextFile("assets/../secret.txt").empty()) << "outside the content folders";
  EXPECT_EQ(CoolUtil::listFromString("\n x \n"), std::vector<std::string>{"x"});
  EXPECT_EQ(CoolUtil::listFromString("\t\v\f one \t\n two"), (std::vector<std::string>{"one", "two"}));
  // Empty text still gives one empty line, while a file that isn't there gives no lines at all.
  EXPECT_EQ(CoolUtil::listFromString(""), std::vector<std::string>{""});
}

TEST(CoolUtilTest, NumbersAndBounds) {
  EXPECT_EQ(CoolUtil::numberArray(3), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(CoolUtil::numberArray(2, 5).empty());
  // The upper bound comes first and is left out: 15 to 29, fifteen numbers. An upper bound below
  // the lower one gives an empty list.
  EXPECT_EQ(CoolUtil::numberArray(30, 15).size(), 15u);
  EXPECT_EQ(CoolUtil::boundTo(5, 0, 1), 1);
  EXPECT_EQ(CoolUtil::boundTo(-2, 0, 1), 0);
  EXPECT_EQ(CoolUtil::boundTo(0.5, 0, 1), 0.5);
  double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN in any of the three arguments must come out as NaN. Ordered comparisons with NaN are
  // false, so a plain min and max would give results that depend on argument order.
  EXPECT_TRUE(std::isnan(CoolUtil::boundTo(nan, 0, 1)));
  EXPECT_TRUE(std::isnan(CoolUtil::boundTo(0.5, nan, 1)));
  EXPECT_TRUE(std::isnan(CoolUtil::boundTo(0.5, 0, nan)));
}

TEST(CoolUtilTest, DominantColourIgnoresOpaqueBlack) {
  // Graphics are made through the bitmap front end, so it has to exist before the first
  // makeGraphic.
  flixel::FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
  auto sprite = make<flixel::FlxSprite>();
  sprite->makeGraphic(10, 1, flixel::util::FlxColor(0xFF000000u), true);
  // Three red pixels against seven black: red wins only because opaque black is not counted.
  for (int32_t x = 0; x < 3; ++x) sprite->get_pixels()->setPixel32(x, 0, 0xFFFF0000u);
  EXPECT_EQ(static_cast<uint32_t>(CoolUtil::dominantColor(sprite.get())), 0xFFFF0000u);
  auto clear = make<flixel::FlxSprite>();
  clear->makeGraphic(4, 4, flixel::util::FlxColor(0x00000000u), true);
  // With no visible pixel to count, the result falls back to opaque black.
  EXPECT_EQ(static_cast<uint32_t>(CoolUtil::dominantColor(clear.get())), 0xFF000000u);
  auto black = make<flixel::FlxSprite>();
  black->makeGraphic(4, 4, flixel::util::FlxColor(0xFF000000u), true);
  EXPECT_EQ(static_cast<uint32_t>(CoolUtil::dominantColor(black.get())), 0xFF000000u);
  sprite->destroy();
  clear->destroy();
  black->destroy();
  flixel::FlxG::bitmap->reset();
}

// Addresses come from the credits file: any letter case of the scheme
// counts, and nothing but the two web schemes reaches the opener.
TEST(CoolUtilTest, BrowserLoadAddsAMissingScheme) {
  std::vector<std::string> opened;
  auto old = platform::app::Lib::setURLOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  gametest::TraceCapture capture;
  CoolUtil::browserLoad("https://example.org/a");
  CoolUtil::browserLoad("example.org");
  CoolUtil::browserLoad("HTTPS://example.org/b");
  // Blanks make this address refused with a trace, before any scheme could be added and the
  // address opened.
  CoolUtil::browserLoad("example.org/$(rm -rf ~)");
  platform::app::Lib::setURLOpener(old);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a", "http://example.org",
                                              "HTTPS://example.org/b"}));
  EXPECT_EQ(gametest::traces().size(), 1u) << "an address with blanks is refused, not opened";
}
