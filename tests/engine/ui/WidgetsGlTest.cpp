// The widgets on a real window: a bar's filled and empty pixels at two
// values, a button's three faces as the pointer hovers and presses (mouse
// events pushed into SDL's queue), and a finger that clicks a button.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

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
using platform::app::ApplicationConfig;
using platform::rt::make;
using platform::rt::Ref;

namespace widgets_gl_test {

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
    bar->updateBar();
    add(bar);
    button = make<flixel::ui::FlxButton>(100, 100);
    button->onUp->callback = platform::rt::Callable::from([this] { ++clicks; });
    add(button);
  }
  void destroy() override {
    bar = nullptr;
    button = nullptr;
    FlxState::destroy();
  }
  Ref<flixel::ui::FlxBar> bar;
  Ref<flixel::ui::FlxButton> button;
  int clicks = 0;
};

::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 6) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "0x" << (actual & 0xFFFFFF) << " is not near 0x" << expected;
  }
  return ::testing::AssertionSuccess();
}

class WidgetsGlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::rt::registerClass<WidgetsState>(); }
  void SetUp() override {
    testing_core::resetHub();
    ApplicationConfig config;
    config.window.hidden = true;
    config.window.width = 320;
    config.window.height = 180;
    app = make<Application>(config);
    stage = platform::display::Stage::createFor(*app);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    game = make<flixel::FlxGame>(320, 180, &WidgetsState::static_class(), 1.0, 50, 50, true);
    game->getTimer = [this] { return now; };
    platform::app::Lib::get_current()->addChild(game);
    frame();
  }
  void TearDown() override {
    if (FlxG::get_state()) FlxG::get_state()->destroy();
    platform::app::Lib::get_current()->removeChild(game);
    FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    stage->detach();
  }
  void frame() {
    now += 20;
    app->runFrame();
  }
  WidgetsState& state() { return static_cast<WidgetsState&>(*FlxG::get_state()); }
  uint32_t windowId() const { return stage->get_window()->get_id(); }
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
  Ref<Application> app;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
  int32_t now = 0;
};

}  // namespace widgets_gl_test

using namespace widgets_gl_test;

RT_REFLECT(widgets_gl_test::WidgetsState, "test.widgets.WidgetsState") { c.constructor<>(); }

TEST_F(WidgetsGlTest, BarShowsItsFilledAndEmptyPartsAtTwoValues) {
  ASSERT_TRUE(FlxG::renderTile);
  state().bar->set_value(25);
  frame();
  auto quarter = stage->screenshot();
  EXPECT_TRUE(near(quarter->getPixel(25, 30), FILLED));
  EXPECT_TRUE(near(quarter->getPixel(65, 30), FILLED)) << "x 20..70 is a quarter of 200";
  EXPECT_TRUE(near(quarter->getPixel(75, 30), EMPTY));
  EXPECT_TRUE(near(quarter->getPixel(215, 30), EMPTY));
  EXPECT_TRUE(near(quarter->getPixel(225, 30), BACKGROUND));

  state().bar->set_value(80);
  frame();
  auto most = stage->screenshot();
  EXPECT_TRUE(near(most->getPixel(75, 30), FILLED));
  EXPECT_TRUE(near(most->getPixel(175, 30), FILLED));
  EXPECT_TRUE(near(most->getPixel(185, 30), EMPTY));
  EXPECT_TRUE(near(most->getPixel(25, 15), BACKGROUND));
}

TEST_F(WidgetsGlTest, ButtonShowsItsThreeFaces) {
  frame();
  EXPECT_TRUE(near(stage->screenshot()->getPixel(112, 106), 0xC0C0C0)) << "normal";
  testing_sdl::pushMotion(windowId(), 140, 110);
  frame();
  frame();
  EXPECT_TRUE(near(stage->screenshot()->getPixel(112, 106), 0xD3D3D3)) << "highlight (left of the cursor)";
  testing_sdl::pushButton(windowId(), true, 140, 110);
  frame();
  frame();
  EXPECT_TRUE(near(stage->screenshot()->getPixel(112, 106), 0xA1A1A1)) << "pressed";
  testing_sdl::pushButton(windowId(), false, 140, 110);
  frame();
  EXPECT_EQ(state().clicks, 1);
}

TEST_F(WidgetsGlTest, AFingerClicksTheButton) {
  finger(SDL_FINGERDOWN, 140.f / 320, 110.f / 180);
  frame();
  EXPECT_EQ(state().button->status, flixel::ui::FlxButton::PRESSED);
  finger(SDL_FINGERUP, 140.f / 320, 110.f / 180);
  frame();
  EXPECT_EQ(state().clicks, 1);
}
