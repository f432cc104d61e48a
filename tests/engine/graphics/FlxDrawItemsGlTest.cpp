/*
 * Draws batches of textured quads and triangles through the GL renderer into a bitmap and checks
 * the colours that come out. The tests fill draw items with frames of a two-texel graphic, record
 * the items on a sprite, render that sprite under a root and read one pixel per 8 x 8 cell. Most
 * go through drawOn directly; the last one goes through a camera and its display sprite. The
 * static draw call counter is shared by all draw items, so the fixture zeroes it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxRect.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Rectangle.h"
#include "platform/gl/DisplayListRenderer.h"
#include "tests/engine/core/HeadlessGame.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"
#include "tests/platform/gl/GlTestWindow.h"

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::tile::FlxDrawBaseItem;
using flixel::graphics::tile::FlxDrawQuadsItem;
using flixel::graphics::tile::FlxDrawTrianglesItem;
using flixel::math::FlxMatrix;
using flixel::math::FlxRect;
using platform::display::BitmapData;
using platform::display::BlendMode;
using platform::display::Sprite;
using platform::geom::ColorTransform;
using platform::gl::DisplayListRenderer;
using platform::rt::make;
using platform::rt::Ref;

namespace {

using testsupport::hex;

// A 2 x 1 texture, red then white, and one frame per texel; quads are
// drawn 8 x 8 pixels each along a row.
class FlxDrawItemsGlTest : public gfxtest::GraphicsTest {
 protected:
  // The window comes before the renderer, because GL work needs a context. The graphic comes
  // before the frames, which are built on it.
  void SetUp() override {
    GraphicsTest::SetUp();
    testgl::window();
    renderer = make<DisplayListRenderer>();
    // The fill makes both texels opaque red; the next line turns the second one white. Colours are
    // written as alpha, red, green, blue.
    auto pixels = make<BitmapData>(2, 1, true, 0xFFFF0000);
    pixels->setPixel32(1, 0, 0xFFFFFFFF);
    graphic = FlxGraphic::fromBitmapData(pixels, false, "draw_items_gl");
    red = frameAt(0);
    white = frameAt(1);
    FlxDrawBaseItem::drawCalls = 0;
  }
  // The frames are let go before the graphic they were built on, and both before the base class
  // takes its own state down.
  void TearDown() override {
    red = white = nullptr;
    graphic = nullptr;
    FlxDrawBaseItem::drawCalls = 0;
    GraphicsTest::TearDown();
  }

  Ref<FlxFrame> frameAt(int x) {
    auto f = make<FlxFrame>(graphic.get());
    f->set_frame(FlxRect::get(x, 0, 1, 1));
    return f;
  }
  // The colour flags have to be set before quads are added, since addQuad looks at them to decide
  // which lists a quad fills.
  Ref<FlxDrawQuadsItem> item(bool colored, bool offsets = false) {
    auto i = make<FlxDrawQuadsItem>();
    i->graphics = graphic;
    i->colored = colored;
    i->hasColorOffsets = offsets;
    return i;
  }
  // The n-th 8 x 8 cell of the row.
  static FlxMatrix cell(int n) { return FlxMatrix(8, 0, 0, 8, 8.0 * n, 0); }

  // Records the items on one canvas in list order, so a later item lies over an earlier one. The
  // pointers are borrowed: the caller keeps the items alive during the call. It uses drawOn, not
  // render, so the draw call counter stays as it was. The default width holds six cells, and
  // pixels no quad touches stay fully transparent.
  Ref<BitmapData> draw(std::initializer_list<FlxDrawQuadsItem*> items, int width = 48) {
    auto canvas = make<Sprite>();
    for (auto* i : items) i->drawOn(*canvas->get_graphics(), false);
    auto root = make<Sprite>();
    root->addChild(canvas);
    return renderer->renderToBitmap(*root, width, 8, 0x00000000);
  }
  // Reads the middle of cell n, away from its edges: cell 2 is read at (20, 4).
  static uint32_t at(const Ref<BitmapData>& b, int n) { return b->getPixel32(8 * n + 4, 4); }

  Ref<DisplayListRenderer> renderer;
  Ref<FlxGraphic> graphic;
  Ref<FlxFrame> red;
  Ref<FlxFrame> white;
};

}  // namespace

TEST_F(FlxDrawItemsGlTest, EachQuadKeepsItsOwnAlpha) {
  auto batch = item(false);
  // Alpha 0.5 is 127.5 of 255, about 0x80, and 0.25 is 63.75, about 0x40. The expected colour
  // channels stay at FF, so the pixels are read back with colour not scaled by alpha.
  ColorTransform half(1, 1, 1, 0.5);
  ColorTransform quarter(1, 1, 1, 0.25);
  batch->addQuad(red.get(), cell(0));
  batch->addQuad(red.get(), cell(1), &half);
  batch->addQuad(white.get(), cell(2), &quarter);
  auto picture = draw({batch.get()});
  EXPECT_EQ(hex(at(picture, 0)), "FFFF0000");
  EXPECT_TRUE(testgl::near(at(picture, 1), 0x80FF0000)) << hex(at(picture, 1));
  EXPECT_TRUE(testgl::near(at(picture, 2), 0x40FFFFFF, 3)) << hex(at(picture, 2));
  // Nothing beyond the quads.
  EXPECT_EQ(hex(at(picture, 4)), "00000000");
}

TEST_F(FlxDrawItemsGlTest, EachQuadKeepsItsOwnColourTransform) {
  auto batch = item(true, true);
  ColorTransform onlyRed(1, 0, 0, 1);
  // The first four numbers multiply red, green, blue and alpha; the last four are added on a 0 to
  // 255 scale. On the white texel red becomes 255 * 0 = 0, green stays 255 and blue becomes 0 +
  // 255, which gives FF00FFFF.
  ColorTransform greenPlusBlue(0, 1, 0, 1, 0, 0, 255, 0);
  ColorTransform halfBlue(0, 0, 1, 0.5);
  ColorTransform hidden(1, 1, 1, 1, 255, 255, 255, -255);
  batch->addQuad(white.get(), cell(0), &onlyRed);
  batch->addQuad(white.get(), cell(1), &greenPlusBlue);
  // The batch is coloured, yet this quad must come out plain red: it must not pick up the
  // transform of the quad before it.
  batch->addQuad(red.get(), cell(2));  // no transform: as it is
  batch->addQuad(white.get(), cell(3), &halfBlue);
  batch->addQuad(white.get(), cell(4), &hidden);
  auto picture = draw({batch.get()});
  EXPECT_TRUE(testgl::near(at(picture, 0), 0xFFFF0000)) << hex(at(picture, 0));
  EXPECT_TRUE(testgl::near(at(picture, 1), 0xFF00FFFF)) << hex(at(picture, 1));
  EXPECT_TRUE(testgl::near(at(picture, 2), 0xFFFF0000)) << hex(at(picture, 2));
  EXPECT_TRUE(testgl::near(at(picture, 3), 0x800000FF)) << hex(at(picture, 3));
  // An alpha offset of -255 leaves nothing, whatever the colour offsets.
  EXPECT_EQ(hex(at(picture, 4)), "00000000");
}

TEST_F(FlxDrawItemsGlTest, BatchesSharingAShaderKeepTheirOwnValues) {
  // Both items use the graphic's one shader; the first batch's values must
  // not leak into the second.
  auto tinted = item(true);
  // If this transform leaked into the second batch, cell 1 would come out half-transparent green
  // instead of half-transparent white.
  ColorTransform onlyGreen(0, 1, 0, 1);
  tinted->addQuad(white.get(), cell(0), &onlyGreen);
  auto plain = item(false);
  ColorTransform half(1, 1, 1, 0.5);
  plain->addQuad(white.get(), cell(1), &half);
  auto picture = draw({tinted.get(), plain.get()});
  EXPECT_TRUE(testgl::near(at(picture, 0), 0xFF00FF00)) << hex(at(picture, 0));
  EXPECT_TRUE(testgl::near(at(picture, 1), 0x80FFFFFF)) << hex(at(picture, 1));
}

TEST_F(FlxDrawItemsGlTest, BlendModeOfTheBatch) {
  auto under = item(false);
  under->addQuad(red.get(), cell(0));
  auto added = item(true);
  added->blend = BlendMode::ADD;
  ColorTransform onlyGreen(0, 1, 0, 1);
  // Both quads cover cell 0. Adding green 00FF00 to red FF0000 gives yellow FFFF00, while normal
  // blending would let the opaque green hide the red.
  added->addQuad(white.get(), cell(0), &onlyGreen);
  auto picture = draw({under.get(), added.get()});
  EXPECT_TRUE(testgl::near(at(picture, 0), 0xFFFFFF00)) << hex(at(picture, 0));
}

TEST_F(FlxDrawItemsGlTest, TrianglesDrawTheirRegion) {
  auto triangles = make<FlxDrawTrianglesItem>();
  triangles->graphics = graphic;
  // White goes first although red is the first texel, so the cells come out right only if the
  // texture coordinates follow the frame's region and not the order of adding.
  triangles->addQuad(white.get(), cell(0));
  triangles->addQuad(red.get(), cell(1));
  auto canvas = make<Sprite>();
  triangles->drawOn(*canvas->get_graphics(), false);
  auto root = make<Sprite>();
  root->addChild(canvas);
  auto picture = renderer->renderToBitmap(*root, 24, 8, 0x00000000);
  EXPECT_EQ(hex(at(picture, 0)), "FFFFFFFF");
  EXPECT_EQ(hex(at(picture, 1)), "FFFF0000");
  EXPECT_EQ(hex(at(picture, 2)), "00000000");
}

TEST_F(FlxDrawItemsGlTest, RenderedThroughACamera) {
  // A 48 x 8 game shown at its own size.
  testing_core::HubSettings settings;
  // The game's size and render mode are global and are set before the camera is made.
  FlxG::renderTile = true;
  FlxG::initialWidth = FlxG::width = 48;
  FlxG::initialHeight = FlxG::height = 8;
  FlxG::initialZoom = 1;
  if (const auto& mode = FlxG::get_scaleMode()) mode->onMeasure(48, 8);
  auto camera = make<flixel::FlxCamera>(0, 0, 48, 8, 1);
  auto batch = item(true);
  ColorTransform onlyBlue(0, 0, 1, 1);
  batch->addQuad(white.get(), cell(1), &onlyBlue);
  // Unlike drawOn, render picks the target from the camera and counts one draw call.
  batch->render(camera.get());
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1);
  auto root = make<Sprite>();
  root->addChild(camera->flashSprite);
  // The picture is taken from the camera's own sprite, so the quad must keep its place in cell 1
  // after passing through the camera's display objects.
  auto picture = renderer->renderToBitmap(*root, 48, 8, 0x00000000);
  EXPECT_EQ(hex(at(picture, 0)), "00000000");
  EXPECT_TRUE(testgl::near(at(picture, 1), 0xFF0000FF)) << hex(at(picture, 1));
  // The sprite leaves the root before the camera is destroyed, so the root does not go on holding
  // a child of a destroyed camera.
  root->removeChild(camera->flashSprite);
  camera->destroy();
}
