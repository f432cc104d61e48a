#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/display/PixelNear.h"

#include "demo/DemoOverlay.h"
#include "demo/DemoState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"

using flixel::FlxG;
using platform::app::Application;
using platform::app::WindowEvent;
using platform::app::WindowEventType;
using platform::rt::make;
using platform::rt::Ref;

namespace demo_gl_test {

// The demo screen holding still, so every piece is where it starts.
class StillDemoState : public demo::DemoState {
  RT_DECLARE_CLASS(StillDemoState, demo::DemoState)
 public:
  StillDemoState() { animate = false; }
};

// Channels within a few steps of each other (smoothing and blending round).
::testing::AssertionResult demoNear(uint32_t actual, uint32_t expected, int tolerance = 6) {
  return testing_pixels::pixelNear(actual, expected, tolerance);
}

class DemoStateGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  static void SetUpTestSuite() { platform::rt::registerClass<StillDemoState>(); }
  void SetUp() override {
    openWindow();
    startGame(1280, 720, &StillDemoState::static_class(), 60);
  }
  void TearDown() override {
    // A screen without an in-transition leaves the skip flag set.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    closeWindow();
  }
  // The demo sweeps tiles over a screen it leaves; these tests look at the
  // new screen straight away.
  static void switchWithoutTransition(platform::rt::Ref<flixel::FlxState> next) {
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    FlxG::switchState(next);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      now += 17;
      WindowEvent e;
      e.type = WindowEventType::Frame;
      app->dispatch(e);
    }
  }
  Ref<platform::display::BitmapData> shot() {
    auto bitmap = stage->screenshot();
    EXPECT_EQ(bitmap->get_width(), 1280);
    return bitmap;
  }
};

}  // namespace demo_gl_test

using namespace demo_gl_test;

RT_REFLECT(demo_gl_test::StillDemoState, "test.demo.StillDemoState") { c.constructor<>(); }

TEST_F(DemoStateGlTest, ShowsEveryPieceWhereItStands) {
  frames(5);
  ASSERT_TRUE(FlxG::renderTile);
  auto picture = shot();
  // The pad's inner disc at its centre, the first group square, the blinker
  // (its first toggle is a quarter second away), a stripe, and the
  // background between two stripes.
  EXPECT_TRUE(demoNear(picture->getPixel(640, 360), 0x7A6CC8));
  EXPECT_TRUE(demoNear(picture->getPixel(225, 585), 0x40C0E0));
  EXPECT_TRUE(demoNear(picture->getPixel(1080, 160), 0xE04050));
  EXPECT_TRUE(demoNear(picture->getPixel(40, 40), 0x1C2844));
  EXPECT_TRUE(demoNear(picture->getPixel(120, 40), 0x101828));
  // Shapes drawn into one canvas: the circle, the rounded rectangle (a
  // square corner, a round one) and the triangle; then the tile block.
  const int sx = static_cast<int>(demo::DemoState::SHAPES_X), sy = static_cast<int>(demo::DemoState::SHAPES_Y);
  EXPECT_TRUE(demoNear(picture->getPixel(sx + 50, sy + 50), demo::DemoState::CIRCLE_COLOR & 0xFFFFFF));
  EXPECT_TRUE(demoNear(picture->getPixel(sx + 150, sy + 50), demo::DemoState::ROUND_RECT_COLOR & 0xFFFFFF));
  EXPECT_TRUE(demoNear(picture->getPixel(sx + 187, sy + 12), demo::DemoState::ROUND_RECT_COLOR & 0xFFFFFF));
  EXPECT_FALSE(demoNear(picture->getPixel(sx + 111, sy + 11), demo::DemoState::ROUND_RECT_COLOR & 0xFFFFFF));
  EXPECT_TRUE(demoNear(picture->getPixel(sx + 250, sy + 70), demo::DemoState::POLYGON_COLOR & 0xFFFFFF));
  EXPECT_FALSE(demoNear(picture->getPixel(sx + 215, sy + 20), demo::DemoState::POLYGON_COLOR & 0xFFFFFF));
  const int tx = static_cast<int>(demo::DemoState::TILES_X), ty = static_cast<int>(demo::DemoState::TILES_Y);
  EXPECT_TRUE(demoNear(picture->getPixel(tx + 8, ty + 8), demo::DemoState::TILE_COLOR & 0xFFFFFF));
  EXPECT_TRUE(demoNear(picture->getPixel(tx + 120, ty + 24), demo::DemoState::TILE_COLOR & 0xFFFFFF));
  // One batch per graphic in a row: stripes, pad, the five tinted squares,
  // blinker, the shapes, the tile block, and each of the three texts.
  EXPECT_EQ(flixel::graphics::tile::FlxDrawBaseItem::drawCalls, 9);
}

TEST_F(DemoStateGlTest, TheOverlayDimsAZoomedViewEdgeToEdge) {
  frames(2);
  FlxG::camera->set_zoom(2);
  frames(3);
  auto before = shot();
  FlxG::get_state()->openSubState(make<demo::DemoOverlay>());
  frames(3);
  auto after = shot();
  // 0x99 of black over whatever was there, in every corner of the view.
  auto dim = [](uint32_t rgb) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
      out |= static_cast<uint32_t>(((rgb >> shift) & 0xFF) * (255 - 0x99) / 255) << shift;
    return out;
  };
  for (auto [x, y] : {std::pair{4, 4}, {1275, 4}, {4, 715}, {1275, 715}})
    EXPECT_TRUE(demoNear(after->getPixel(x, y), dim(before->getPixel(x, y)), 3)) << x << "," << y;
  EXPECT_TRUE(demoNear(after->getPixel(640, 360), 0xE0C040));
}

