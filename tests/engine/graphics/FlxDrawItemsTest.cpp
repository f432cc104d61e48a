/*
 * Checks the data that draw items collect and the drawing commands they record, without rendering
 * a pixel. Quads and triangles are added to an item, whose public lists are compared number by
 * number; drawOn then writes commands to a Graphics, where they are inspected as variants. Quad
 * items pass their values through a shader, triangle items through a bitmap fill. The tests also
 * follow an item through reset, which empties it for reuse, and dispose, which drops more. The
 * static draw call counter belongs to all items together and moves with render, not with drawOn.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/graphics/tile/FlxDrawItemType.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/gl/ShaderParameter.h"
#include "platform/runtime/Reflection.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

// The hub, the camera, the draw items and the shaders must not bring the GL
// loader's header into every file that draws.
#ifdef EPOXY_GL_H
#error "an engine header includes the GL loader"
#endif

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::tile::FlxDrawBaseItem;
using flixel::graphics::tile::FlxDrawItemType;
using flixel::graphics::tile::FlxDrawQuadsItem;
using flixel::graphics::tile::FlxDrawTrianglesItem;
using flixel::graphics::tile::FlxGraphicsShader;
using flixel::math::FlxMatrix;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::display::BlendMode;
using platform::display::Graphics;
using platform::geom::ColorTransform;
using platform::rt::make;
using platform::rt::Ref;
namespace gfx = platform::display::gfx;

namespace {

using Numbers = std::vector<double>;

// Repeats one group of values for the four vertices of a quad: {1, 2} becomes {1, 2, 1, 2, 1, 2,
// 1, 2}.
Numbers repeat4(Numbers one) {
  Numbers all;
  for (int i = 0; i < 4; ++i) all.insert(all.end(), one.begin(), one.end());
  return all;
}

// The frame is a 32 x 16 region at (16, 8) of a 64 x 32 graphic. It starts away from the origin
// and is smaller than the graphic, so ignoring the region's position or size would change the
// expected numbers.
class FlxDrawItemsTest : public gfxtest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    graphic = gfxtest::graphic(64, 32, "items");
    frame = make<FlxFrame>(graphic.get());
    frame->set_frame(FlxRect::get(16, 8, 32, 16));
    FlxDrawBaseItem::drawCalls = 0;
  }
  // The counter is static and outlives the fixture, so it is cleared here as well as in SetUp.
  void TearDown() override {
    frame = nullptr;
    graphic = nullptr;
    FlxDrawBaseItem::drawCalls = 0;
    GraphicsTest::TearDown();
  }

  Ref<FlxGraphic> graphic;
  Ref<FlxFrame> frame;
};

}  // namespace

TEST_F(FlxDrawItemsTest, KindsAndBaseBehaviour) {
  auto quads = make<FlxDrawQuadsItem>();
  auto triangles = make<FlxDrawTrianglesItem>();
  EXPECT_EQ(quads->type, FlxDrawItemType::TILES);
  EXPECT_EQ(triangles->type, FlxDrawItemType::TRIANGLES);
  EXPECT_EQ(quads->get_numVertices(), 0);
  EXPECT_EQ(quads->get_numTriangles(), 0);
  for (BlendMode mode : {BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::NORMAL, BlendMode::SUBTRACT})
    EXPECT_EQ(FlxDrawBaseItem::blendToInt(mode), 0);
  EXPECT_EQ(FlxDrawBaseItem::blendToInt(std::nullopt), 0);

  auto base = make<FlxDrawBaseItem>();
  // The base item counts a call without looking at the camera or at its content. The quad and
  // triangle items differ: they count nothing while empty.
  base->render(nullptr);
  base->render(nullptr);
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 2);

  // Reset keeps the kind and the colour flags; dispose drops the kind.
  quads->graphics = graphic;
  quads->antialiasing = true;
  quads->colored = true;
  // This link accepts an item of another kind, while nextTyped is given one of the same kind.
  // Reset must clear both, or a reused item would still be chained to old ones.
  quads->next = triangles;
  quads->nextTyped = make<FlxDrawQuadsItem>();
  quads->reset();
  EXPECT_FALSE(quads->graphics);
  EXPECT_FALSE(quads->antialiasing);
  EXPECT_FALSE(quads->next);
  EXPECT_FALSE(quads->nextTyped);
  EXPECT_TRUE(quads->colored);
  EXPECT_EQ(quads->type, FlxDrawItemType::TILES);
  // The kind is optional: after dispose it holds no value at all, rather than some default kind.
  quads->dispose();
  EXPECT_FALSE(quads->type.has_value());
}

TEST_F(FlxDrawItemsTest, QuadsKeepRegionMatrixAndAlphaPerQuad) {
  auto item = make<FlxDrawQuadsItem>();
  item->graphics = graphic;
  FlxMatrix m(2, 0.5, -0.5, 3, 10, 20);
  item->addQuad(frame.get(), m);
  ColorTransform alphaOnly(1, 1, 1, 0.5);
  item->addQuad(frame.get(), FlxMatrix(), &alphaOnly);

  // Four numbers per quad: x, y, width and height of the region in the graphic, in pixels.
  EXPECT_EQ(item->rects, (Numbers{16, 8, 32, 16, 16, 8, 32, 16}));
  // Six numbers per quad in the order a, b, c, d, tx, ty. The second quad has the identity matrix.
  EXPECT_EQ(item->transforms, (Numbers{2, 0.5, -0.5, 3, 10, 20, 1, 0, 0, 1, 0, 0}));
  // One alpha per vertex, so four per quad. A quad without a transform gets 1.
  EXPECT_EQ(item->alphas, (Numbers{1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5}));
  // An uncoloured batch carries no colour data at all.
  EXPECT_FALSE(item->colorMultipliers.has_value());
  EXPECT_FALSE(item->colorOffsets.has_value());
  // Quads are not counted as vertices, so this stays 0 even with two quads in the batch.
  EXPECT_EQ(item->get_numVertices(), 0);

  // A frame without a region adds nothing rather than a broken quad.
  auto empty = make<FlxFrame>(graphic.get());
  item->addQuad(empty.get(), m);
  item->addQuad(nullptr, m);
  // Still two quads of four numbers. The lists must grow together or not at all, because a quad's
  // region, matrix and alphas are matched by position.
  EXPECT_EQ(item->rects.size(), 8u);
  EXPECT_EQ(item->alphas.size(), 8u);
}

TEST_F(FlxDrawItemsTest, ColoredQuadsCarryMultipliersAndOffsetsPerVertex) {
  struct Case {
    bool colored;
    bool offsets;
    bool withTransform;
    Numbers multipliers;
    Numbers colorOffsets;
  };
  // Either flag alone is enough to carry both colour lists. Without a transform a quad gets the
  // neutral values, multiplier 1 and offset 0, so that it still fills its place in the lists.
  const Case cases[] = {
      {true, false, false, {1, 1, 1, 1}, {0, 0, 0, 0}},
      {true, false, true, {0.5, 0.25, 1, 1}, {10, 20, 30, 40}},
      {false, true, true, {0.5, 0.25, 1, 1}, {10, 20, 30, 40}},
  };
  // The alpha multiplier 0.75 ends up in the alphas list, and the fourth colour multiplier is left
  // at 1. Putting 0.75 in both would apply it twice.
  ColorTransform tint(0.5, 0.25, 1, 0.75, 10, 20, 30, 40);
  for (const auto& c : cases) {
    auto item = make<FlxDrawQuadsItem>();
    item->colored = c.colored;
    item->hasColorOffsets = c.offsets;
    item->addQuad(frame.get(), FlxMatrix(), c.withTransform ? &tint : nullptr);
    // An assertion, not an expectation, because the next lines dereference both optionals.
    ASSERT_TRUE(item->colorMultipliers && item->colorOffsets);
    EXPECT_EQ(*item->colorMultipliers, repeat4(c.multipliers)) << c.withTransform;
    EXPECT_EQ(*item->colorOffsets, repeat4(c.colorOffsets)) << c.withTransform;
    EXPECT_EQ(item->alphas, repeat4({c.withTransform ? 0.75 : 1.0}));

    // Reset empties the colour lists but keeps them; dispose drops them.
    item->reset();
    EXPECT_TRUE(item->rects.empty() && item->transforms.empty() && item->alphas.empty());
    ASSERT_TRUE(item->colorMultipliers && item->colorOffsets);
    EXPECT_TRUE(item->colorMultipliers->empty() && item->colorOffsets->empty());
    item->dispose();
    EXPECT_FALSE(item->colorMultipliers || item->colorOffsets);
  }
}

TEST_F(FlxDrawItemsTest, SetParameterValueMakesOneBoolean) {
  auto shader = make<FlxGraphicsShader>();
  auto p = shader->get_hasColorTransform();
  p->value = {1, 0, 1};
  // The whole list is replaced by a single number: {1, 0, 1} becomes {0}, not {0, 0, 1}.
  FlxDrawQuadsItem::setParameterValue(p.get(), false);
  EXPECT_EQ(p->value, Numbers{0});
  FlxDrawQuadsItem::setParameterValue(shader->get_hasTransform().get(), true);
  EXPECT_EQ(shader->get_hasTransform()->value, Numbers{1});
  // A shader without the uniform: nothing to set, nothing thrown.
  FlxDrawQuadsItem::setParameterValue(nullptr, true);
}

TEST_F(FlxDrawItemsTest, QuadBatchDrawsThroughTheShaderInOneCall) {
  struct Case {
    bool colored;
    bool smoothing;
    std::optional<BlendMode> blend;
    bool ownShader;
  };
  const Case cases[] = {
      {false, false, std::nullopt, false},
      {true, true, BlendMode::ADD, false},
      {false, true, BlendMode::MULTIPLY, true},
  };
  for (const auto& c : cases) {
    auto item = make<FlxDrawQuadsItem>();
    item->graphics = graphic;
    item->colored = c.colored;
    item->blend = c.blend;
    // An item's own shader takes the place of the graphic's. The other two cases leave it unset
    // and fall back to the graphic's shader.
    if (c.ownShader) item->shader = make<FlxGraphicsShader>();
    ColorTransform tint(0.5, 1, 1, 0.25);
    item->addQuad(frame.get(), FlxMatrix(1, 0, 0, 1, 5, 6), &tint);
    // The second quad has no transform, so one batch mixes alpha 0.25 with alpha 1 and still has
    // to go out as one DrawQuads command.
    item->addQuad(frame.get(), FlxMatrix(1, 0, 0, 1, 50, 6));

    Graphics target;
    item->drawOn(target, c.smoothing);
    FlxGraphicsShader* used = c.ownShader ? item->shader.get() : graphic->shader.get();
    ASSERT_TRUE(used);
    EXPECT_EQ(used->get_bitmap()->input, graphic->bitmap);
    // The filter follows the smoothing argument given to drawOn.
    EXPECT_EQ(used->get_bitmap()->filter,
              c.smoothing ? platform::gl::TextureFilter::LINEAR : platform::gl::TextureFilter::NEAREST);
    EXPECT_EQ(used->get_alpha()->value, item->alphas);
    EXPECT_EQ(used->get_hasTransform()->value, Numbers{1});
    // The first case also has a tinted quad, but its batch is not coloured, so the shader is told
    // to skip colour transforms and only the tint's alpha counts.
    EXPECT_EQ(used->get_hasColorTransform()->value, Numbers{c.colored ? 1.0 : 0.0});
    if (c.colored) {
      EXPECT_EQ(used->get_colorMultiplier()->value, *item->colorMultipliers);
    }

    const auto& commands = target.get_commands();
    // The order matters: the blend mode and the fill have to be in place before the quads that use
    // them.
    ASSERT_EQ(commands.size(), 3u);
    auto* blend = std::get_if<gfx::OverrideBlendMode>(&commands[0]);
    ASSERT_TRUE(blend);
    // A batch without a blend mode records NORMAL explicitly, so it does not take over the mode of
    // a batch drawn earlier on the same target.
    EXPECT_EQ(blend->blendMode, c.blend.value_or(BlendMode::NORMAL));
    auto* fill = std::get_if<gfx::BeginShaderFill>(&commands[1]);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->shader.get(), used);
    EXPECT_FALSE(fill->matrix.has_value());
    auto* quads = std::get_if<gfx::DrawQuads>(&commands[2]);
    ASSERT_TRUE(quads);
    EXPECT_EQ(quads->rects, item->rects);
    // With no indices the regions are used in order, the first rect with the first transform and
    // so on.
    EXPECT_TRUE(quads->indices.empty());
    EXPECT_EQ(quads->transforms, item->transforms);
  }
  // Drawing is not a draw call by itself; render counts.
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 0);
}

TEST_F(FlxDrawItemsTest, EmptyQuadBatchDrawsNothing) {
  auto item = make<FlxDrawQuadsItem>();
  item->graphics = graphic;
  Graphics target;
  item->drawOn(target, false);
  // For an empty batch the null camera does no harm, and the call is not counted.
  item->render(nullptr);
  EXPECT_TRUE(target.get_commands().empty());
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 0);
}

// The rectangle grows just enough to include the point, and the opposite edge stays put. For (2,
// 40), x moves from 10 to 2 and the width becomes 8, which keeps the right edge at 10; the height
// becomes 40 - 10 = 30.
TEST_F(FlxDrawItemsTest, InflateBoundsTakesInPoints) {
  struct Case {
    double x, y;
    double bx, by, bw, bh;
  };
  // Starting from (10, 10, 0, 0) each time.
  const Case cases[] = {
      {5, 10, 5, 10, 5, 0},    // left
      {10, 4, 10, 4, 0, 6},    // above
      {20, 30, 10, 10, 10, 20},  // right and below
      {10, 10, 10, 10, 0, 0},  // on it
      {2, 40, 2, 10, 8, 30},   // left and below
  };
  for (const auto& c : cases) {
    auto r = make<FlxRect>(10, 10, 0, 0);
    // The same rectangle is changed in place and returned, not a copy.
    EXPECT_EQ(FlxDrawTrianglesItem::inflateBounds(r.get(), c.x, c.y), r.get());
    EXPECT_EQ(r->x, c.bx) << c.x << "," << c.y;
    EXPECT_EQ(r->y, c.by) << c.x << "," << c.y;
    EXPECT_EQ(r->width, c.bw) << c.x << "," << c.y;
    EXPECT_EQ(r->height, c.bh) << c.x << "," << c.y;
  }
}

TEST_F(FlxDrawItemsTest, TrianglesAreMovedIndexedAndCulledAgainstTheView) {
  auto item = make<FlxDrawTrianglesItem>();
  item->graphics = graphic;
  item->colored = true;
  auto view = make<FlxRect>(0, 0, 100, 100);
  // This position is added to the vertices: (10, 0) is stored as (20, 20).
  auto at = make<FlxPoint>(10, 20);
  std::vector<int32_t> colors{1, 2, 3};
  item->addTriangles({0, 0, 10, 0, 0, 10}, {0, 1, 2}, {0, 0, 1, 0, 0, 1}, &colors, at.get(), view.get());
  item->addTriangles({0, 0, 10, 0, 10, 10}, {2, 1, 0}, {0, 0, 1, 0, 1, 1}, &colors, at.get(), view.get());

  EXPECT_EQ(item->vertices, (Numbers{10, 20, 20, 20, 10, 30, 10, 20, 20, 20, 20, 30}));
  // Incoming indices count from 0 within their own call. The first call stored three vertices, so
  // the second call's {2, 1, 0} is shifted by 3 to {5, 4, 3}.
  EXPECT_EQ(item->indices, (std::vector<int32_t>{0, 1, 2, 5, 4, 3}));
  EXPECT_EQ(item->uvtData.size(), 12u);
  EXPECT_EQ(item->colors, (std::vector<int32_t>{1, 2, 3, 1, 2, 3}));
  EXPECT_EQ(item->get_numVertices(), 6);
  EXPECT_EQ(item->get_numTriangles(), 2);
  // This position counts single numbers, two per vertex, so 6 vertices give 12. The other two
  // positions count one entry per index and per colour.
  EXPECT_EQ(item->verticesPosition, 12);
  EXPECT_EQ(item->indicesPosition, 6);
  EXPECT_EQ(item->colorsPosition, 6);

  // Wholly outside the view: nothing kept.
  auto far = make<FlxPoint>(500, 500);
  // The moved triangle spans 500 to 510 on both axes, beyond the view's 100. Its colours must be
  // dropped too, or the colours of later vertices would no longer line up.
  item->addTriangles({0, 0, 10, 0, 0, 10}, {0, 1, 2}, {0, 0, 1, 0, 0, 1}, &colors, far.get(), view.get());
  EXPECT_EQ(item->get_numVertices(), 6);
  EXPECT_EQ(item->get_numTriangles(), 2);
  EXPECT_EQ(item->colors.size(), 6u);
  EXPECT_EQ(item->verticesPosition, 12);

  // Too few colours: the rest are white, not read past the list.
  std::vector<int32_t> one{7};
  item->addTriangles({0, 0, 10, 0, 0, 10}, {0, 1, 2}, {0, 0, 1, 0, 0, 1}, &one, at.get(), view.get());
  // As a signed 32-bit number -1 has all bits set, which is opaque white, FFFFFFFF.
  EXPECT_EQ(item->colors, (std::vector<int32_t>{1, 2, 3, 1, 2, 3, 7, -1, -1}));

  item->reset();
  EXPECT_TRUE(item->vertices.empty() && item->indices.empty() && item->uvtData.empty() && item->colors.empty());
  // The positions have to go back to zero together with the lists they describe, as new indices
  // are shifted by the vertices already held.
  EXPECT_EQ(item->verticesPosition + item->indicesPosition + item->colorsPosition, 0);
}

TEST_F(FlxDrawItemsTest, TrianglesDefaultToTheGameAreaAndReturnWeakArguments) {
  // The game size is global, so the old values are kept and put back at the end.
  int32_t oldW = FlxG::width, oldH = FlxG::height;
  FlxG::width = 200;
  FlxG::height = 100;
  auto item = make<FlxDrawTrianglesItem>();
  item->addTriangles({150, 50, 160, 50, 150, 60}, {0, 1, 2}, {0, 0, 1, 0, 0, 1});
  EXPECT_EQ(item->get_numTriangles(), 1);
  // With no view given, the game area of 200 x 100 is used for culling. This triangle starts at x
  // = 250 and is dropped, while the one at 150 was kept.
  item->addTriangles({250, 50, 260, 50, 250, 60}, {0, 1, 2}, {0, 0, 1, 0, 0, 1});
  EXPECT_EQ(item->get_numTriangles(), 1);

  // Weak objects are temporaries that the called method gives back after use. The cleared flag is
  // the sign of that, and the references held here keep both objects readable afterwards.
  auto position = FlxPoint::weak(0, 0);
  auto bounds = FlxRect::weak(0, 0, 200, 100);
  item->addTriangles({1, 1, 2, 1, 1, 2}, {0, 1, 2}, {0, 0, 1, 0, 0, 1}, nullptr, position.get(), bounds.get());
  EXPECT_EQ(item->get_numTriangles(), 2);
  EXPECT_FALSE(position->_weak);
  EXPECT_FALSE(bounds->_weak);
  FlxG::width = oldW;
  FlxG::height = oldH;
}

TEST_F(FlxDrawItemsTest, TriangleQuadIsTwoTrianglesOfTheFrame) {
  auto item = make<FlxDrawTrianglesItem>();
  item->colored = true;
  item->addQuad(frame.get(), FlxMatrix(1, 0, 0, 1, 100, 50));
  ColorTransform tint(0.5, 0, 2, 0.25);
  // A quarter turn: x' = -y and y' = x, so the corner (32, 16) lands on (-16, 32).
  item->addQuad(frame.get(), FlxMatrix(0, 1, -1, 0, 0, 0), &tint);

  // 32 x 16 frame: translated, then turned a quarter.
  EXPECT_EQ(item->vertices,
            (Numbers{100, 50, 132, 50, 132, 66, 100, 66, 0, 0, 0, 32, -16, 32, -16, 0}));
  // uv of (16, 8, 32, 16) in 64 x 32.
  EXPECT_EQ(item->uvtData, (Numbers{0.25, 0.25, 0.75, 0.25, 0.75, 0.75, 0.25, 0.75, 0.25, 0.25, 0.75, 0.25, 0.75,
                                    0.75, 0.25, 0.75}));
  // The corners run top left, top right, bottom right, bottom left. The two triangles share the
  // diagonal between corners 0 and 2, and the second quad repeats the pattern shifted by 4.
  EXPECT_EQ(item->indices, (std::vector<int32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
  int32_t white = static_cast<int32_t>(0xFFFFFFFFu);
  // The tint packed as alpha, red, green, blue: 0.25 gives 0x40, 0.5 gives 0x80, 0 gives 0x00, and
  // 2 is clamped to 0xFF.
  int32_t tinted = static_cast<int32_t>(0x408000FFu);
  EXPECT_EQ(item->colors, (std::vector<int32_t>{white, white, white, white, tinted, tinted, tinted, tinted}));
  EXPECT_EQ(item->get_numTriangles(), 4);
  // Two quads of four vertices with two numbers each make 16; six indices per quad make 12.
  EXPECT_EQ(item->verticesPosition, 16);
  EXPECT_EQ(item->indicesPosition, 12);
  EXPECT_EQ(item->colorsPosition, 8);
}

TEST_F(FlxDrawItemsTest, TriangleBatchDrawsWithABitmapFill) {
  auto item = make<FlxDrawTrianglesItem>();
  item->graphics = graphic;
  Graphics target;
  item->drawOn(target, false);
  // An empty batch must not even record a fill.
  EXPECT_TRUE(target.get_commands().empty());
  item->render(nullptr);
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 0);

  item->addQuad(frame.get(), FlxMatrix());
  item->drawOn(target, true);
  const auto& commands = target.get_commands();
  // A triangle batch closes its fill with an EndFill, and it records no blend mode command, unlike
  // a quad batch.
  ASSERT_EQ(commands.size(), 3u);
  auto* fill = std::get_if<gfx::BeginBitmapFill>(&commands[0]);
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->bitmap, graphic->bitmap);
  EXPECT_TRUE(fill->repeat);
  EXPECT_TRUE(fill->smooth);
  EXPECT_FALSE(fill->matrix.has_value());
  auto* triangles = std::get_if<gfx::DrawTriangles>(&commands[1]);
  ASSERT_TRUE(triangles);
  EXPECT_EQ(triangles->vertices, item->vertices);
  EXPECT_EQ(triangles->indices, item->indices);
  EXPECT_EQ(triangles->uvtData, item->uvtData);
  // No culling, so triangles still show when a matrix mirrors them and reverses their winding.
  EXPECT_EQ(triangles->culling, platform::display::TriangleCulling::NONE);
  EXPECT_TRUE(std::holds_alternative<gfx::EndFill>(commands[2]));
}

TEST_F(FlxDrawItemsTest, DrawCallsIsReachableByName) {
  auto& info = FlxDrawBaseItem::static_class();
  FlxDrawBaseItem::drawCalls = 4;
  EXPECT_EQ(platform::rt::Reflection::getStatic(info, "drawCalls").asInt(), 4);
  auto item = make<FlxDrawQuadsItem>();
  // Reflection hands the kind out as a plain integer, and TILES is 0.
  EXPECT_EQ(platform::rt::Reflection::getField(*item, "type").asInt(), 0);
}

TEST_F(FlxDrawItemsTest, RenderDrawsOnTheCameraCanvasAndCounts) {
  FlxG::renderTile = true;
  auto camera = make<flixel::FlxCamera>(0, 0, 100, 100, 1);
  // The canvas is what render draws on in tile mode, and the lines below dereference it.
  ASSERT_TRUE(camera->canvas);
  camera->set_antialiasing(true);
  const auto& canvas = *camera->canvas->get_graphics();
  // Sizes are compared with this starting count, so commands the camera may already have recorded
  // do not matter.
  size_t before = canvas.get_commands().size();

  auto quads = make<FlxDrawQuadsItem>();
  quads->graphics = graphic;
  quads->render(camera.get());  // empty: not a draw call
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 0);
  quads->addQuad(frame.get(), FlxMatrix());
  quads->render(camera.get());
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1);
  // The same three commands that drawOn records for a quad batch, now on the camera's canvas.
  EXPECT_EQ(canvas.get_commands().size(), before + 3);
  // The camera's smoothing wins over the item's.
  EXPECT_EQ(graphic->shader->get_bitmap()->filter, platform::gl::TextureFilter::LINEAR);

  auto triangles = make<FlxDrawTrianglesItem>();
  triangles->graphics = graphic;
  triangles->addQuad(frame.get(), FlxMatrix());
  triangles->render(camera.get());
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 2);
  EXPECT_EQ(canvas.get_commands().size(), before + 6);
  // Blit rendering never draws triangles through the canvas.
  FlxG::renderBlit = true;
  // The batch is not empty and was drawn a moment ago, so only the blit flag can keep the counter
  // at 2.
  triangles->render(camera.get());
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 2);
  camera->destroy();
}
