// Vector drawing: the recorded command list, and Cairo's rasterisation of it
// into bitmaps, checked at known pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/GraphicsReplay.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Matrix.h"

using namespace platform::display;
using platform::geom::Matrix;
using platform::rt::make;
using platform::rt::Ref;

namespace {

::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2) {
  // Channels are compared one by one because a step of one in a high channel is huge in the whole
  // number: 0x80FF0000 and 0x7FFF0000 differ by 1 in the top byte and pass, though the integers
  // are 16777216 apart.
  for (int shift = 0; shift < 32; shift += 8) {
    int a = (actual >> shift) & 255, e = (expected >> shift) & 255;
    if (std::abs(a - e) > tolerance) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "0x%08X is not near 0x%08X", actual, expected);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

// Pixels are ARGB, so shift 24 gives alpha, 16 red, 8 green and 0 blue.
int channel(uint32_t p, int shift) { return (p >> shift) & 255; }

// Draws a shape's graphics into a transparent bitmap.
Ref<BitmapData> render(const Ref<Shape>& shape, int32_t w, int32_t h, const Matrix* m = nullptr) {
  // Starting from zero lets a test tell an untouched pixel exactly: it reads 0, with no tolerance
  // needed.
  auto b = make<BitmapData>(w, h, true, 0);
  b->draw(shape.get(), m);
  return b;
}

}  // namespace

TEST(Graphics, RecordsEveryCallAsACommand) {
  auto g = make<Graphics>();
  // Versions are only compared as greater or smaller, so the tests do not fix how much one call
  // adds.
  uint64_t v0 = g->get_version();
  g->lineStyle(2, 0xFF123456, 0.5);
  g->beginFill(0xAABBCC, 0.25);
  g->moveTo(1, 2);
  g->lineTo(3, 4);
  g->curveTo(5, 6, 7, 8);
  g->drawRect(0, 0, 10, 20);
  g->endFill();
  const auto& list = g->get_commands();
  ASSERT_EQ(list.size(), 7u);
  // get_if returns null when the command is of another kind; the ASSERT after it stops the test
  // before the pointer is used.
  auto* line = std::get_if<gfx::LineStyle>(&list[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->thickness, 2);
  EXPECT_EQ(line->color, 0x123456u) << "colours are 24-bit";
  auto* fill = std::get_if<gfx::BeginFill>(&list[1]);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->color, 0xAABBCCu);
  EXPECT_EQ(fill->alpha, 0.25);
  auto* curve = std::get_if<gfx::CurveTo>(&list[4]);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->anchorY, 8);
  EXPECT_TRUE(std::holds_alternative<gfx::EndFill>(list[6]));
  EXPECT_GT(g->get_version(), v0);

  // The rectangle spans 0 to 10 and 0 to 20, and the line and curve points all lie inside it, so
  // it alone sets the size. getBounds adds the stroke: with a thickness of 2 it reaches 1 past the
  // path, which puts x below 0.
  auto bounds = g->getRect();
  EXPECT_EQ(bounds->x, 0);
  EXPECT_EQ(bounds->width, 10);
  EXPECT_EQ(bounds->height, 20);
  EXPECT_LT(g->getBounds()->x, 0) << "strokes reach past the path";

  uint64_t v1 = g->get_version();
  g->clear();
  EXPECT_TRUE(g->get_commands().empty());
  // Clearing counts as a change and moves the version on instead of setting it back, so an emptied
  // list cannot be mistaken for an earlier state.
  EXPECT_GT(g->get_version(), v1);
  EXPECT_EQ(g->getRect()->width, 0);
}

TEST(Graphics, QuadsKeepTheShaderSnapshotOfTheirMoment) {
  int calls = 0;
  // The hook is shared by all Graphics objects. It refers to a local counter here, so the previous
  // hook must be put back before the test returns.
  auto previous = Graphics::setShaderSnapshot(
      [&](platform::rt::Object* shader, Ref<platform::rt::Object>) -> Ref<platform::rt::Object> {
        ++calls;
        return Ref<platform::rt::Object>(shader);
      });
  auto g = make<Graphics>();
  auto shader = make<platform::rt::Object>();
  g->drawQuads({0, 0, 4, 4});
  EXPECT_EQ(calls, 0) << "no shader fill, no snapshot";
  g->beginShaderFill(shader.get());
  g->drawQuads({0, 0, 4, 4}, {}, {1, 0, 0, 1, 5, 6});
  auto* quads = std::get_if<gfx::DrawQuads>(&g->get_commands().back());
  ASSERT_NE(quads, nullptr);
  EXPECT_EQ(quads->shaderState.get(), shader.get());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(g->getRect()->x, 0);
  // The transform moves the 4 wide quad from 0 to 5, so its right edge is 5 + 4 = 9. The left edge
  // stays at 0 because the first, unmoved quad is still in the list.
  EXPECT_EQ(g->getRect()->get_right(), 9) << "quad bounds follow their transforms";
  Graphics::setShaderSnapshot(previous);
}

