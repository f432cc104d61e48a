/*
 * Checks how window and context attributes get their values: built-in defaults first, then a
 * configuration record, then command line options. Bad input never stops the program: the
 * attribute keeps its value and one trace line reports it. The fixture captures those lines, so
 * the tests count complaints as well as compare values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/app/WindowAttributes.h"
#include "platform/runtime/Trace.h"

using platform::app::WindowAttributes;
using platform::rt::Record;
using platform::rt::Value;

namespace {

using testsupport::captureTrace;
using testsupport::traces;

// The captured lines are shared between tests, so SetUp empties them before installing the
// capturing sink, and TearDown puts the earlier sink back.
class WindowAttributesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    traces().clear();
    oldSink = platform::rt::Trace::setSink(captureTrace);
  }
  void TearDown() override { platform::rt::Trace::setSink(oldSink); }
  platform::rt::Trace::Sink oldSink = nullptr;
};

}  // namespace

TEST_F(WindowAttributesTest, DefaultsAreTheGamesWindowAndContext) {
  WindowAttributes a;
  EXPECT_FALSE(a.allowHighDPI);
  EXPECT_FALSE(a.alwaysOnTop);
  EXPECT_FALSE(a.borderless);
  EXPECT_TRUE(a.element.isNull());
  // The frame rate, the position and the context type are optional, so "not set" stays distinct
  // from a real value such as position 0.
  EXPECT_FALSE(a.frameRate.has_value());
  EXPECT_FALSE(a.fullscreen);
  EXPECT_EQ(a.height, 720);
  EXPECT_FALSE(a.hidden);
  EXPECT_FALSE(a.maximized);
  EXPECT_FALSE(a.minimized);
  ASSERT_TRUE(a.parameters);
  EXPECT_EQ(a.parameters->size(), 0);
  EXPECT_TRUE(a.resizable);
  EXPECT_EQ(a.title, "Drumvale: Veltrum Engine");
  EXPECT_EQ(a.width, 1280);
  EXPECT_FALSE(a.x.has_value());
  EXPECT_FALSE(a.y.has_value());
  EXPECT_EQ(a.context.antialiasing, 0);
  EXPECT_EQ(a.context.background, 0);
  EXPECT_EQ(a.context.colorDepth, 32);
  EXPECT_TRUE(a.context.depth);
  EXPECT_TRUE(a.context.hardware);
  EXPECT_TRUE(a.context.stencil);
  EXPECT_FALSE(a.context.type.has_value());
  EXPECT_FALSE(a.context.vsync);
}

TEST_F(WindowAttributesTest, AConfigSetsWindowThenContextAttributesAndLeavesOtherFields) {
  WindowAttributes a;
  // One flat record serves both levels: width belongs to the window, vsync and antialiasing to its
  // context. A negative x is a valid position.
  a.applyConfig(Record::of({{"width", Value(800)},
                            {"title", Value("Other")},
                            {"vsync", Value(true)},
                            {"antialiasing", Value(4)},
                            {"x", Value(-30)},
                            {"frameRate", Value(144.0)},
                            {"assetsPrefix", Value("not a window attribute")}}));
  EXPECT_EQ(a.width, 800);
  EXPECT_EQ(a.title, "Other");
  EXPECT_TRUE(a.context.vsync);
  EXPECT_EQ(a.context.antialiasing, 4);
  EXPECT_EQ(a.x, -30);
  EXPECT_EQ(a.frameRate, 144.0);
  EXPECT_TRUE(traces().empty()) << "a field of the configuration that is no attribute is not ours to judge";
  // A null configuration changes nothing; the width from the earlier call stays.
  a.applyConfig(nullptr);
  EXPECT_EQ(a.width, 800);
}

TEST_F(WindowAttributesTest, CommandLineOptionsOverrideByName) {
  WindowAttributes a;
  // Context attributes share the window prefix. A switch may stand alone, as fullscreen does, or
  // take a value such as "false" or "1". The program name, "--verbose" and the file name are
  // passed over without a trace.
  a.applyArguments({"drumvale", "--window-width=1920", "--window-height=1080", "--window-fullscreen",
                    "--window-resizable=false", "--window-vsync=1", "--window-y=12", "--window-title=Big Screen",
                    "--window-colorDepth=16", "--verbose", "song.json"});
  EXPECT_EQ(a.width, 1920);
  EXPECT_EQ(a.height, 1080);
  EXPECT_TRUE(a.fullscreen);
  EXPECT_FALSE(a.resizable);
  EXPECT_TRUE(a.context.vsync);
  EXPECT_EQ(a.y, 12);
  EXPECT_EQ(a.title, "Big Screen");
  EXPECT_EQ(a.context.colorDepth, 16);
  EXPECT_TRUE(traces().empty());
}

// Each unusable option is ignored with one trace line; the attribute keeps its value.
TEST_F(WindowAttributesTest, UnusableOptionsAreIgnoredWithATraceLine) {
  // These cover numbers out of range, text that is no number, a fraction for a whole number, a
  // missing value and an unknown name. "--window-width" fails on its own because, unlike a switch,
  // a number needs a value.
  const char* const options[] = {
      "--window-width=0",          "--window-width=-5",        "--window-height=abc",  "--window-width=12.5",
      "--window-width",            "--window-height=99999",    "--window-fullscreen=yes",
      "--window-frameRate=0",      "--window-frameRate=nan",   "--window-colorDepth=20",
      "--window-background=red",   "--window-antialiasing=64", "--window-parameters=x", "--window-sizeOfTheMoon=3",
      "--window-x=",
  };
  for (const char* option : options) {
    SCOPED_TRACE(option);
    // Cleared for each option so that the count of one belongs to that option alone.
    traces().clear();
    WindowAttributes a;
    a.applyArguments({option});
    EXPECT_EQ(traces().size(), 1u);
    WindowAttributes defaults;
    EXPECT_EQ(a.width, defaults.width);
    EXPECT_EQ(a.height, defaults.height);
    EXPECT_EQ(a.fullscreen, defaults.fullscreen);
    EXPECT_EQ(a.frameRate, defaults.frameRate);
    EXPECT_EQ(a.context.colorDepth, defaults.context.colorDepth);
    EXPECT_EQ(a.context.background, defaults.context.background);
    EXPECT_EQ(a.context.antialiasing, defaults.context.antialiasing);
    EXPECT_EQ(a.x, defaults.x);
  }
}

TEST_F(WindowAttributesTest, ConfigValuesOfTheWrongKindAreIgnoredAndNullUnsets) {
  WindowAttributes a;
  // Set beforehand so that the null in the record has something to unset.
  a.x = 40;
  a.applyConfig(Record::of({{"width", Value("wide")}, {"hidden", Value(1)}, {"x", Value()}, {"type", Value("opengl")}}));
  EXPECT_EQ(a.width, 1280);
  EXPECT_FALSE(a.hidden);
  EXPECT_FALSE(a.x.has_value());
  EXPECT_EQ(a.context.type, "opengl");
  // The two lines come from width, given text, and hidden, given the number 1. Here a number does
  // not pass for a bool, although "1" does on the command line. The null x and the valid type are
  // accepted silently.
  EXPECT_EQ(traces().size(), 2u);
}