namespace demo_gl_test {

// Pixels of a box near a colour, and the box's pixels as a whole.
int countNear(const platform::display::BitmapData& b, int x0, int y0, int x1, int y1, uint32_t rgb,
              int tolerance = 24) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (demoNear(b.getPixel(x, y), rgb, tolerance)) ++n;
  return n;
}

}  // namespace demo_gl_test

TEST_F(DemoStateGlTest, TextsShowGlyphsBordersAndBackground) {
  frames(5);
  auto picture = shot();
  auto* state = static_cast<demo::DemoState*>(FlxG::get_state().get());
  struct Box {
    int x0, y0, x1, y1;
  };
  auto boxOf = [](flixel::text::FlxText& t) {
    return Box{static_cast<int>(t.x), static_cast<int>(t.y), static_cast<int>(t.x + t.get_width()),
               static_cast<int>(t.y + t.get_height())};
  };

  // The title: glyph colour inside, the outline colour around it, and the
  // screen's own background just outside its box.
  Box title = boxOf(*state->title);
  const int titleArea = (title.x1 - title.x0) * (title.y1 - title.y0);
  int glyphs = countNear(*picture, title.x0, title.y0, title.x1, title.y1, demo::DemoState::TITLE_COLOR & 0xFFFFFF);
  int border = countNear(*picture, title.x0, title.y0, title.x1, title.y1, demo::DemoState::TITLE_BORDER & 0xFFFFFF);
  EXPECT_GT(glyphs, titleArea / 20);
  EXPECT_GT(border, titleArea / 20);
  auto background = [](uint32_t rgb) { return demoNear(rgb, 0x101828, 3) || demoNear(rgb, 0x1C2844, 3); };
  for (int y = title.y0; y < title.y1; y += 4) {
    EXPECT_TRUE(background(picture->getPixel(title.x0 - 3, y))) << y;
    EXPECT_TRUE(background(picture->getPixel(title.x1 + 3, y))) << y;
  }

  // The score: white glyphs in its box.
  Box score = boxOf(*state->score);
  EXPECT_GT(countNear(*picture, score.x0, score.y0, score.x1, score.y1, 0xFFFFFF, 8), 40);

  // The paragraph: white text with the marked word in its own colour, on
  // as many rows of text as the field reports.
  Box para = boxOf(*state->paragraph);
  EXPECT_EQ(para.x1 - para.x0, static_cast<int>(demo::DemoState::PARAGRAPH_WIDTH));
  EXPECT_GT(state->paragraph->textField->get_numLines(), 2);
  EXPECT_GT(countNear(*picture, para.x0, para.y0, para.x1, para.y1, 0xFFFFFF, 8), 100);
  EXPECT_GT(countNear(*picture, para.x0, para.y0, para.x1, para.y1, demo::DemoState::MARKUP_COLOR & 0xFFFFFF, 8), 20);
  EXPECT_EQ(countNear(*picture, para.x0, para.y1 + 2, para.x1, para.y1 + 40, 0xFFFFFF, 8), 0);
}

TEST_F(DemoStateGlTest, TheWalkerFollowsItsPathAndTheCirclerGoesRound) {
  frames(2);
  switchWithoutTransition(make<demo::DemoState>());
  frames(2);
  auto* state = static_cast<demo::DemoState*>(FlxG::get_state().get());
  ASSERT_TRUE(state->walker && state->circler);
  double walkerX = state->walker->x, circlerX = state->circler->x, circlerY = state->circler->y;
  frames(20);
  EXPECT_GT(state->walker->x, walkerX) << "heading right along the first side";
  EXPECT_DOUBLE_EQ(state->walker->angle, 90) << "facing its way";
  EXPECT_TRUE(state->circler->x != circlerX || state->circler->y != circlerY);
  // Still on the circle of radius 50 about (200, 360).
  EXPECT_NEAR(std::hypot(state->circler->x - 200, state->circler->y - 360), 50, 1e-6);
}

// Moving, the demo adds the engine's add-ons: the grid with its box, the
// typed line and the waving flag show on the screen.
TEST_F(DemoStateGlTest, TheAddOnsShowWhileAnimated) {
  switchWithoutTransition(make<demo::DemoState>());
  frames(8);
  auto* state = static_cast<demo::DemoState*>(FlxG::get_state().get());
  ASSERT_TRUE(state->typer);
  auto picture = shot();
  const int gx = static_cast<int>(demo::DemoState::GRID_X), gy = static_cast<int>(demo::DemoState::GRID_Y);
  EXPECT_TRUE(demoNear(picture->getPixel(gx + 4, gy + 4), 0xE7E6E6));
  EXPECT_TRUE(demoNear(picture->getPixel(gx + 20, gy + 4), 0xD9D5D5));
  EXPECT_TRUE(demoNear(picture->getPixel(gx + 24, gy + 24), 0xE04080)) << "the box to drag";
  EXPECT_FALSE(state->typer->text.empty()) << "the line has begun to type";
  EXPECT_EQ(state->waver->get_pixels()->get_width(), 120 + 2 * 8);
  EXPECT_TRUE(state->padTrail);
}