TEST(Graphics, RedrawnQuadsReuseLastFramesBuffersAndSnapshots) {
  std::vector<platform::rt::Object*> offered;
  auto previous = Graphics::setShaderSnapshot(
      [&](platform::rt::Object*, Ref<platform::rt::Object> reuse) -> Ref<platform::rt::Object> {
        offered.push_back(reuse.get());
        // Returning the offered object accepts the reuse; in the first frame the offer is null and
        // a new object has to be made.
        return reuse ? reuse : make<platform::rt::Object>();
      });
  auto g = make<Graphics>();
  auto shader = make<platform::rt::Object>();
  auto frame = [&](double x) {
    g->clear();
    g->beginShaderFill(shader.get());
    g->drawQuads({0, 0, 4, 4}, {}, {1, 0, 0, 1, x, 0});
    // This batch holds two quads where the one before holds one, so the two batches differ in
    // buffer size as well as in place.
    g->drawQuads({0, 0, 2, 2, 2, 2, 2, 2}, {}, {1, 0, 0, 1, x, 0, 1, 0, 0, 1, x, 4});
  };
  frame(1);
  std::vector<const double*> buffers;
  std::vector<platform::rt::Object*> snapshots;
  for (const auto& c : g->get_commands())
    if (auto* q = std::get_if<gfx::DrawQuads>(&c)) {
      // The raw pointers are kept only to compare addresses after the next frame, never to read
      // through them.
      buffers.push_back(q->rects.data());
      snapshots.push_back(q->shaderState.get());
    }
  ASSERT_EQ(buffers.size(), 2u);
  frame(3);
  // Frame one offers null for both batches; frame two offers the two snapshots of frame one, in
  // batch order.
  std::vector<platform::rt::Object*> expected = {nullptr, nullptr, snapshots[0], snapshots[1]};
  EXPECT_EQ(offered, expected) << "each batch is offered the snapshot of the same batch a frame ago";
  size_t k = 0;
  for (const auto& c : g->get_commands())
    if (auto* q = std::get_if<gfx::DrawQuads>(&c)) {
      EXPECT_EQ(q->rects.data(), buffers[k]) << "batch " << k << " keeps its buffer";
      // Index 4 is the x offset of the first transform, which frame(3) sets to 3. The same buffer
      // with the old value 1 would mean stale data.
      EXPECT_EQ(q->transforms[4], 3) << "with this frame's values";
      ++k;
    }
  EXPECT_EQ(k, 2u);
  Graphics::setShaderSnapshot(previous);
}

TEST(Graphics, SolidRectangleFillsExactlyItsPixels) {
  auto s = make<Shape>();
  s->get_graphics()->beginFill(0xFF0000, 0.5);
  s->get_graphics()->drawRect(2, 1, 3, 2);
  s->get_graphics()->endFill();
  auto b = render(s, 8, 5);
  // The rectangle covers columns 2 to 4 and rows 1 to 2, so (4, 2) is its last pixel, while column
  // 5 and row 3 are the first outside. Half alpha is 127.5 of 255, and the tolerance allows either
  // rounding.
  EXPECT_TRUE(near(b->getPixel32(2, 1), 0x80FF0000));
  EXPECT_TRUE(near(b->getPixel32(4, 2), 0x80FF0000));
  EXPECT_EQ(b->getPixel32(1, 1), 0u);
  EXPECT_EQ(b->getPixel32(5, 1), 0u);
  EXPECT_EQ(b->getPixel32(2, 3), 0u);

  // Straight colour comes back after the premultiplied round trip.
  auto over = make<BitmapData>(8, 5, true, 0xFF0000FF);
  over->draw(s.get());
  // Half red over opaque blue: red is about 255 * 0.5 = 128 (0x80), blue keeps the other half, 127
  // (0x7F), and alpha stays full.
  EXPECT_TRUE(near(over->getPixel32(3, 2), 0xFF80007F));
  EXPECT_EQ(over->getPixel32(0, 0), 0xFF0000FFu);
}

