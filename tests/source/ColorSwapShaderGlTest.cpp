/*
 * Draws through the colour-shift shader on a GL test window and compares the pixels read back with
 * expected colours. Each test hands four ARGB texels and a ColorSwap to the fixture's draw, which
 * makes them the shader's bitmap input, fills one quad and returns one pixel per texel. The
 * ColorSwap is made by the test, or afresh for each table row, so a shift never carries over from
 * one row to the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ColorSwap.h"
#include "TestSupport.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gl/DisplayListRenderer.h"
#include "tests/platform/gl/GlTestWindow.h"

using platform::display::BitmapData;
using platform::display::Sprite;
using platform::gl::DisplayListRenderer;
using platform::rt::make;
using platform::rt::Ref;

namespace {

using testsupport::hex;

// A 4 x 1 texture drawn at 4 pixels per texel through a colour shift; the
// four drawn texels.
class ColorSwapShaderGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testgl::window();
    renderer = make<DisplayListRenderer>();
  }
  // Needs at least four texels, since the loop below indexes 0 to 3 unchecked.
  std::vector<uint32_t> draw(const std::vector<uint32_t>& texels, ColorSwap& swap) {
    auto texture = make<BitmapData>(4, 1, true, 0);
    for (int32_t x = 0; x < 4; ++x) texture->setPixel32(x, 0, texels[static_cast<size_t>(x)]);
    swap.shader->get_bitmap()->input = texture;
    auto canvas = make<Sprite>();
    auto g = canvas->get_graphics();
    g->beginShaderFill(swap.shader.get());
    // The matrix scales the 4 x 1 source rectangle by 4 both ways, so the quad covers the whole 16
    // x 4 bitmap.
    g->drawQuads({0, 0, 4, 1}, {}, {4, 0, 0, 4, 0, 0});
    g->endFill();
    auto root = make<Sprite>();
    root->addChild(canvas);
    auto out = renderer->renderToBitmap(*root, 16, 4, 0x00000000);
    std::vector<uint32_t> pixels;
    // Reads columns 2, 6, 10 and 14 of row 2, inside each 4-pixel block and clear of the edges
    // between texels.
    for (int32_t x = 0; x < 4; ++x) pixels.push_back(out->getPixel32(x * 4 + 2, 2));
    return pixels;
  }
  Ref<DisplayListRenderer> renderer;
};

TEST_F(ColorSwapShaderGlTest, ShiftsHueSaturationAndBrightness) {
  // Grey has no saturation, so a hue shift leaves it alone, yet full saturation turns it red
  // (800000) because its hue counts as 0. For 3366CC, full saturation keeps the largest channel
  // CC, takes the smallest to 0 and so gives 0044CC.
  const std::vector<uint32_t> texels = {0xFFFF0000, 0xFF808080, 0xFF3366CC, 0x00000000};
  struct Case {
    const char* what;
    double hue, saturation, brightness;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"unset", 0, 0, 0, {0xFFFF0000, 0xFF808080, 0xFF3366CC, 0x00000000}},
      {"hue half a turn", 0.5, 0, 0, {0xFF00FFFF, 0xFF808080, 0xFFCC9933, 0x00000000}},
      {"hue a full turn", 1.0, 0, 0, {0xFFFF0000, 0xFF808080, 0xFF3366CC, 0x00000000}},
      {"no saturation", 0, -1, 0, {0xFFFFFFFF, 0xFF808080, 0xFFCCCCCC, 0x00000000}},
      {"full saturation", 0, 1, 0, {0xFFFF0000, 0xFF800000, 0xFF0044CC, 0x00000000}},
      {"no brightness", 0, 0, -1, {0xFF000000, 0xFF000000, 0xFF000000, 0x00000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto swap = make<ColorSwap>();
    // A zero skips the setter, so the "unset" row draws with the values the constructor left.
    if (c.hue) swap->set_hue(c.hue);
    if (c.saturation) swap->set_saturation(c.saturation);
    if (c.brightness) swap->set_brightness(c.brightness);
    std::vector<uint32_t> got = draw(texels, *swap);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(testgl::near(got[i], c.expected[i], 3)) << i << ": " << hex(got[i]);
  }
}

TEST_F(ColorSwapShaderGlTest, UnsetUniformsReadAsZero) {
  auto swap = make<ColorSwap>();
  // Emptying the arrays leaves no elements to hand to the uniforms; red must still come out
  // unshifted and the far texel transparent.
  swap->shader->get_uTime()->value.clear();
  swap->shader->get_awesomeOutline()->value.clear();
  std::vector<uint32_t> got = draw({0xFFFF0000, 0, 0, 0}, *swap);
  EXPECT_TRUE(testgl::near(got[0], 0xFFFF0000)) << hex(got[0]);
  EXPECT_EQ(hex(got[3]), "00000000");
}

TEST_F(ColorSwapShaderGlTest, TheOutlineLightsTransparentTexelsThreeAwayFromVisibleOnes) {
  auto swap = make<ColorSwap>();
  // The same texels are drawn first with the outline off, so the white found later can only come
  // from the flag.
  EXPECT_EQ(hex(draw({0xFF0000FF, 0, 0, 0}, *swap)[3]), "00000000");
  swap->set_awesomeOutline(true);
  std::vector<uint32_t> got = draw({0xFF0000FF, 0, 0, 0}, *swap);
  EXPECT_EQ(hex(got[3]), "FFFFFFFF");
  EXPECT_TRUE(testgl::near(got[0], 0xFF0000FF)) << hex(got[0]);
}

}  // namespace
