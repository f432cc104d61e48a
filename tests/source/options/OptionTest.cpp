// The settings row on its own: the type names it accepts, the defaults it
// derives, the number steps with their rounding and bounds, and the writes
// that keep every setting in its own kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "../GameTestSupport.h"
#include "ClientPrefs.h"
#include "options/Option.h"

using options::Option;
using platform::rt::make;
using platform::rt::Value;

namespace {

// Rows find their setting by name and write to the ClientPrefs statics, so the defaults are
// restored on both sides of each test. The capture collects the traces that rejected writes leave.
class OptionTest : public ::testing::Test {
 protected:
  void SetUp() override { ClientPrefs::restoreDefaults(); }
  void TearDown() override { ClientPrefs::restoreDefaults(); }
  gametest::TraceCapture capture;
};

}  // namespace

TEST_F(OptionTest, TypeNamesNormalise) {
  struct Case {
    const char* given;
    const char* type;
  };
  // Outer spaces and letter case are ignored, short forms map to the full name, and an empty name
  // counts as a check box.
  for (const Case& c : {Case{"int", "int"}, Case{"integer", "int"}, Case{" Integer ", "int"}, Case{"fl", "float"},
                        Case{"float", "float"}, Case{"str", "string"}, Case{"STRING", "string"},
                        Case{"percent", "percent"}, Case{"bool", "bool"}, Case{"checkbox", "bool"},
                        Case{"", "bool"}}) {
    auto row = make<Option>("Row", std::string(), "lowQuality", c.given, Value(false));
    EXPECT_EQ(row->get_type(), c.type) << "\"" << c.given << "\"";
    // The constructor argument does not stay as given: the type field holds the normalised name
    // too.
    EXPECT_EQ(row->type, c.type) << "stored back";
  }
}

TEST_F(OptionTest, DefaultsFollowTheTypeWhenNoneIsGiven) {
  struct Case {
    const char* type;
    std::vector<std::string> choices;
    Value expected;
  };
  // The setting name matches nothing, so the expected defaults come from the type alone: a string
  // row takes its first choice, or an empty text without choices. "checkbox" normalises to bool,
  // yet its default stays the NO_DEFAULT marker.
  for (const Case& c : std::vector<Case>{{"bool", {}, Value(false)},
                                         {"int", {}, Value(0)},
                                         {"float", {}, Value(0)},
                                         {"percent", {}, Value(1)},
                                         {"string", {"A", "B"}, Value("A")},
                                         {"string", {}, Value("")},
                                         {"checkbox", {}, Value(Option::NO_DEFAULT)}}) {
    auto row = make<Option>("Row", std::string(), "noSuchSetting", c.type, Value(Option::NO_DEFAULT), c.choices);
    EXPECT_EQ(row->defaultValue, c.expected) << c.type;
  }
}

TEST_F(OptionTest, ANullDescriptionIsEmptyAndPercentRowsTakeTheirOwnFields) {
  // No default and no choices are passed, so the values below are what the percent type sets up by
  // itself.
  auto row = make<Option>("Alpha", std::nullopt, "healthBarAlpha", "percent");
  EXPECT_EQ(row->description, "");
  EXPECT_EQ(row->displayFormat, "%v%");
  EXPECT_DOUBLE_EQ(row->changeValue, 0.01);
  EXPECT_EQ(row->minValue, 0);
  EXPECT_EQ(row->maxValue, 1);
  EXPECT_DOUBLE_EQ(row->scrollSpeed, 0.5);
  EXPECT_EQ(row->decimals, 2);
  // The stored fraction is shown times 100: 0.85 becomes 85 in place of %v, followed by the
  // literal percent sign.
  ClientPrefs::healthBarAlpha = 0.85;
  EXPECT_EQ(row->valueText(), "85%");
}

