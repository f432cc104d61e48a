// The add-ons on a real window: a grid overlay and a fading trail rendered
// through the GL renderer and read back from the screen, and an extended
// sprite dragged by mouse events pushed into SDL's queue.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "tests/platform/app/SdlEventPush.h"

#include <cstdint>
#include <cstdlib>

#include "engine/addons/display/FlxExtendedSprite.h"
#include "engine/addons/display/FlxGridOverlay.h"
#include "engine/addons/effects/FlxTrail.h"
#include "engine/addons/plugin/FlxMouseControl.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/core/HeadlessGame.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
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

namespace addons_gl_test {

constexpr uint32_t C1 = 0xE7E6E6u;
constexpr uint32_t C2 = 0xD9D5D5u;
constexpr uint32_t RED = 0xFF0000u;

// A grid under a trail of three copies (alpha 1.0, 0.7, 0.4) of a hidden
// red square, and a draggable white box.
class AddonsState : public flixel::FlxState {
  RT_DECLARE_CLASS(AddonsState, flixel::FlxState)
 public:
  void create() override {
    using namespace flixel::addons;
    FlxG::plugins->add(make<plugin::FlxMouseControl>());
    add(display::FlxGridOverlay::create(40, 40, 320, 180));
    target = make<flixel::FlxSprite>(15, 15);
    target->makeGraphic(10, 10, flixel::util::FlxColor(0xFFFF0000u));
    target->set_visible(false);
    trail = make<effects::FlxTrail>(target, nullptr, 3, 1, 1.0, 0.3);
    add(trail);
    add(target);
    box = make<display::FlxExtendedSprite>(200, 100);
    box->makeGraphic(40, 40);
    box->enableMouseDrag();
    add(box);
  }
  void destroy() override {
    flixel::addons::plugin::FlxMouseControl::clear();
    target = nullptr;
    trail = nullptr;
    box = nullptr;
    FlxState::destroy();
  }
  Ref<flixel::FlxSprite> target;
  Ref<flixel::addons::effects::FlxTrail> trail;
  Ref<flixel::addons::display::FlxExtendedSprite> box;
};

::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 6) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "0x" << (actual & 0xFFFFFF) << " is not near 0x" << expected;
  }
  return ::testing::AssertionSuccess();
}

// Red at `alpha` over a grid colour.
uint32_t redOver(uint32_t under, double alpha) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    double v = ((RED >> shift) & 0xFF) * alpha + ((under >> shift) & 0xFF) * (1 - alpha);
    out |= static_cast<uint32_t>(v + 0.5) << shift;
  }
  return out;
}

class AddonsGlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::rt::registerClass<AddonsState>(); }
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
    game = make<flixel::FlxGame>(320, 180, &AddonsState::static_class(), 1.0, 50, 50, true);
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
  AddonsState& state() { return static_cast<AddonsState&>(*FlxG::get_state()); }
  uint32_t windowId() const { return stage->get_window()->get_id(); }
  void motion(int x, int y) {
    testing_sdl::pushMotion(windowId(), x, y);
  }
  void button(bool down, int x, int y) {
    testing_sdl::pushButton(windowId(), down, x, y);
  }

  testing_core::HubSettings settings;
  Ref<Application> app;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
  int32_t now = 0;
};

}  // namespace addons_gl_test

using namespace addons_gl_test;

RT_REFLECT(addons_gl_test::AddonsState, "test.addons.AddonsState") { c.constructor<>(); }

TEST_F(AddonsGlTest, GridColoursAndTrailAlphasOnScreen) {
  ASSERT_TRUE(FlxG::get_state());
  // One record per step, two cells apart, so every copy sits on a first-colour cell.
  for (double x : {15.0, 95.0, 175.0}) {
    state().target->set_x(x);
    frame();
  }
  auto picture = stage->screenshot();
  ASSERT_EQ(picture->get_width(), 320);
  EXPECT_TRUE(near(picture->getPixel(60, 20), C2));
  EXPECT_TRUE(near(picture->getPixel(20, 60), C2));
  EXPECT_TRUE(near(picture->getPixel(60, 60), C1));
  EXPECT_TRUE(near(picture->getPixel(300, 130), C1));
  EXPECT_TRUE(near(picture->getPixel(300, 170), C2));
  auto& copies = state().trail->get_members();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_DOUBLE_EQ(copies[0]->x, 175);
  EXPECT_TRUE(near(picture->getPixel(180, 20), redOver(C1, 1.0)));
  EXPECT_TRUE(near(picture->getPixel(100, 20), redOver(C1, 0.7)));
  EXPECT_TRUE(near(picture->getPixel(20, 20), redOver(C1, 0.4)));
}

TEST_F(AddonsGlTest, DraggingTheExtendedSpriteWithSdlMouseEvents) {
  auto& box = *state().box;
  motion(210, 110);
  frame();
  button(true, 210, 110);
  frame();  // the box sees the press
  frame();  // the plug-in takes it as click target
  EXPECT_TRUE(box.isPressed);
  EXPECT_FALSE(box.isDragged);
  motion(215, 112);
  frame();  // the first movement starts the drag
  EXPECT_TRUE(box.isDragged);
  motion(255, 142);
  frame();
  EXPECT_DOUBLE_EQ(box.x, 240);
  EXPECT_DOUBLE_EQ(box.y, 130);
  button(false, 255, 142);
  frame();
  EXPECT_FALSE(box.isDragged);
  EXPECT_FALSE(box.isPressed);
  motion(20, 20);
  frame();
  EXPECT_DOUBLE_EQ(box.x, 240) << "released: the box stays";
}
