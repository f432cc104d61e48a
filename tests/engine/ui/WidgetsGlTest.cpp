// The widgets on a real window: a bar's filled and empty pixels at two
// values, a button's three faces as the pointer hovers and presses (mouse
// events pushed into SDL's queue), and a finger that clicks a button.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/display/PixelNear.h"

#include "tests/platform/app/SdlEventPush.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/core/HeadlessGame.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/ui/FlxBar.h"
#include "engine/ui/FlxButton.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"

using flixel::FlxG;
using platform::app::Application;
using platform::rt::make;
using platform::rt::Ref;

namespace widgets_gl_test {

// These are RGB without alpha, the form the screenshot pixels are compared in; the state adds
// 0xFF000000 when it builds opaque colours from them.
constexpr uint32_t EMPTY = 0x802020u;
constexpr uint32_t FILLED = 0x20C040u;
constexpr uint32_t BACKGROUND = 0x000000u;

// A 200 x 20 bar at (20, 20) and a plain button at (100, 100).
class WidgetsState : public flixel::FlxState {
  RT_DECLARE_CLASS(WidgetsState, flixel::FlxState)
 public:
  void create() override {
    FlxG::cameras->set_bgColor(0xFF000000u);
    bar = make<flixel::ui::FlxBar>(20, 20, flixel::ui::FlxBarFillDirection::LEFT_TO_RIGHT, 200, 20);
    bar->createFilledBar(flixel::util::FlxColor(0xFF000000u | EMPTY), flixel::util::FlxColor(0xFF000000u | FILLED));
    // Redrawn at once after the pictures are replaced, so the first frame already shows the new
    // colours.
    bar->updateBar();
    add(bar);
    button = make<flixel::ui::FlxButton>(100, 100);
    button->onUp->callback = platform::rt::Callable::from([this] { ++clicks; });
    add(button);
  }
  // The state's own references are dropped before the base class tears down the members, so they
  // do not keep the widgets alive past it.
  void destroy() override {
    bar = nullptr;
    button = nullptr;
    FlxState::destroy();
  }
  Ref<flixel::ui::FlxBar> bar;
  Ref<flixel::ui::FlxButton> button;
  int clicks = 0;
};

::testing::AssertionResult nearColour(uint32_t actual, uint32_t expected, int tolerance = 6) {
  // Colours read back from a real window may be slightly off, so a small tolerance replaces an
  // exact match. The three button faces are far enough apart not to be confused: 0xC0 and 0xD3
  // differ by 19.
  return testing_pixels::pixelNear(actual, expected, tolerance);
}

class WidgetsGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  // Registered once for the suite, before a SetUp hands the class to startGame.
  static void SetUpTestSuite() { platform::rt::registerClass<WidgetsState>(); }
  // Shared settings are reset first, then the window is opened, then the game starts in it. The
  // closing frame gets the state going, so tests can use state() from their first line.
  void SetUp() override {
    testing_core::resetHub();
    frameMs = 20;
    openWindow(320, 180);
    startGame(320, 180, &WidgetsState::static_class(), 50);
    runFrame();
  }
  void TearDown() override { closeWindow(); }
  // The cast is unchecked. It holds because SetUp starts the game with this very state and the
  // tests do not switch to another.
  WidgetsState& state() { return static_cast<WidgetsState&>(*FlxG::get_state()); }
  // SDL gives finger positions as fractions of the window, not pixels: 140 of 320 is 0.4375. Fixed
  // touch and finger ids make a down and a later up the same finger. SDL copies the pushed event,
  // so the local one may go out of scope.
  void finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 9;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = windowId();
    SDL_PushEvent(&e);
  }

  testing_core::HubSettings settings;
};

}  // namespace widgets_gl_test

using namespace widgets_gl_test;

RT_REFLECT(widgets_gl_test::WidgetsState, "test.widgets.WidgetsState") { c.constructor<>(); }

TEST_F(WidgetsGlTest, BarShowsItsFilledAndEmptyPartsAtTwoValues) {
  // The pixel positions below assume tile rendering, so the test stops here if the game runs in
  // the other mode.
  ASSERT_TRUE(FlxG::renderTile);
  state().bar->set_value(25);
  runFrame();
  auto quarter = stage->screenshot();
  // Row 30 is the middle of the bar, which covers y 20..40. The samples stay 5 pixels clear of
  // each edge, so a blurred border pixel cannot decide the result.
  EXPECT_TRUE(nearColour(quarter->getPixel(25, 30), FILLED));
  EXPECT_TRUE(nearColour(quarter->getPixel(65, 30), FILLED)) << "x 20..70 is a quarter of 200";
  EXPECT_TRUE(nearColour(quarter->getPixel(75, 30), EMPTY));
  EXPECT_TRUE(nearColour(quarter->getPixel(215, 30), EMPTY));
  EXPECT_TRUE(nearColour(quarter->getPixel(225, 30), BACKGROUND));

  // 80 % of 200 is 160 pixels, so the fill now ends at x 180, between the samples at 175 and 185.
  // Column 75 was empty before and has to change.
  state().bar->set_value(80);
  runFrame();
  auto most = stage->screenshot();
  EXPECT_TRUE(nearColour(most->getPixel(75, 30), FILLED));
  EXPECT_TRUE(nearColour(most->getPixel(175, 30), FILLED));
  EXPECT_TRUE(nearColour(most->getPixel(185, 30), EMPTY));
  EXPECT_TRUE(nearColour(most->getPixel(25, 15), BACKGROUND));
}

TEST_F(WidgetsGlTest, ButtonShowsItsThreeFaces) {
  runFrame();
  // The same pixel is sampled for all three faces. It lies 12 right and 6 down inside the button,
  // away from the pointer at (140, 110).
  EXPECT_TRUE(nearColour(stage->screenshot()->getPixel(112, 106), 0xC0C0C0)) << "normal";
  testing_sdl::pushMotion(windowId(), 140, 110);
  runFrame();
  runFrame();
  EXPECT_TRUE(nearColour(stage->screenshot()->getPixel(112, 106), 0xD3D3D3)) << "highlight (left of the cursor)";
  testing_sdl::pushButton(windowId(), true, 140, 110);
  runFrame();
  runFrame();
  EXPECT_TRUE(nearColour(stage->screenshot()->getPixel(112, 106), 0xA1A1A1)) << "pressed";
  testing_sdl::pushButton(windowId(), false, 140, 110);
  runFrame();
  // Counted after the release only; the hover and the press before it must not add to it.
  EXPECT_EQ(state().clicks, 1);
}

TEST_F(WidgetsGlTest, AFingerClicksTheButton) {
  // Pixel (140, 110), inside the button, turned into window fractions. The finger goes down there
  // without a mouse motion before it.
  finger(SDL_FINGERDOWN, 140.f / 320, 110.f / 180);
  runFrame();
  EXPECT_EQ(state().button->status, flixel::ui::FlxButton::PRESSED);
  finger(SDL_FINGERUP, 140.f / 320, 110.f / 180);
  runFrame();
  EXPECT_EQ(state().clicks, 1);
}