TEST(Graphics, LinearGradientRunsAlongItsBox) {
  auto s = make<Shape>();
  Matrix box;
  box.createGradientBox(100, 10, 0);
  s->get_graphics()->beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, &box);
  s->get_graphics()->drawRect(0, 0, 100, 10);
  auto b = render(s, 100, 10);
  uint32_t left = b->getPixel32(0, 5), mid = b->getPixel32(50, 5), right = b->getPixel32(99, 5);
  EXPECT_GT(channel(left, 16), 245);
  EXPECT_LT(channel(left, 0), 10);
  EXPECT_GT(channel(right, 0), 245);
  // The box is 100 wide, so column 50 is halfway between the stops and both channels should be
  // near 127.
  EXPECT_NEAR(channel(mid, 16), 127, 4);
  EXPECT_NEAR(channel(mid, 0), 127, 4);
  EXPECT_EQ(channel(mid, 24), 255);

  // Turned a quarter: the colours run down instead.
  auto down = make<Shape>();
  Matrix turned;
  // The width and height given are those of the upright 10 by 100 area, although the gradient
  // itself runs along the 100.
  turned.createGradientBox(10, 100, std::numbers::pi / 2);
  down->get_graphics()->beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, &turned);
  down->get_graphics()->drawRect(0, 0, 10, 100);
  auto d = render(down, 10, 100);
  EXPECT_GT(channel(d->getPixel32(5, 0), 16), 245);
  EXPECT_GT(channel(d->getPixel32(5, 99), 0), 245);
  EXPECT_EQ(d->getPixel32(0, 50), d->getPixel32(9, 50)) << "constant across each row";
}

TEST(Graphics, GradientStopsAlphasAndColourSpaces) {
  Matrix box;
  box.createGradientBox(100, 1, 0);
  auto draw = [&](InterpolationMethod method, std::vector<double> alphas, std::vector<int32_t> ratios) {
    auto s = make<Shape>();
    s->get_graphics()->beginGradientFill(GradientType::LINEAR, {0x000000, 0xFFFFFF}, alphas, ratios, &box,
                                         SpreadMethod::PAD, method);
    s->get_graphics()->drawRect(0, 0, 100, 1);
    return render(s, 100, 1);
  };
  auto rgb = draw(InterpolationMethod::RGB, {1, 1}, {0, 255});
  auto linear = draw(InterpolationMethod::LINEAR_RGB, {1, 1}, {0, 255});
  EXPECT_NEAR(channel(rgb->getPixel32(50, 0), 8), 128, 4);
  // Half of full light is about 188 once encoded as sRGB, well above 175, while the plain RGB
  // blend gives about 128.
  EXPECT_GT(channel(linear->getPixel32(50, 0), 8), 175) << "the middle of a linear-light blend is brighter";

  auto padded = draw(InterpolationMethod::RGB, {1, 1}, {128, 255});
  // Ratio 128 of 255 puts the first stop near column 50, so column 20 lies before it and takes
  // opaque black unchanged.
  EXPECT_EQ(padded->getPixel32(20, 0), 0xFF000000u) << "before the first stop the first colour pads";

  auto fading = draw(InterpolationMethod::RGB, {0, 1}, {0, 255});
  // Alpha follows the position too: the centre of column 2 is at 2.5%, about 6 of 255, and that of
  // column 97 at 97.5%, about 249.
  EXPECT_LT(channel(fading->getPixel32(2, 0), 24), 12);
  EXPECT_GT(channel(fading->getPixel32(97, 0), 24), 243);
}

TEST(Graphics, CirclesEllipsesAndRoundRects) {
  auto s = make<Shape>();
  auto g = s->get_graphics();
  g->beginFill(0xFFFFFF);
  g->drawCircle(10, 5, 5);
  g->drawEllipse(20, 0, 10, 6);
  g->drawRoundRect(32, 0, 10, 10, 6);
  auto b = render(s, 44, 10);
  EXPECT_EQ(b->getPixel32(10, 5), 0xFFFFFFFFu);
  EXPECT_EQ(b->getPixel32(6, 5), 0xFFFFFFFFu);
  // The circle spans columns 5 to 14, but the centre of this pixel is about 6.4 from (10, 5),
  // beyond the radius of 5.
  EXPECT_EQ(b->getPixel32(5, 0), 0u) << "outside the circle's corner";
  EXPECT_EQ(b->getPixel32(25, 3), 0xFFFFFFFFu);
  EXPECT_EQ(b->getPixel32(25, 8), 0u);
  EXPECT_EQ(b->getPixel32(37, 5), 0xFFFFFFFFu);
  // The 6 is a corner diameter, so the arc has radius 3 and ends at x = 35. Only the inner tip of
  // this pixel lies within the arc, so its alpha is small but need not be zero.
  EXPECT_LT(channel(b->getPixel32(32, 0), 24), 0x20) << "a rounded corner";
  EXPECT_EQ(b->getPixel32(35, 0), 0xFFFFFFFFu) << "the edge past the corner";
}

