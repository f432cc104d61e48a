/*
 * Checks how one frame cuts a region out of a graphic and puts it back upright, from texture edges
 * and matrices to clipping and painting. Most tests build their frame through frameOn, which sets
 * the region, the source size and then the cached matrix. Regions are in bitmap pixels, offsets
 * and source sizes in upright display pixels, and the rotated cases check the step between the
 * two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxMatrix.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFrameAngle;
using flixel::graphics::frames::FlxFrameType;
using flixel::math::FlxMatrix;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using gfxtest::GraphicsTest;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// A turned region lies on its side in the bitmap, so width and height swap for the source size: 20
// x 10 stored gives a source of 10 x 20.
Ref<FlxFrame> frameOn(FlxGraphic* g, double x, double y, double w, double h, int32_t angle = 0) {
  auto f = make<FlxFrame>(g, angle);
  f->set_frame(FlxRect::get(x, y, w, h));
  f->sourceSize->set(angle == 0 ? w : h, angle == 0 ? h : w);
  f->cacheFrameMatrix();
  return f;
}

// The assert leaves only this helper, so a null rect fails without being read and the calling test
// carries on.
void expectRect(const Ref<FlxRect>& r, double x, double y, double w, double h) {
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->x, x);
  EXPECT_DOUBLE_EQ(r->y, y);
  EXPECT_DOUBLE_EQ(r->width, w);
  EXPECT_DOUBLE_EQ(r->height, h);
}

class FlxFrameTest : public GraphicsTest {};

}  // namespace

TEST_F(FlxFrameTest, RegionGivesTextureEdges) {
  auto g = gfxtest::graphic(100, 200, "uv");
  auto f = frameOn(g.get(), 10, 20, 30, 40);
  // The rect holds left, top, right and bottom as fractions of the texture: 10 / 100, 20 / 200,
  // (10 + 30) / 100 and (20 + 40) / 200.
  expectRect(f->uv, 0.1, 0.1, 0.4, 0.3);
  // Clearing the region keeps the last texture coordinates.
  f->set_frame(nullptr);
  EXPECT_FALSE(f->frame);
  expectRect(f->uv, 0.1, 0.1, 0.4, 0.3);
}

TEST_F(FlxFrameTest, PlacementMatricesUndoTheStoredTurn) {
  auto g = gfxtest::graphic(64, 64, "turned");
  auto f = frameOn(g.get(), 0, 0, 20, 10, FlxFrameAngle::ANGLE_NEG_90);
  FlxMatrix m;
  f->fillBlitMatrix(&m);
  // This turn sends a region point (x, y) to (y, 20 - x), so the stored left edge becomes the
  // bottom of the picture.
  EXPECT_DOUBLE_EQ(m.transformX(0, 0), 0);
  EXPECT_DOUBLE_EQ(m.transformY(0, 0), 20);
  EXPECT_DOUBLE_EQ(m.transformX(20, 0), 0);
  EXPECT_DOUBLE_EQ(m.transformY(20, 0), 0);

  // The other quarter turn, moved by a region corner and an offset.
  auto g2 = make<FlxFrame>(g.get(), FlxFrameAngle::ANGLE_90);
  g2->set_frame(FlxRect::get(5, 7, 20, 10));
  g2->offset->set(1, 2);
  g2->prepareBlitMatrix(&m, true);
  // Bitmap (5, 7) is the region's corner: x -> -y + height, y -> x, then the offset.
  EXPECT_DOUBLE_EQ(m.transformX(5, 7), 11);
  EXPECT_DOUBLE_EQ(m.transformY(5, 7), 2);
  // With false the matrix takes points counted from the region's corner, so (0, 0) lands where
  // bitmap point (5, 7) did.
  g2->prepareBlitMatrix(&m, false);
  EXPECT_DOUBLE_EQ(m.transformX(0, 0), 11);
  EXPECT_DOUBLE_EQ(m.transformY(0, 0), 2);
}

TEST_F(FlxFrameTest, PrepareMatrixUsesTileMatrixOrIdentity) {
  FlxG::renderTile = true;
  auto g = gfxtest::graphic(32, 32, "tile");
  auto f = frameOn(g.get(), 4, 4, 8, 6);
  f->offset->set(2, 3);
  // The offset changed after frameOn had cached the matrix, so it is cached again before
  // prepareMatrix reads it.
  f->cacheFrameMatrix();
  FlxMatrix m;
  f->prepareMatrix(&m);
  EXPECT_DOUBLE_EQ(m.tx, 2);
  EXPECT_DOUBLE_EQ(m.ty, 3);
  // A flip about the source size (8 x 6).
  f->prepareMatrix(&m, 0, true, false);
  // The offset puts x = 0 at 2, and the flip turns that into 8 - 2 = 6.
  EXPECT_DOUBLE_EQ(m.transformX(0, 0), 6);
  EXPECT_DOUBLE_EQ(m.a, -1);

  FlxG::renderTile = false;
  FlxG::renderBlit = true;
  // Without tile rendering the angle and flips are ignored. The matrix still holds the flip from
  // the call above, so identity here also shows that it is reset.
  f->prepareMatrix(&m, FlxFrameAngle::ANGLE_90, true, true);
  EXPECT_DOUBLE_EQ(m.a, 1);
  EXPECT_DOUBLE_EQ(m.b, 0);
  EXPECT_DOUBLE_EQ(m.tx, 0);
}

TEST_F(FlxFrameTest, ClipToEdgeGivesEmptyFrameAndRestoresTheRect) {
  auto g = gfxtest::graphic(64, 64, "clip");
  auto f = frameOn(g.get(), 10, 10, 20, 20);
  f->name = "edge";
  // The frame covers 0 to 20 in its own pixels, so a rect starting at 20 shares an edge with it
  // but no area.
  auto touching = FlxRect::get(20, 0, 10, 10);
  auto clipped = f->clipTo(touching);
  EXPECT_EQ(clipped->type, FlxFrameType::EMPTY);
  expectRect(clipped->frame, 0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(clipped->offset->x, 0);
  EXPECT_DOUBLE_EQ(clipped->sourceSize->x, 20);
  EXPECT_EQ(clipped->name, std::optional<std::string>("edge"));
  expectRect(touching, 20, 0, 10, 10);

  // A real overlap keeps the visible part, in bitmap pixels.
  auto inner = FlxRect::get(5, 5, 100, 100);
  // The second argument is the frame to fill, and its type has to go back from empty to regular.
  // From 5 to the frame's end at 20 leaves 15 pixels, starting at bitmap position 10 + 5.
  auto part = f->clipTo(inner, clipped);
  EXPECT_EQ(part.get(), clipped.get());
  EXPECT_EQ(part->type, FlxFrameType::REGULAR);
  expectRect(part->frame, 15, 15, 15, 15);
  EXPECT_DOUBLE_EQ(part->offset->x, 5);

  // Clipping an empty frame: a new target has no region at all.
  auto empty = make<FlxFrame>(g.get());
  empty->type = FlxFrameType::EMPTY;
  auto fromEmpty = empty->clipTo(FlxRect::get(0, 0, 5, 5));
  EXPECT_EQ(fromEmpty->type, FlxFrameType::EMPTY);
  EXPECT_FALSE(fromEmpty->frame);
}

TEST_F(FlxFrameTest, ClippingARotatedFrameMapsBackIntoTheBitmap) {
  auto g = gfxtest::graphic(64, 64, "rotclip");
  // Stored turned: 20 x 10 in the bitmap shows as 10 wide, 20 high.
  auto f = frameOn(g.get(), 0, 0, 20, 10, FlxFrameAngle::ANGLE_NEG_90);
  // Display y is 20 - bitmap x, so rows 0 to 5 are columns 15 to 20, and the display width of 10
  // becomes the region's height.
  auto top = f->clipTo(FlxRect::get(0, 0, 10, 5));
  // The top 5 display rows are the rightmost 5 bitmap columns.
  expectRect(top->frame, 15, 0, 5, 10);
}

TEST_F(FlxFrameTest, BorderCutKeepsTheName) {
  auto g = gfxtest::graphic(64, 64, "border");
  auto f = frameOn(g.get(), 0, 0, 34, 34);
  f->name = "tile";
  auto cut = f->setBorderTo(FlxPoint::get(1, 1));
  expectRect(cut->frame, 1, 1, 32, 32);
  EXPECT_DOUBLE_EQ(cut->sourceSize->x, 32);
  EXPECT_DOUBLE_EQ(cut->sourceSize->y, 32);
  EXPECT_EQ(cut->name, std::optional<std::string>("tile"));
}

TEST_F(FlxFrameTest, SubFrameOfATrimmedFrame) {
  auto g = gfxtest::graphic(64, 64, "sub");
  auto f = frameOn(g.get(), 10, 10, 30, 40);
  f->sourceSize->set(40, 50);
  f->offset->set(3, 4);
  auto sub = f->subFrameTo(FlxRect::get(0, 0, 20, 20));
  // The region starts at (3, 4) inside its source, so a 20 x 20 piece from the source's corner
  // sees only 20 - 3 by 20 - 4 pixels of it.
  expectRect(sub->frame, 10, 10, 17, 16);
  EXPECT_DOUBLE_EQ(sub->offset->x, 3);
  EXPECT_DOUBLE_EQ(sub->offset->y, 4);
  EXPECT_DOUBLE_EQ(sub->sourceSize->x, 20);
}

TEST_F(FlxFrameTest, CopyIsIndependent) {
  auto g = gfxtest::graphic(64, 64, "copy");
  auto f = frameOn(g.get(), 1, 2, 3, 4);
  f->name = "a";
  f->flipX = true;
  f->offset->set(5, 6);
  f->cacheFrameMatrix();
  auto c = f->copyTo();
  expectRect(c->frame, 1, 2, 3, 4);
  EXPECT_NE(c->frame.get(), f->frame.get());
  EXPECT_TRUE(c->flipX);
  EXPECT_EQ(c->name, f->name);
  EXPECT_DOUBLE_EQ(c->offset->y, 6);
  EXPECT_EQ(c->blitMatrix, f->blitMatrix);
}

TEST_F(FlxFrameTest, SortsByTheNumberInTheName) {
  auto g = gfxtest::graphic(8, 8, "sort");
  std::vector<Ref<FlxFrame>> frames;
  for (const char* n : {"run10", "run2", "run", "runx", "run1"}) {
    auto f = make<FlxFrame>(g.get());
    f->name = n;
    frames.push_back(f);
  }
  // Skips three characters at the front and none at the end. Numbers are compared by value, so 10
  // comes after 2, which text order would reverse.
  FlxFrame::sort(frames, 3, 0);
  std::vector<std::string> names;
  for (auto& f : frames) names.push_back(*f->name);
  // run and runx both count as 0 and keep their order.
  EXPECT_EQ(names, (std::vector<std::string>{"run", "runx", "run1", "run2", "run10"}));

  struct Case {
    const char* name;
    int32_t prefix, postfix, number;
  };
  // The prefix and postfix lengths are cut off before reading: "idle0003.png" leaves "0003". Hex
  // counts only when it starts the rest, so a sign or space before 0x gives 0, while decimals
  // accept both and may have text after them. Cuts longer than the name, or a negative prefix,
  // also give 0.
  for (const Case& c : {Case{"idle0003.png", 4, 4, 3}, Case{"a0x1F", 1, 0, 31}, Case{"a-0x10", 1, 0, 0},
                        Case{"a 0x10", 1, 0, 0}, Case{"walk-2", 4, 0, -2},
                        Case{"ab12", 2, 10, 0}, Case{"ab12", -5, 0, 0}, Case{"x 7y", 1, 0, 7}}) {
    EXPECT_EQ(FlxFrame::numberInName(std::string(c.name), c.prefix, c.postfix), c.number) << c.name;
  }
}

TEST_F(FlxFrameTest, PaintCopiesTheRegionToItsOffset) {
  auto bmp = gfxtest::bitmap(8, 8, 0xFF000000);
  bmp->setPixel32(2, 3, 0xFFFF0000);
  auto g = FlxGraphic::fromBitmapData(bmp, false, "paint");
  auto f = frameOn(g.get(), 2, 3, 2, 2);
  f->sourceSize->set(4, 4);
  f->offset->set(1, 1);
  auto out = f->paint();
  // The output has the source size, not the 2 x 2 region's, and stays transparent outside the
  // region.
  EXPECT_EQ(out->get_width(), 4);
  EXPECT_EQ(out->getPixel32(1, 1), 0xFFFF0000u);
  EXPECT_EQ(out->getPixel32(0, 0), 0u);

  // A rotated frame is drawn upright.
  auto turned = frameOn(g.get(), 2, 3, 2, 1, FlxFrameAngle::ANGLE_NEG_90);
  auto upright = turned->paint();
  EXPECT_EQ(upright->get_width(), 1);
  EXPECT_EQ(upright->get_height(), 2);
  // The red pixel is the first of two stored side by side; upright, the left one becomes the
  // bottom one.
  EXPECT_EQ(upright->getPixel32(0, 1), 0xFFFF0000u);

  // An empty frame only prepares a transparent bitmap of its size.
  auto empty = make<FlxFrame>(g.get());
  empty->type = FlxFrameType::EMPTY;
  empty->sourceSize->set(5, 3);
  auto blank = empty->paint();
  EXPECT_EQ(blank->get_width(), 5);
  EXPECT_EQ(blank->get_height(), 3);
  EXPECT_EQ(blank->getPixel32(2, 2), 0u);
}

TEST_F(FlxFrameTest, DestroyReturnsPooledPartsAndIsRepeatable) {
  auto g = gfxtest::graphic(8, 8, "destroy");
  auto f = frameOn(g.get(), 0, 0, 4, 4);
  f->name = "x";
  // Keeps the region reachable after destroy, so that its return to the pool can be seen.
  auto region = f->frame;
  f->destroy();
  EXPECT_FALSE(f->frame);
  EXPECT_FALSE(f->sourceSize);
  EXPECT_FALSE(f->name);
  EXPECT_TRUE(region->_inPool);
  f->destroy();
}
