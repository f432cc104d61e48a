/*
 * Drives the renderer directly, below the display tree, and checks what fills, polygons, clips,
 * quads, triangles and blend modes leave in a small offscreen target. The fixture begins a frame
 * and pushes a 64 x 48 target, so a test's draws land there until it pops the target. Pixels are
 * read back one at a time and compared as premultiplied colours. Later tests also cover the draw
 * log, reading back the window and the errors of shaders that fail to build. Clips and the blend
 * mode are renderer state, so tests that change them put them back before relying on plain
 * drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "TestSupport.h"
#include "platform/gl/BlendState.h"
#include "platform/gl/DrawLog.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/runtime/Error.h"
#include "tests/platform/gl/EngineShaderSources.h"
#include "tests/platform/gl/GlTestWindow.h"

using platform::geom::ColorTransform;
using platform::geom::Matrix;
using platform::gl::BlendState;
using platform::gl::FillStyle;
using platform::gl::QuadBatch;
using platform::gl::Renderer;
using platform::gl::RenderTarget;
using platform::gl::ShaderProgram;
using platform::gl::Texture;
using platform::gl::VertexStream;
using platform::rt::make;
using platform::rt::Ref;
using testgl::near;

namespace {

using testsupport::hex;

class RendererGlTest : public ::testing::Test {
 protected:
  // The order matters: the window makes the context current, and the target is pushed inside the
  // frame begun at the same size.
  void SetUp() override {
    testgl::window();
    renderer = make<Renderer>();
    target = make<RenderTarget>(64, 48);
    renderer->beginFrame(64, 48);
    renderer->pushTarget(*target);
  }
  // Reads from the current target and gives colour as stored, premultiplied: white at half alpha
  // reads 80808080, not 80FFFFFF.
  uint32_t pixel(int x, int y) { return renderer->readPixels(x, y, 1, 1, true)[0]; }
  // Quads of `texture` through the engine's program, with a per-vertex alpha
  // and the object's alpha at 1; `transforms` holds six values per quad.
  void drawEngineQuads(const ShaderProgram& program, Texture& texture, const std::vector<double>& rects,
                       const std::vector<int32_t>& indices, const std::vector<double>& transforms,
                       const std::vector<double>& alphas) {
    // The batch holds bare pointers into the caller's vectors, which must stay alive until
    // drawQuads returns. rectValues and transformValues count single numbers, while indexCount
    // counts quads: two quads bring 2 indices, 12 transform values and 8 alphas.
    QuadBatch batch;
    batch.program = &program;
    batch.texture = &texture;
    batch.rects = rects.data();
    batch.rectValues = rects.size();
    batch.indices = indices.data();
    batch.indexCount = indices.size();
    batch.transforms = transforms.data();
    batch.transformValues = transforms.size();
    VertexStream alpha;
    alpha.location = program.attributeLocation("alpha");
    alpha.values = alphas.data();
    alpha.count = alphas.size();
    // Without an array of values, the stream gives its fallback to the vertices. The shader
    // multiplies the two alphas, so a fallback of 0 would make the quads vanish.
    VertexStream objectAlpha;
    objectAlpha.location = program.attributeLocation("openfl_Alpha");
    objectAlpha.fallback[0] = 1;
    batch.streams = {alpha, objectAlpha};
    // The texture and uniforms are set in the callback because glUniform calls act on the program
    // in use at that moment. hasTransform has to be on, or the fragment code would return the
    // texel without applying alpha.
    renderer->drawQuads(batch, [&](const ShaderProgram& p) {
      texture.bind(0);
      texture.setSampling(false, false);
      glUniform1i(p.uniformLocation("bitmap"), 0);
      glUniform1i(p.uniformLocation("hasTransform"), 1);
      glUniform1i(p.uniformLocation("hasColorTransform"), 0);
      glUniform1i(p.uniformLocation("openfl_HasColorTransform"), 0);
    });
  }
  // The style carries an alpha of its own, separate from the alpha argument that the fill methods
  // take.
  FillStyle solid(uint32_t rgb, double alpha = 1) {
    FillStyle s;
    s.color = rgb;
    s.alpha = alpha;
    return s;
  }

  Ref<Renderer> renderer;
  Ref<RenderTarget> target;
};

TEST_F(RendererGlTest, SolidRectLandsOnItsPixels) {
  // The rectangle covers x 10 to 29 and y 8 to 17; its far edges at 30 and 18 are already outside.
  renderer->fillRect(Matrix(), 10, 8, 20, 10, solid(0xFF0000), 1, nullptr);
  EXPECT_EQ(hex(pixel(10, 8)), "FFFF0000");
  EXPECT_EQ(hex(pixel(29, 17)), "FFFF0000");
  EXPECT_EQ(hex(pixel(30, 17)), "00000000");
  EXPECT_EQ(hex(pixel(10, 18)), "00000000");
  EXPECT_EQ(hex(pixel(9, 8)), "00000000");
}

TEST_F(RendererGlTest, AlphaAndColorTransformOfASolidFill) {
  // Half alpha premultiplies; the transform's offsets and multipliers act on straight colour.
  renderer->fillRect(Matrix(), 0, 0, 10, 10, solid(0xFFFFFF), 0.5, nullptr);
  EXPECT_TRUE(near(pixel(5, 5), 0x80808080)) << hex(pixel(5, 5));
  // Red is multiplied by 0 and gets an offset of 255, so even a black fill comes out pure red.
  ColorTransform ct(0, 1, 1, 1, 255, 0, 0, 0);
  renderer->fillRect(Matrix(), 20, 0, 10, 10, solid(0x000000), 1, &ct);
  EXPECT_EQ(hex(pixel(25, 5)), "FFFF0000");
}

TEST_F(RendererGlTest, ConcavePolygonLeavesItsNotchEmpty) {
  // An L: the square's top-right quarter is outside.
  std::vector<std::vector<double>> l = {{0, 0, 10, 0, 10, 10, 20, 10, 20, 20, 0, 20}};
  // Moved by (4, 4), the missing quarter covers x 14 to 23 and y 4 to 13, so the pixel at (20, 8)
  // has to stay empty although it is inside the polygon's bounding box.
  renderer->fillPolygons(Matrix(1, 0, 0, 1, 4, 4), l, solid(0x00FF00), 1, nullptr);
  EXPECT_EQ(hex(pixel(8, 8)), "FF00FF00");
  EXPECT_EQ(hex(pixel(20, 20)), "FF00FF00");
  EXPECT_EQ(hex(pixel(20, 8)), "00000000");
  // Even-odd: a contour inside another makes a hole.
  std::vector<std::vector<double>> ring = {{30, 0, 60, 0, 60, 30, 30, 30}, {40, 10, 50, 10, 50, 20, 40, 20}};
  renderer->fillPolygons(Matrix(), ring, solid(0x0000FF), 1, nullptr);
  EXPECT_EQ(hex(pixel(32, 2)), "FF0000FF");
  EXPECT_EQ(hex(pixel(45, 15)), "00000000");
}

TEST_F(RendererGlTest, ClipsNestAndRotate) {
  renderer->pushClip(Matrix(), 10, 10, 20, 20);
  // The second clip narrows the first: together they leave x 20 to 29 and y 10 to 29. After one
  // pop the first applies alone again, so (15, 15) can be painted.
  renderer->pushClip(Matrix(), 20, 0, 40, 40);
  renderer->fillRect(Matrix(), 0, 0, 64, 48, solid(0xFFFFFF), 1, nullptr);
  EXPECT_EQ(hex(pixel(25, 25)), "FFFFFFFF");
  EXPECT_EQ(hex(pixel(15, 15)), "00000000");  // outside the inner clip
  EXPECT_EQ(hex(pixel(35, 15)), "00000000");  // outside the outer clip
  renderer->popClip();
  renderer->fillRect(Matrix(), 0, 0, 64, 48, solid(0xFF0000), 1, nullptr);
  EXPECT_EQ(hex(pixel(15, 15)), "FFFF0000");
  EXPECT_EQ(hex(pixel(5, 5)), "00000000");
  renderer->popClip();
  // A clip turned by 45 degrees about its centre keeps the corners out.
  renderer->clear(0);
  Matrix turned;
  turned.rotate(M_PI / 4);
  turned.translate(32, 10);
  // The square becomes a diamond with its top corner at (32, 10), about 14 wide to either side at
  // its middle. At the height of the pixel (40, 12) it reaches only about 2.5 to each side, so
  // that pixel is cut although the diamond's bounding box holds it.
  renderer->pushClip(turned, 0, 0, 20, 20);
  renderer->fillRect(Matrix(), 0, 0, 64, 48, solid(0x00FF00), 1, nullptr);
  renderer->popClip();
  EXPECT_EQ(hex(pixel(32, 20)), "FF00FF00");
  EXPECT_EQ(hex(pixel(40, 12)), "00000000");
  EXPECT_EQ(renderer->get_clipDepth(), 0);
}

// A camera clips to its own rectangle, which holds the whole target: such a
// clip needs no stencil, while clips that cut still do, inside it too.
TEST_F(RendererGlTest, AClipAroundTheWholeTargetCutsNothing) {
  // With sides of 200 the turned square reaches past the target's four corners. With sides of 60
  // the smaller one leaves the corner (64, 48) outside, so it really cuts.
  Matrix turned, turnedSmall;
  turned.rotate(M_PI / 4);
  turned.translate(32, -60);
  turnedSmall.rotate(M_PI / 4);
  turnedSmall.translate(20, -20);
  const struct {
    const char* name;
    Matrix matrix;
    double x, y, width, height;
    int depth;
  } cases[] = {{"exactly the target", Matrix(), 0, 0, 64, 48, 0},
               {"a pixel around it", Matrix(), -1, -1, 66, 50, 0},
               {"scaled onto it", Matrix(2, 0, 0, 2, 0, 0), 0, 0, 32, 24, 0},
               {"turned and large", turned, 0, 0, 200, 200, 0},
               {"a row short", Matrix(), 0, 0, 64, 47, 1},
               {"turned and small", turnedSmall, 0, 0, 60, 60, 1}};
  for (const auto& c : cases) {
    // A clip that cuts nothing adds no depth but still takes its place on the clip stack, so it
    // needs its own popClip like the others.
    renderer->pushClip(c.matrix, c.x, c.y, c.width, c.height);
    EXPECT_EQ(renderer->get_clipDepth(), c.depth) << c.name;
    // This clip is smaller than the target, so it adds one level in each case, whether or not the
    // outer clip did.
    renderer->pushClip(Matrix(), 10, 10, 20, 20);
    EXPECT_EQ(renderer->get_clipDepth(), c.depth + 1) << c.name;
    renderer->clear(0);
    renderer->fillRect(Matrix(), 0, 0, 64, 48, solid(0xFFFFFF), 1, nullptr);
    EXPECT_EQ(hex(pixel(15, 15)), "FFFFFFFF") << c.name;
    EXPECT_EQ(hex(pixel(5, 5)), "00000000") << c.name;
    renderer->popClip();
    renderer->popClip();
    EXPECT_EQ(renderer->get_clipDepth(), 0) << c.name;
  }
  // The row left out by a clip a row short stays empty.
  renderer->clear(0);
  // The clip covers rows 0 to 46, which leaves row 47 as the one row that must not be painted.
  renderer->pushClip(Matrix(), 0, 0, 64, 47);
  renderer->fillRect(Matrix(), 0, 0, 64, 48, solid(0xFF0000), 1, nullptr);
  renderer->popClip();
  EXPECT_EQ(hex(pixel(5, 46)), "FFFF0000");
  EXPECT_EQ(hex(pixel(5, 47)), "00000000");
}

// An opaque fill over the whole target (a camera's background) is done as a
// clear; what lands must be what drawing it gives, and a see-through one blends.
TEST_F(RendererGlTest, AFillOverTheWholeTargetLandsAsDrawn) {
  // Halves alpha in the transform instead of the argument, so a fill passed with alpha 1 still has
  // to blend.
  const ColorTransform halfAlpha(1, 1, 1, 0.5, 0, 0, 0, 0);
  const struct {
    const char* name;
    double alpha;
    const ColorTransform* transform;
    uint32_t expected;
  } cases[] = {{"opaque", 1, nullptr, 0xFF336699u},
               {"half alpha", 0.5, nullptr, 0xFF99334Cu},
               {"half alpha by transform", 1, &halfAlpha, 0xFF99334Cu}};
  for (const auto& c : cases) {
    renderer->clear(0);
    // The red below shows whether a fill blends: half of 0x336699 over it gives red (51 + 255) / 2
    // = 153, or 0x99, and green 102 / 2 = 51, or 0x33.
    renderer->fillRect(Matrix(), 0, 0, 64, 48, solid(0xFF0000), 1, nullptr);
    const int draws = renderer->drawCalls;
    // The fill runs from -1 to 65 across and from -1 to 49 down, so it covers the target without
    // matching its size. It has to count as one draw call either way.
    renderer->fillRect(Matrix(1, 0, 0, 1, -1, -1), 0, 0, 66, 50, solid(0x336699), c.alpha, c.transform);
    EXPECT_EQ(renderer->drawCalls, draws + 1) << c.name;
    // The first two points are opposite corners of the target, where a fill that stops short would
    // show.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 47}, std::pair{30, 20}})
      EXPECT_TRUE(near(pixel(x, y), c.expected)) << c.name << " " << hex(pixel(x, y));
  }
  // Inside a clip that cuts, only the clip's pixels change.
  renderer->clear(0);
  renderer->pushClip(Matrix(), 10, 10, 20, 20);
  renderer->fillRect(Matrix(), 0, 0, 64, 48, solid(0x336699), 1, nullptr);
  renderer->popClip();
  EXPECT_EQ(hex(pixel(15, 15)), "FF336699");
  EXPECT_EQ(hex(pixel(5, 5)), "00000000");
}

TEST_F(RendererGlTest, EngineShaderQuadWithPerVertexAlpha) {
  auto program = make<ShaderProgram>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  auto texture = make<Texture>();
  // The texels are given as straight colour; the last one, white at half alpha, is expected to
  // read back premultiplied.
  const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};
  texture->uploadARGB(texels, 2, 2);

  // Two quads of the whole 2x2 texture, scaled by 4: one opaque at (8, 8),
  // one at half alpha at (30, 8).
  drawEngineQuads(*program, *texture, {0, 0, 2, 2}, {0, 0}, {4, 0, 0, 4, 8, 8, 4, 0, 0, 4, 30, 8},
                  {1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5});
  EXPECT_EQ(renderer->drawCalls, 1);
  // Each texel covers 4 x 4 pixels, so the first quad spans 8 to 15 both ways and the texture's
  // second column and row begin at 12.
  EXPECT_EQ(hex(pixel(9, 9)), "FFFF0000");
  EXPECT_EQ(hex(pixel(13, 9)), "FF00FF00");
  EXPECT_EQ(hex(pixel(9, 13)), "FF0000FF");
  EXPECT_TRUE(near(pixel(13, 13), 0x80808080)) << hex(pixel(13, 13));
  // The same red texel as in the first quad, with alpha and red both halved because the shader
  // works on premultiplied colour.
  EXPECT_TRUE(near(pixel(31, 9), 0x80800000)) << hex(pixel(31, 9));
  EXPECT_EQ(hex(pixel(16, 16)), "00000000");
}

// Draws fill the vertex buffer one after another and it gets fresh storage
// when the next does not fit: batches large enough to overflow it, between
// one-quad batches, all land where they were drawn.
TEST_F(RendererGlTest, BatchesThatOverflowTheVertexBufferAllLand) {
  auto program = make<ShaderProgram>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  struct Draw {
    uint32_t color;
    int x, y;
    size_t quads;
  };
  // A batch of 60000 quads has 240000 vertices, more than a 16-bit index can address. The five
  // squares lie apart, so none can cover up another that went missing.
  const Draw draws[] = {{0xFFFF0000, 2, 2, 60000}, {0xFF00FF00, 20, 20, 1}, {0xFF0000FF, 40, 2, 60000},
                        {0xFFFFFF00, 50, 30, 1}, {0xFF00FFFF, 10, 36, 2}};
  // Holds the textures until the pixels have been checked.
  std::vector<Ref<Texture>> textures;
  for (const Draw& d : draws) {
    auto texture = make<Texture>();
    texture->uploadARGB(&d.color, 1, 1);
    textures.push_back(texture);
    // Every quad of the batch on the same 4 x 4 pixels.
    std::vector<double> placements;
    // The quads are opaque and lie on top of one another, so their number loads the buffer without
    // changing the picture.
    for (size_t q = 0; q < d.quads; ++q) placements.insert(placements.end(), {4, 0, 0, 4, double(d.x), double(d.y)});
    drawEngineQuads(*program, *texture, {0, 0, 1, 1}, std::vector<int32_t>(d.quads, 0), placements,
                    std::vector<double>(d.quads * 4, 1.0));
  }
  EXPECT_EQ(renderer->drawCalls, 5);
  for (const Draw& d : draws) {
    // The square's first and last pixels must be painted, and the one diagonally past its end must
    // not.
    EXPECT_EQ(hex(pixel(d.x, d.y)), hex(d.color)) << d.x << ", " << d.y;
    EXPECT_EQ(hex(pixel(d.x + 3, d.y + 3)), hex(d.color)) << d.x << ", " << d.y;
    EXPECT_EQ(hex(pixel(d.x + 4, d.y + 4)), "00000000") << d.x << ", " << d.y;
  }
}

// A log set on the renderer keeps each draw as drawn: its texture (none for
// a solid fill), its triangles in target pixels, one entry per draw call.
TEST_F(RendererGlTest, ADrawLogKeepsEachDrawInTargetPixels) {
  auto program = make<ShaderProgram>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  auto texture = make<Texture>();
  const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  texture->uploadARGB(texels, 2, 2);
  platform::gl::DrawLog log;
  renderer->set_drawLog(&log);
  drawEngineQuads(*program, *texture, {0, 0, 2, 2}, {0, 0}, {4, 0, 0, 4, 8, 8, 4, 0, 0, 4, 30, 8},
                  std::vector<double>(8, 1.0));
  renderer->fillRect(Matrix(1, 0, 0, 1, 5, 6), 0, 0, 10, 10, solid(0xFF0000), 1, nullptr);
  // Detaches the log, so the next fill must not be recorded and the renderer, which outlives this
  // local, keeps no pointer to it.
  renderer->set_drawLog(nullptr);
  renderer->fillRect(Matrix(), 0, 0, 4, 4, solid(0x00FF00), 1, nullptr);

  ASSERT_EQ(log.draws.size(), 2u);
  EXPECT_EQ(log.draws[0].texture, texture->get_id());
  // Two quads of two triangles each make 12 indices, and the single rectangle makes 6.
  EXPECT_EQ(log.draws[0].indexCount, 12u);
  // A target is pushed, so the draw does not go to the window.
  EXPECT_TRUE(log.draws[0].offscreen);
  EXPECT_EQ(log.draws[1].texture, 0u);
  EXPECT_EQ(log.draws[1].indexCount, 6u);
  // x, y, u, v of a vertex the draw's triangles name.
  auto vertex = [&](size_t draw, size_t corner) {
    const uint32_t at = log.indices[log.draws[draw].firstIndex + corner];
    return std::vector<float>(log.vertices.begin() + at * 4, log.vertices.begin() + at * 4 + 4);
  };
  // The second quad's corners: its first triangle starts at the top left,
  // its second ends at the bottom right.
  EXPECT_EQ(vertex(0, 6), (std::vector<float>{30, 8, 0, 0}));
  // The quad starts at (30, 8) and is 2 * 4 = 8 pixels wide and high, which gives (38, 16).
  EXPECT_EQ(vertex(0, 11), (std::vector<float>{38, 16, 1, 1}));
  std::vector<float> fillCorners;
  for (size_t i = 0; i < 6; ++i) {
    const auto v = vertex(1, i);
    fillCorners.insert(fillCorners.end(), v.begin(), v.begin() + 2);
  }
  // The x and y values are searched together. The fill spans x 5 to 15 and y 6 to 16, so the
  // smallest number is its left edge and the largest its bottom edge.
  EXPECT_EQ(*std::min_element(fillCorners.begin(), fillCorners.end()), 5);
  EXPECT_EQ(*std::max_element(fillCorners.begin(), fillCorners.end()), 16);
}

TEST_F(RendererGlTest, TexturedTrianglesSampleTheirUVs) {
  auto texture = make<Texture>();
  const uint32_t texels[2] = {0xFFFF0000, 0xFF0000FF};
  texture->uploadARGB(texels, 2, 1);
  // Sizes are passed as counts of numbers, not points: four corners give 8 vertex values and 8
  // texture coordinates, two per corner.
  std::vector<double> vertices = {0, 0, 20, 0, 20, 10, 0, 10};
  std::vector<int32_t> indices = {0, 1, 2, 2, 3, 0};
  std::vector<double> uvt = {0, 0, 1, 0, 1, 1, 0, 1};
  renderer->drawTriangles(Matrix(1, 0, 0, 1, 2, 2), *texture, false, false, vertices.data(), vertices.size(),
                          indices.data(), indices.size(), uvt.data(), uvt.size(), 1, nullptr);
  // The quad covers x 2 to 21, and its two texels meet at x = 12.
  EXPECT_EQ(hex(pixel(4, 6)), "FFFF0000");
  EXPECT_EQ(hex(pixel(19, 6)), "FF0000FF");
  EXPECT_EQ(hex(pixel(23, 6)), "00000000");
}

// dst is opaque (0.2, 0.4, 0.6); src is (0.8, 0.6, 0.2) at alpha 0.5, premultiplied.
struct BlendCase {
  platform::display::BlendMode mode;
  // The channels expected in the result, from 0 to 1; the opaque background makes alpha 1 in each
  // mode.
  double r, g, b;
};

TEST_F(RendererGlTest, BlendModeTable) {
  // The source is already multiplied by its alpha here: 0.8 * 0.5 = 0.4, 0.6 * 0.5 = 0.3 and 0.2 *
  // 0.5 = 0.1. The formulas below use these values, so LIGHTEN, for one, compares 0.4 with 0.2 for
  // red.
  const double d[3] = {0.2, 0.4, 0.6}, s[3] = {0.4, 0.3, 0.1}, sa = 0.5;
  // For red this gives 0.4 + 0.2 * 0.5 = 0.5, where MULTIPLY gives 0.4 * 0.2 + 0.2 * 0.5 = 0.18.
  auto over = [&](int i) { return s[i] + d[i] * (1 - sa); };
  const BlendCase cases[] = {
      {platform::display::BlendMode::NORMAL, over(0), over(1), over(2)},
      {platform::display::BlendMode::ADD, std::min(1.0, s[0] + d[0]), std::min(1.0, s[1] + d[1]), std::min(1.0, s[2] + d[2])},
      {platform::display::BlendMode::MULTIPLY, s[0] * d[0] + d[0] * (1 - sa), s[1] * d[1] + d[1] * (1 - sa), s[2] * d[2] + d[2] * (1 - sa)},
      {platform::display::BlendMode::SCREEN, s[0] + d[0] * (1 - s[0]), s[1] + d[1] * (1 - s[1]), s[2] + d[2] * (1 - s[2])},
      {platform::display::BlendMode::SUBTRACT, std::max(0.0, d[0] - s[0]), std::max(0.0, d[1] - s[1]), std::max(0.0, d[2] - s[2])},
      {platform::display::BlendMode::LIGHTEN, std::max(s[0], d[0]), std::max(s[1], d[1]), std::max(s[2], d[2])},
      {platform::display::BlendMode::DARKEN, std::min(s[0], d[0]), std::min(s[1], d[1]), std::min(s[2], d[2])},
      // No fixed-function equivalent: drawn as NORMAL.
      {platform::display::BlendMode::OVERLAY, over(0), over(1), over(2)},
      {platform::display::BlendMode::DIFFERENCE, over(0), over(1), over(2)},
  };
  for (const BlendCase& c : cases) {
    // The background has to be painted afresh in NORMAL, or the previous case's mode and result
    // would leak into this one.
    renderer->setBlendMode(platform::display::BlendMode::NORMAL);
    renderer->fillRect(Matrix(), 0, 0, 8, 8, solid(0x336699), 1, nullptr);
    renderer->setBlendMode(c.mode);
    renderer->fillRect(Matrix(), 0, 0, 8, 8, solid(0xCC9933), sa, nullptr);
    auto byte = [](double v) { return static_cast<uint32_t>(v * 255 + 0.5); };
    uint32_t expected = 0xFF000000 | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
    EXPECT_TRUE(near(pixel(4, 4), expected, 3)) << "mode " << platform::display::blendModeName(c.mode) << ": " << hex(pixel(4, 4)) << " wanted "
                                                << hex(expected);
    // The two modes drawn as NORMAL must also report that they are not native, so callers can tell
    // the substitute from the real thing.
    EXPECT_EQ(BlendState::forMode(c.mode).native, c.mode != platform::display::BlendMode::OVERLAY && c.mode != platform::display::BlendMode::DIFFERENCE);
  }
  renderer->setBlendMode(platform::display::BlendMode::NORMAL);
}

TEST_F(RendererGlTest, WindowReadBackIsTopRowFirst) {
  // Without a pushed target the draws go to the window, which has its own size and so needs a
  // frame begun with it.
  renderer->popTarget();
  auto& w = testgl::window();
  renderer->beginFrame(w.get_width(), w.get_height());
  renderer->clear(0xFF000000);
  renderer->fillRect(Matrix(), 0, 0, 4, 4, solid(0xFFFF00), 1, nullptr);
  auto top = renderer->readPixels(1, 1, 1, 1);
  // The window's rows are stored bottom first in GL, so reading has to turn them over. This row
  // mirrors row 1, and without that turn the yellow and black results would change places.
  auto bottom = renderer->readPixels(1, w.get_height() - 2, 1, 1);
  EXPECT_EQ(hex(top[0]), "FFFFFF00");
  EXPECT_EQ(hex(bottom[0]), "FF000000");
}

TEST(GlContextGlTest, MaxTextureSizeNeedsAContext) {
  // The limit comes from the driver, so a context has to be current before it is asked for.
  testgl::window();
  EXPECT_GE(platform::gl::GlContext::get_maxTextureSize(), 2048);
}

TEST(ShaderProgramGlTest, CompileErrorsCarryTheDriverLog) {
  testgl::window();
  try {
    make<ShaderProgram>(testgl::engineVertexSource(), "void main(void) { gl_FragColor = undefinedThing; }");
    // FAIL records the failure and returns from the test; it is not an exception that the catch
    // below could swallow.
    FAIL() << "expected a compile error";
  } catch (const platform::rt::Error& e) {
    std::string text = e.what();
    EXPECT_NE(text.find("The fragment shader does not compile"), std::string::npos) << text;
    // The undeclared name can only come from the driver's own log, so finding it shows that the
    // log is part of the message.
    EXPECT_NE(text.find("undefinedThing"), std::string::npos) << text;
  }
  // Two stages that do not agree on a varying fail at link time.
  try {
    // Each stage is valid alone: v is a vec3 in one and a vec4 in the other, so the conflict
    // appears only when they are joined.
    make<ShaderProgram>("attribute vec4 openfl_Position; varying vec3 v; void main(void) { v = vec3(1.0); gl_Position = openfl_Position; }",
                        "varying vec4 v; void main(void) { gl_FragColor = v; }");
    FAIL() << "expected a link error";
  } catch (const platform::rt::Error& e) {
    EXPECT_NE(std::string(e.what()).find("does not link"), std::string::npos) << e.what();
  }
}

}  // namespace
