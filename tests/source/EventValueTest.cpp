// The chart events' value readers: leading decimal numbers, decimal and
// "0x" integers (never octal), lower-cased trimmed names, and the one
// character-slot reading the preload and the switch share.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "EventValue.h"
#include "PlayState.h"

// Tables of texts and expected results are run through the readers, and a failing row prints its
// text. The number and integer readers take what they can from the front and ignore the rest, but
// differ on overflow: number gives NaN where integer stops at the 32-bit limits. The slot reading
// builds on the same rules, trying names as well as integers.
TEST(EventValueTest, ANumberIsTheLeadingDecimalOrNaN) {
  struct Case {
    const char* text;
    double value;  // NaN: no number
  };
  const double nan = std::nan("");
  // Reading stops at the first character that no longer fits: "1e" has no exponent digits and
  // gives 1, "1,5" ends at the comma, and "0x10" is the 0 before the x. Words such as "inf" are no
  // number, and "1e999" gives NaN rather than infinity.
  for (const Case& c : std::vector<Case>{{"1.5", 1.5},      {"  2", 2},        {"-0.25s", -0.25}, {".5", 0.5},
                                         {"3.", 3},         {"1e2", 100},      {"1e", 1},         {"+4", 4},
                                         {"\t7\n", 7},      {"", nan},         {"   ", nan},       {"abc", nan},
                                         {".", nan},        {"-", nan},        {"0x10", 0},       {"inf", nan},
                                         {"nan", nan},      {"1e999", nan},    {"1,5", 1},        {"x1", nan}}) {
    const double got = EventValue::number(c.text);
    // NaN equals nothing, itself included, so these rows need isnan instead of a comparison.
    if (std::isnan(c.value)) EXPECT_TRUE(std::isnan(got)) << "\"" << c.text << "\" gave " << got;
    else EXPECT_DOUBLE_EQ(got, c.value) << "\"" << c.text << "\"";
  }
}

TEST(EventValueTest, AnIntegerIsDecimalOrHexadecimalNeverOctal) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // A prefix without hexadecimal digits still gives its leading 0, a sign must touch its digits,
  // and too large values stop at the int32_t limits. The lowest one is written as a subtraction
  // because 2147483648 does not fit an int literal.
  for (const Case& c : std::vector<Case>{{"3", 3},
                                         {"010", 10},
                                         {"0x1F", 31},
                                         {"0XfF", 255},
                                         {"  0x10", 16},
                                         {"-0x10", -16},
                                         {"-12abc", -12},
                                         {"2.9", 2},
                                         {"0x", 0},
                                         {"0xg", 0},
                                         {"99999999999", 2147483647},
                                         {"-99999999999", -2147483647 - 1},
                                         {"0xFFFFFFFFFF", 2147483647},
                                         {"", std::nullopt},
                                         {"gf", std::nullopt},
                                         {"- 1", std::nullopt},
                                         {"x10", std::nullopt}})
    EXPECT_EQ(EventValue::integer(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(EventValueTest, NamesAreComparedTrimmedAndLowerCased) {
  EXPECT_EQ(EventValue::lowerTrimmed("  GirlFriend\t"), "girlfriend");
  EXPECT_EQ(EventValue::lowerTrimmed(""), "");
  // Just the ends are trimmed; the inner space stays.
  EXPECT_EQ(EventValue::lowerTrimmed("B F"), "b f");
}

TEST(EventValueTest, TheCharacterSlotReadsNamesInAnyCaseAndNumbersByTheIntegerRule) {
  struct Case {
    const char* value;
    int32_t slot;  // 0 player, 1 opponent, 2 girlfriend, -1 none
  };
  // A number outside 0 to 2 gives -1, while a text that is neither a known name nor a number falls
  // back to the player, 0. So "3" selects nobody but "someone" selects slot 0.
  for (const Case& c : std::vector<Case>{{"0", 0},     {"1", 1},      {"2", 2},       {"Dad", 1},      {"DAD", 1},
                                         {" gf ", 2},  {"BF", 0},     {"Opponent", 1}, {"0x2", 2},     {"01", 1},
                                         {"3", -1},    {"-1", -1},    {"", 0},        {"someone", 0}})
    EXPECT_EQ(PlayState::characterSlotOf(c.value), c.slot) << "\"" << c.value << "\"";
}
