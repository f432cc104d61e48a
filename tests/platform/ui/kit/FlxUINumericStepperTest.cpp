// The stepper: the value always in range, shown with its decimals, and one
// event for each user change that changes it; none from code.
#include "platform/ui/kit/FlxUINumericStepper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/keyboard/FlxKey.h"
#include "platform/ui/kit/KitTestGame.h"

using flixel::addons::ui::FlxUINumericStepper;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
using uikit_test::KitTestGame;

namespace {

class FlxUINumericStepperTest : public ::testing::Test {
 protected:
  // The name given here appears in the expected event strings. All steppers sit at (100, 100), so
  // a test that clicks should make just one. The frame lets the parts be updated and drawn before
  // anyone clicks them.
  Ref<FlxUINumericStepper> stepper(double step, double value, double min, double max, int32_t decimals) {
    auto made = make<FlxUINumericStepper>(100, 100, step, value, min, max, decimals);
    made->name = "song_bpm";
    kit.screen->add(made);
    kit.frame();
    return made;
  }
  // The middle of a part of the stepper on screen.
  static void centre(const flixel::FlxSprite& part, double& x, double& y) {
    x = part.x + part.get_width() / 2;
    y = part.y + part.get_height() / 2;
  }
  // centre() fills both coordinates before they are read. The part's own position is used as the
  // pointer position, which holds only while the camera neither scrolls nor zooms.
  void clickOn(const flixel::FlxSprite& part) {
    double x, y;
    centre(part, x, y);
    kit.click(x, y);
  }
  KitTestGame kit;
};

TEST_F(FlxUINumericStepperTest, TypedTextIsClampedWithOneEventPerChange) {
  auto bpm = stepper(1, 1, 1, 339, 1);
  EXPECT_EQ(bpm->get_text_field()->get_text(), "1.0");
  clickOn(*bpm->get_text_field());
  ASSERT_TRUE(bpm->get_text_field()->get_hasFocus());
  // Emptied from code, so no event is logged and the value stays 1 until the first digit.
  bpm->get_text_field()->set_text("");
  kit.type("4");
  kit.type("0");
  kit.type("0");
  EXPECT_EQ(bpm->get_value(), 339);
  // The value is clamped at each keystroke: 4, then 40, then 400 becomes 339. Events carry the
  // plain number, without the decimals the field shows.
  EXPECT_EQ(kit.screen->events,
            (std::vector<std::string>{"change_numeric_stepper:song_bpm:4", "change_numeric_stepper:song_bpm:40",
                                      "change_numeric_stepper:song_bpm:339"}));
  EXPECT_EQ(kit.screen->senders.back().get(), bpm.get());
  EXPECT_EQ(bpm->get_text_field()->get_text(), "400") << "the typed text stays while typing";
  // Losing the focus is what rewrites the text; doing it while typing would change digits under
  // the user's hands.
  bpm->get_text_field()->set_hasFocus(false);
  EXPECT_EQ(bpm->get_text_field()->get_text(), "339.0") << "the clamped value once the focus goes";

  kit.screen->events.clear();
  bpm->get_text_field()->set_hasFocus(true);
  bpm->get_text_field()->set_text("");
  for (const char* ch : {"a", "b", "c"}) kit.type(ch);
  EXPECT_EQ(bpm->get_value(), 339) << "text that is no number leaves the value";
  EXPECT_TRUE(kit.screen->events.empty());
  // Leaves "ab", a user edit that still is no number, so the stepper stays silent.
  kit.press(FlxKey::BACKSPACE);
  EXPECT_TRUE(kit.screen->events.empty());
}

TEST_F(FlxUINumericStepperTest, ButtonsStepAndStopAtTheEndsSilently) {
  // One step below the maximum, so the first plus reaches it and the second has nowhere to go.
  auto bpm = stepper(1, 338, 1, 339, 1);
  clickOn(*bpm->get_button_plus());
  EXPECT_EQ(bpm->get_value(), 339);
  clickOn(*bpm->get_button_plus());
  EXPECT_EQ(bpm->get_value(), 339);
  EXPECT_EQ(kit.screen->events, (std::vector<std::string>{"change_numeric_stepper:song_bpm:339"}))
      << "a plus at the maximum changes nothing and sends nothing";
  clickOn(*bpm->get_button_minus());
  EXPECT_EQ(bpm->get_value(), 338);
  EXPECT_EQ(bpm->get_text_field()->get_text(), "338.0");
  // One event for 339 and one for 338.
  EXPECT_EQ(kit.screen->events.size(), 2u);
}

TEST_F(FlxUINumericStepperTest, ValuesFromCodeAreClampedShownAndSilent) {
  struct Case {
    double min, max;
    int32_t decimals;
    double set;
    double value;
    // Decimals shape only the text: -0.01 stays the value but is shown as "0.0", without a minus
    // sign.
    const char* shown;
  };
  // NaN compares false with everything, so a plain clamp could let it through; the minimum is
  // expected instead.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {1, 339, 1, 5, 5, "5.0"},
      {1, 339, 1, 400, 339, "339.0"},
      {0.05, 10, 1, 20, 10, "10.0"},
      {0.05, 10, 2, 0, 0.05, "0.05"},
      {1, 339, 0, nan, 1, "1"},
      {-5, 5, 1, -0.01, -0.01, "0.0"},
      {10, 2, 0, 7, 10, "10"},  // the wrong way round: the minimum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("set ") + std::to_string(c.set) + " in " + std::to_string(c.min) + ".." +
                 std::to_string(c.max));
    auto made = stepper(1, 0, c.min, c.max, c.decimals);
    made->set_value(c.set);
    EXPECT_DOUBLE_EQ(made->get_value(), c.value);
    EXPECT_EQ(made->get_text_field()->get_text(), c.shown);
    // Setting by name has to go through the same clamp as set_value.
    platform::rt::Reflection::setField(*made, "value", Value(c.set));
    EXPECT_DOUBLE_EQ(made->get_value(), c.value);
  }
  // All seven steppers are still on the screen, so this one frame checks the silence of them all.
  kit.frame();
  EXPECT_TRUE(kit.screen->events.empty());
}

TEST_F(FlxUINumericStepperTest, SmallStepsDoNotDrift) {
  auto volume = stepper(0.1, 0.05, 0.05, 10, 1);
  // The value goes 0.05, 0.15, 0.25, 0.35. The digits hidden by the one-decimal display must be
  // kept, or the later steps would start from a rounded number.
  for (int i = 0; i < 3; ++i) clickOn(*volume->get_button_plus());
  EXPECT_DOUBLE_EQ(volume->get_value(), 0.35);
  // The double nearest to 0.35 lies slightly below it, so one decimal gives 0.3 and not 0.4.
  EXPECT_EQ(volume->get_text_field()->get_text(), "0.3") << "shown with one decimal, rounded";
}

TEST_F(FlxUINumericStepperTest, ParsesPlainDecimalsOnly) {
  // The standard strtod would accept "1e5", "0x10" and "nan", so parse has to be stricter than
  // that. Blanks around a number are allowed. A lone "-", as seen halfway through typing a
  // negative number, is refused.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"12", true}, {"-0.5", true}, {" 3 ", true}, {"", false}, {"abc", false},
      {"1e5", false}, {"0x10", false}, {"nan", false}, {"1.2.3", false}, {"-", false}};
  // Only the verdict is compared, not the number in out. The quotes in the message make blanks and
  // empty text visible.
  for (const auto& [text, ok] : cases) {
    double out = 0;
    EXPECT_EQ(FlxUINumericStepper::parse(text, out), ok) << '"' << text << '"';
  }
}

}  // namespace
