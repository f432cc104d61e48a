#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gl/DisplayListRenderer.h"
#include "platform/gl/ShaderPainter.h"
#include "tests/platform/gl/GlTestWindow.h"

using flixel::graphics::tile::FlxGraphicsShader;
using platform::display::BitmapData;
using platform::display::Sprite;
using platform::gl::DisplayListRenderer;
using platform::rt::make;
using platform::rt::Ref;

namespace {

using testsupport::hex;

std::vector<double> perVertex(std::vector<double> one) {
  std::vector<double> all;
  for (int i = 0; i < 4; ++i) all.insert(all.end(), one.begin(), one.end());
  return all;
}

// Draws one 1 x 1 texel as a 4 x 4 quad through the engine shader with the
// given per-quad alpha, multipliers and offsets; the pixel it gives.
class FlxGraphicsShaderGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testgl::window();
    renderer = make<DisplayListRenderer>();
  }
  uint32_t draw(uint32_t texel, double alpha, bool colorTransform, std::vector<double> multiplier = {1, 1, 1, 1},
                std::vector<double> offset = {0, 0, 0, 0}) {
    auto texture = make<BitmapData>(1, 1, true, texel);
    auto shader = make<FlxGraphicsShader>();
    shader->get_bitmap()->input = texture;
    shader->get_hasTransform()->setBool(true);
    shader->get_hasColorTransform()->setBool(colorTransform);
    shader->get_alpha()->value = perVertex({alpha});
    shader->get_colorMultiplier()->value = perVertex(multiplier);
    shader->get_colorOffset()->value = perVertex(offset);
    auto canvas = make<Sprite>();
    auto g = canvas->get_graphics();
    g->beginShaderFill(shader.get());
    g->drawQuads({0, 0, 1, 1}, {}, {4, 0, 0, 4, 0, 0});
    g->endFill();
    auto root = make<Sprite>();
    root->addChild(canvas);
    return renderer->renderToBitmap(*root, 8, 8, 0x00000000)->getPixel32(1, 1);
  }
  Ref<DisplayListRenderer> renderer;
};

}  // namespace

TEST_F(FlxGraphicsShaderGlTest, ColourTransformOfPremultipliedTexels) {
  // Plain alpha scales the texel.
  EXPECT_EQ(hex(draw(0xFF00FF00, 1, false)), "FF00FF00");
  EXPECT_TRUE(testgl::near(draw(0xFF00FF00, 0.5, false), 0x8000FF00)) << hex(draw(0xFF00FF00, 0.5, false));
  // Offsets cannot make a transparent texel visible.
  EXPECT_EQ(hex(draw(0x00000000, 1, true, {1, 1, 1, 1}, {255, 255, 255, 255})), "00000000");
  // A red offset on opaque black gives opaque red.
  EXPECT_EQ(hex(draw(0xFF000000, 1, true, {1, 1, 1, 1}, {255, 0, 0, 0})), "FFFF0000");
  // An alpha multiplier of 0 hides the texel whatever the colour offsets.
  EXPECT_EQ(hex(draw(0xFFFFFFFF, 1, true, {1, 1, 1, 0}, {255, 255, 255, 0})), "00000000");
  // Neutral transform: the texel as it is.
  EXPECT_TRUE(testgl::near(draw(0xFF3366CC, 1, true), 0xFF3366CC)) << hex(draw(0xFF3366CC, 1, true));
}

// Without a colour transform the engine shader draws through its lighter
// program: every texel class at every alpha comes out as the full program
// gives it, and a colour transform still takes the full one.
TEST_F(FlxGraphicsShaderGlTest, TheLighterProgramDrawsWhatTheFullOneDraws) {
  const uint32_t texels[] = {0xFF00FF00, 0x80FF8000, 0x01FFFFFF, 0x00000000, 0xC0123456, 0xFFFFFFFF};
  const double alphas[] = {1, 0.75, 0.5, 0.1, 0};
  for (uint32_t texel : texels)
    for (double alpha : alphas) {
      platform::gl::ShaderPainter::usePlainVariants = false;
      const uint32_t full = draw(texel, alpha, false);
      platform::gl::ShaderPainter::usePlainVariants = true;
      EXPECT_EQ(hex(draw(texel, alpha, false)), hex(full)) << hex(texel) << " at " << alpha;
    }
  EXPECT_EQ(hex(draw(0xFF000000, 1, true, {1, 1, 1, 1}, {255, 0, 0, 0})), "FFFF0000");
  auto shader = make<FlxGraphicsShader>();
  EXPECT_FALSE(shader->get_plainCase().empty());
  shader->set_glFragmentSource(std::string(FlxGraphicsShader::FRAGMENT_HEADER) +
                               "void main(void) { gl_FragColor = vec4(1.0); }\n");
  EXPECT_TRUE(shader->get_plainCase().empty()) << "other sources, no stand-in";
}
