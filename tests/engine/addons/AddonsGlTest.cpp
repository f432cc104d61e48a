// The add-ons on a real window: a grid overlay and a fading trail rendered
// through the GL renderer and read back from the screen, and an extended
// sprite dragged by mouse events pushed into SDL's queue.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/display/PixelNear.h"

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
  return testing_pixels::pixelNear(actual, expected, tolerance);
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

class AddonsGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  static void SetUpTestSuite() { platform::rt::registerClass<AddonsState>(); }
  void SetUp() override {
    testing_core::resetHub();
    frameMs = 20;
    openWindow(320, 180);
    startGame(320, 180, &AddonsState::static_class(), 50);
    runFrame();
  }
  void TearDown() override { closeWindow(); }
  AddonsState& state() { return static_cast<AddonsState&>(*FlxG::get_state()); }
  void motion(int x, int y) { testing_sdl::pushMotion(windowId(), x, y); }
  void button(bool down, int x, int y) { testing_sdl::pushButton(windowId(), down, x, y); }

  testing_core::HubSettings settings;
};

}  // namespace addons_gl_test

using namespace addons_gl_test;

RT_REFLECT(addons_gl_test::AddonsState, "test.addons.AddonsState") { c.constructor<>(); }

TEST_F(AddonsGlTest, GridColoursAndTrailAlphasOnScreen) {
  ASSERT_TRUE(FlxG::get_state());
  // One record per step, two cells apart, so every copy sits on a first-colour cell.
  for (double x : {15.0, 95.0, 175.0}) {
    state().target->set_x(x);
    runFrame();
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
  runFrame();
  button(true, 210, 110);
  runFrame();  // the box sees the press
  runFrame();  // the plug-in takes it as click target
  EXPECT_TRUE(box.isPressed);
  EXPECT_FALSE(box.isDragged);
  motion(215, 112);
  runFrame();  // the first movement starts the drag
  EXPECT_TRUE(box.isDragged);
  motion(255, 142);
  runFrame();
  EXPECT_DOUBLE_EQ(box.x, 240);
  EXPECT_DOUBLE_EQ(box.y, 130);
  button(false, 255, 142);
  runFrame();
  EXPECT_FALSE(box.isDragged);
  EXPECT_FALSE(box.isPressed);
  motion(20, 20);
  runFrame();
  EXPECT_DOUBLE_EQ(box.x, 240) << "released: the box stays";
}