TEST_F(OptionTest, HoldingAnIntRowStoresTheRoundedSumAndKeepsTheSum) {
  auto row = make<Option>("Framerate", std::string(), "framerate", "int", Value(60));
  row->minValue = 60;
  row->maxValue = 240;
  struct Case {
    double sum;
    int32_t stored;
  };
  // 72.5 rounds up to 73, while 59 and 300 are pulled to the bounds 60 and 240.
  for (const Case& c : {Case{72.4, 72}, Case{72.5, 73}, Case{59, 60}, Case{300, 240}}) {
    double holdValue = c.sum;
    // A step of 0 leaves the sum where it is, so just the clamping and the rounding are at work.
    // Keeping the fraction in holdValue lets a slow hold add up; a sum rounded on each frame could
    // stand still.
    row->holdStep(false, 0, holdValue);
    EXPECT_EQ(ClientPrefs::framerate, c.stored) << c.sum;
    EXPECT_DOUBLE_EQ(holdValue, std::clamp(c.sum, 60.0, 240.0)) << "the running sum stays unrounded";
  }
  double holdValue = 0;
  ClientPrefs::framerate = 72;
  // The sum of 0 is stale on purpose. The press ignores it, takes the stored 72 and steps up by
  // one; a first argument of false means upwards.
  row->pressStep(false, false, holdValue);
  EXPECT_EQ(ClientPrefs::framerate, 73);
  EXPECT_DOUBLE_EQ(holdValue, 73) << "a press restarts the sum from the stored value";
}

TEST_F(OptionTest, WritesKeepTheSettingsKind) {
  struct Case {
    const char* variable;
    Value written;
    Value stored;  // what the setting holds afterwards
    bool traced;
  };
  // The cases share the settings and run in order, so a rejected write must show what the case
  // before it left: 120.6 is stored as 121, and both true and 1e300 then leave that 121 alone.
  ClientPrefs::framerate = 90;
  const std::vector<Case> cases = {
      {"framerate", Value("x"), Value(90), true},        {"framerate", Value(120.6), Value(121), false},
      {"framerate", Value(true), Value(121), true},      {"framerate", Value(1e300), Value(121), true},
      {"downScroll", Value(1), Value(false), true},      {"downScroll", Value(true), Value(true), false},
      {"healthBarAlpha", Value(0), Value(0.0), false},   {"healthBarAlpha", Value("half"), Value(0.0), true},
      {"timeBarType", Value(3), Value("Time Left"), true}, {"timeBarType", Value("Disabled"), Value("Disabled"), false},
  };
  for (const Case& c : cases) {
    gametest::traces().clear();
    // The row is of type bool throughout, so it is the kind of the setting, not of the row, that
    // decides whether a value is taken.
    auto row = make<Option>("Row", std::string(), c.variable, "bool", Value(false));
    row->setValue(c.written);
    EXPECT_EQ(row->getValue(), c.stored) << c.variable << " <- " << c.written.toString();
    // Checked apart from equality: the whole number 0 written to healthBarAlpha has to come back
    // as a float.
    EXPECT_EQ(row->getValue().isFloat(), c.stored.isFloat()) << c.variable;
    EXPECT_EQ(gametest::traces().size(), c.traced ? 1u : 0u) << c.variable << " <- " << c.written.toString();
  }
}

TEST_F(OptionTest, ARowShowsItsDefaultKindWhenTheSettingIsOfAnother) {
  // A number row bound to a text setting edits from its default.
  auto row = make<Option>("Odd", std::string(), "timeBarType", "int", Value(5));
  // The setting holds a text, which an int row cannot step from, so the row falls back to its
  // default of 5.
  EXPECT_EQ(row->rowValue(), Value(5));
  EXPECT_EQ(row->valueText(), "5");
  double holdValue = 0;
  // The step itself works on the 5, but its result is a number and the write is refused, as in the
  // test above.
  row->pressStep(false, false, holdValue);
  EXPECT_EQ(ClientPrefs::timeBarType, "Time Left") << "a number is never written into a text setting";
}