TEST(Graphics, StrokesAndOpenPolygons) {
  auto s = make<Shape>();
  auto g = s->get_graphics();
  g->lineStyle(2, 0x00FF00);
  g->moveTo(0, 5);
  g->lineTo(20, 5);
  auto b = render(s, 20, 10);
  // A line of thickness 2 centred on y = 5 covers 4 to 6, which is exactly rows 4 and 5, with no
  // half-covered edge.
  EXPECT_EQ(b->getPixel32(10, 4), 0xFF00FF00u);
  EXPECT_EQ(b->getPixel32(10, 5), 0xFF00FF00u);
  EXPECT_EQ(b->getPixel32(10, 7), 0u);

  // A filled polygon closes itself; its unstroked closing edge stays bare.
  auto tri = make<Shape>();
  tri->get_graphics()->beginFill(0x0000FF);
  tri->get_graphics()->moveTo(5, 0);
  tri->get_graphics()->lineTo(10, 10);
  tri->get_graphics()->lineTo(0, 10);
  tri->get_graphics()->endFill();
  auto t = render(tri, 10, 10);
  EXPECT_EQ(t->getPixel32(5, 7), 0xFF0000FFu);
  EXPECT_EQ(t->getPixel32(1, 1), 0u);

  // Hairlines are one device pixel whatever the scale.
  auto hair = make<Shape>();
  hair->get_graphics()->lineStyle(0, 0xFFFFFF);
  hair->get_graphics()->moveTo(0, 2.625);  // the centre of device row 10
  hair->get_graphics()->lineTo(10, 2.625);
  // Scaled by 4, y = 2.625 becomes 10.5, the middle of row 10. If the stroke grew with the scale
  // or lay on a row border, row 10 would not be the only one covered.
  Matrix big(4, 0, 0, 4, 0, 0);
  auto h = render(hair, 40, 20, &big);
  EXPECT_EQ(channel(h->getPixel32(20, 10), 24), 255);
  EXPECT_EQ(h->getPixel32(20, 8), 0u);
  EXPECT_EQ(h->getPixel32(20, 12), 0u);
}

TEST(Graphics, EvenOddLeavesHoles) {
  auto s = make<Shape>();
  s->get_graphics()->beginFill(0xFF0000);
  s->get_graphics()->drawRect(0, 0, 10, 10);
  s->get_graphics()->drawRect(3, 3, 4, 4);
  auto b = render(s, 10, 10);
  EXPECT_EQ(b->getPixel32(1, 1), 0xFFFF0000u);
  // This point lies inside both rectangles; two crossings are even, so it stays empty.
  EXPECT_EQ(b->getPixel32(5, 5), 0u);

  auto nz = make<Shape>();
  nz->get_graphics()->beginFill(0xFF0000);
  // Both outlines list their corners in the same direction, so the winding number at (5, 5) is 2.
  // Reversing one of them would make it 0 and open the hole again.
  nz->get_graphics()->drawPath({1, 2, 2, 2, 1, 2, 2, 2},
                               {0, 0, 10, 0, 10, 10, 0, 10, 3, 3, 7, 3, 7, 7, 3, 7}, GraphicsPathWinding::NON_ZERO);
  auto n = render(nz, 10, 10);
  EXPECT_EQ(n->getPixel32(5, 5), 0xFFFF0000u) << "same-direction outlines fill under non-zero";
}

TEST(Graphics, BitmapFillsMapTrianglesAndQuads) {
  auto texture = make<BitmapData>(2, 2, true, 0);
  texture->setPixel32(0, 0, 0xFFFF0000);
  texture->setPixel32(1, 0, 0xFF00FF00);
  texture->setPixel32(0, 1, 0xFF0000FF);
  texture->setPixel32(1, 1, 0xFFFFFFFF);

  // Two triangles stretch the texture over 0..8 x 0..8.
  auto s = make<Shape>();
  s->get_graphics()->beginBitmapFill(texture.get(), nullptr, false, false);
  // The two triangles share the diagonal from (0, 0) to (8, 8), and each texel covers 4 by 4
  // pixels. Pixels (1, 1) and (6, 6) lie on that seam and must still come out fully opaque.
  s->get_graphics()->drawTriangles({0, 0, 8, 0, 8, 8, 0, 8}, {0, 1, 2, 0, 2, 3}, {0, 0, 1, 0, 1, 1, 0, 1});
  s->get_graphics()->endFill();
  auto b = render(s, 8, 8);
  EXPECT_EQ(b->getPixel32(1, 1), 0xFFFF0000u);
  EXPECT_EQ(b->getPixel32(6, 1), 0xFF00FF00u);
  EXPECT_EQ(b->getPixel32(1, 6), 0xFF0000FFu);
  EXPECT_EQ(b->getPixel32(6, 6), 0xFFFFFFFFu);

  // Quads: the texture's right column, placed at (3, 2).
  auto q = make<Shape>();
  q->get_graphics()->beginBitmapFill(texture.get());
  // The first four numbers cut a 1 by 2 piece from the texture at (1, 0); the transform only moves
  // it. Columns 2 and 4 stay empty, which shows that a quad does not repeat the texture.
  q->get_graphics()->drawQuads({1, 0, 1, 2}, {}, {1, 0, 0, 1, 3, 2});
  auto r = render(q, 6, 6);
  EXPECT_EQ(r->getPixel32(3, 2), 0xFF00FF00u);
  EXPECT_EQ(r->getPixel32(3, 3), 0xFFFFFFFFu);
  EXPECT_EQ(r->getPixel32(4, 2), 0u);
  EXPECT_EQ(r->getPixel32(2, 2), 0u);

  // A plain bitmap fill of a rectangle repeats the texture.
  auto tiled = make<Shape>();
  tiled->get_graphics()->beginBitmapFill(texture.get());
  tiled->get_graphics()->drawRect(0, 0, 4, 4);
  auto t = render(tiled, 4, 4);
  // The texture repeats every 2 pixels, so (2, 2) reads texel (0, 0) and (3, 2) reads texel (1,
  // 0).
  EXPECT_EQ(t->getPixel32(2, 2), 0xFFFF0000u);
  EXPECT_EQ(t->getPixel32(3, 2), 0xFF00FF00u);
}

TEST(Graphics, ShaderFillsAreLeftToTheGpu) {
  auto s = make<Shape>();
  auto shader = make<platform::rt::Object>();
  s->get_graphics()->beginShaderFill(shader.get());
  s->get_graphics()->drawQuads({0, 0, 4, 4});
  // The plain rectangle is skipped as well as the quads, so the rule follows the fill and not the
  // kind of drawing call.
  s->get_graphics()->drawRect(0, 0, 4, 4);
  auto b = render(s, 4, 4);
  EXPECT_EQ(b->getPixel32(1, 1), 0u);
}

TEST(Graphics, MatrixColourTransformAndClipApplyToVectors) {
  auto s = make<Shape>();
  s->get_graphics()->beginFill(0xFFFFFF);
  s->get_graphics()->drawRect(0, 0, 2, 2);
  Matrix m(2, 0, 0, 2, 4, 0);
  auto ct = make<platform::geom::ColorTransform>(1, 0, 0, 1);
  auto clip = make<platform::geom::Rectangle>(0, 0, 6, 10);
  auto b = make<BitmapData>(10, 10, true, 0);
  // Scaled by 2 and moved by 4, the square covers columns 4 to 7 and rows 0 to 3. The clip counts
  // in target pixels and ends at 6, so column 5 is the last one drawn. The colour transform keeps
  // only red and alpha.
  b->draw(s.get(), &m, ct.get(), BlendMode::NORMAL, clip.get());
  EXPECT_EQ(b->getPixel32(4, 3), 0xFFFF0000u);
  EXPECT_EQ(b->getPixel32(5, 0), 0xFFFF0000u);
  EXPECT_EQ(b->getPixel32(6, 0), 0u) << "clipped";
  EXPECT_EQ(b->getPixel32(3, 0), 0u);
}

TEST(Graphics, ReplayTurnsShapesIntoClosedOutlines) {
  auto g = make<Graphics>();
  g->beginFill(0);
  g->drawCircle(0, 0, 10);
  g->lineStyle(1);
  g->lineTo(5, 5);
  auto layers = GraphicsReplay::build(g->get_commands());
  ASSERT_EQ(layers.size(), 1u);
  ASSERT_EQ(layers[0].strokes.size(), 1u);
  auto polygons = GraphicsReplay::flatten(layers[0].fillPath, 0.1);
  // The circle is one outline; the lineTo after it starts a second, because the fill is still open
  // when the line is drawn.
  ASSERT_EQ(polygons.size(), 2u);
  for (auto& [x, y] : polygons[0]) EXPECT_NEAR(std::hypot(x, y), 10, 0.05);
  // On a radius of 10, a gap of 0.1 between chord and arc allows steps of about 0.28 radians, some
  // 22 round the circle; a much coarser outline would fail here.
  EXPECT_GT(polygons[0].size(), 16u);
}
