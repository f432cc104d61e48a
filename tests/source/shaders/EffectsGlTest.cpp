// The effects on the GPU: small pictures drawn through a camera with one
// ShaderFilter per effect, or as a sprite with the effect's shader, and
// the read-back pixels compared with the effects' formulas. Read-back
// pixels are straight (not premultiplied) ARGB.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Shaders.h"
#include "TestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gl/DisplayListRenderer.h"
#include "platform/gl/ShaderFilter.h"
#include "tests/engine/core/HeadlessGame.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"
#include "tests/platform/gl/GlTestWindow.h"

using flixel::FlxCamera;
using flixel::FlxCameraList;
using flixel::FlxG;
using flixel::FlxSprite;
using flixel::graphics::tile::FlxGraphicsShader;
using platform::display::BitmapData;
using platform::display::Sprite;
using platform::gl::DisplayListRenderer;
using platform::gl::ShaderFilter;
using platform::rt::make;
using platform::rt::Ref;

namespace {

using testsupport::hex;

uint32_t argb(double a, double r, double g, double b) {
  auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

int alphaOf(uint32_t pixel) { return static_cast<int>(pixel >> 24); }

Ref<BitmapData> solid(int w, int h, uint32_t color) { return make<BitmapData>(w, h, true, color); }

// Columns of one colour each, left to right.
Ref<BitmapData> columns(int w, int h, const std::vector<uint32_t>& colors) {
  auto image = make<BitmapData>(w, h, true, 0);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) image->setPixel32(x, y, colors[static_cast<size_t>(x * colors.size() / w)]);
  return image;
}

Ref<BitmapData> rows(int w, int h, const std::vector<uint32_t>& colors) {
  auto image = make<BitmapData>(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image->setPixel32(x, y, colors[static_cast<size_t>(y * colors.size() / h)]);
  return image;
}

class EffectsGlTest : public gfxtest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    testgl::window();
    renderer = make<DisplayListRenderer>();
    FlxG::renderTile = true;
  }

  // The picture as the only sprite of a camera of its size, drawn through
  // `filters` (the camera's effects, in order), the sprite drawing with
  // `spriteShader` and `alpha`.
  Ref<BitmapData> draw(const Ref<BitmapData>& image, const std::vector<Ref<FlxGraphicsShader>>& filters,
                       const Ref<FlxGraphicsShader>& spriteShader = nullptr, double alpha = 1) {
    int w = image->get_width(), h = image->get_height();
    FlxG::initialWidth = FlxG::width = w;
    FlxG::initialHeight = FlxG::height = h;
    FlxG::initialZoom = 1;
    if (const auto& mode = FlxG::get_scaleMode()) mode->onMeasure(w, h);
    auto camera = make<FlxCamera>(0, 0, w, h, 1);
    FlxCamera::FilterList list;
    for (const auto& shader : filters) list.push_back(make<ShaderFilter>(shader));
    camera->setFilters(list);
    camera->update(0);
    auto sprite = make<FlxSprite>(0, 0);
    sprite->loadGraphic(image->clone());  // the sprite's graphic goes with it
    sprite->set_cameras(FlxCameraList::of({camera}));
    sprite->shader = spriteShader;
    sprite->set_alpha(alpha);
    sprite->draw();
    camera->render();
    auto root = make<Sprite>();
    root->addChild(camera->flashSprite);
    auto picture = renderer->renderToBitmap(*root, w, h, 0x00000000);
    root->removeChild(camera->flashSprite);
    sprite->destroy();
    camera->destroy();
    return picture;
  }
  Ref<BitmapData> filtered(const Ref<BitmapData>& image, const Ref<FlxGraphicsShader>& shader) {
    return draw(image, {shader});
  }
  Ref<BitmapData> onSprite(const Ref<BitmapData>& image, const Ref<FlxGraphicsShader>& shader, double alpha = 1) {
    return draw(image, {}, shader, alpha);
  }

  // Every pixel of `picture` within `tolerance` of `expected(x, y)`.
  static ::testing::AssertionResult everywhere(const Ref<BitmapData>& picture,
                                               const std::function<uint32_t(int, int)>& expected, int tolerance = 3) {
    for (int y = 0; y < picture->get_height(); ++y)
      for (int x = 0; x < picture->get_width(); ++x) {
        uint32_t got = picture->getPixel32(x, y), want = expected(x, y);
        if (!testgl::near(got, want, tolerance))
          return ::testing::AssertionFailure() << "(" << x << ", " << y << "): " << hex(got) << ", not " << hex(want);
      }
    return ::testing::AssertionSuccess();
  }
  static ::testing::AssertionResult same(const Ref<BitmapData>& picture, const Ref<BitmapData>& image,
                                         int tolerance = 2) {
    return everywhere(picture, [&](int x, int y) { return image->getPixel32(x, y); }, tolerance);
  }

  testing_core::HubSettings settings;
  Ref<DisplayListRenderer> renderer;
};

}  // namespace

// -- Colour effects ---------------------------------------------------------------------------

TEST_F(EffectsGlTest, GreyscaleAndInvertOnACameraAndOnASprite) {
  auto greyscale = make<GreyscaleEffect>()->shader;
  auto invert = make<InvertColorsEffect>(true)->shader;
  for (bool sprite : {false, true}) {
    SCOPED_TRACE(sprite ? "on a sprite" : "on a camera");
    auto through = [&](const Ref<BitmapData>& image, const Ref<FlxGraphicsShader>& shader) {
      return sprite ? onSprite(image, shader) : filtered(image, shader);
    };
    EXPECT_TRUE(everywhere(through(solid(4, 4, 0xFFFF0000), greyscale), [](int, int) { return argb(1, 0.299, 0.299, 0.299); }));
    EXPECT_TRUE(everywhere(through(solid(4, 4, 0xFFFFFFFF), greyscale), [](int, int) { return 0xFFFFFFFFu; }));
    EXPECT_TRUE(everywhere(through(solid(4, 4, 0x00000000), invert), [](int, int) { return 0xFFFFFFFFu; }));
    auto black = through(solid(4, 4, 0xFF000000), invert);
    EXPECT_EQ(alphaOf(black->getPixel32(1, 1)), 0) << "opaque black inverts to transparent";
  }
  // The colour of that transparent result is white: inverted once more it is opaque black.
  EXPECT_TRUE(everywhere(draw(solid(4, 4, 0xFF000000), {invert, invert}), [](int, int) { return 0xFF000000u; }));
}

TEST_F(EffectsGlTest, ChromaticAberrationSplitsRedAndBlueSideways) {
  // A white band over columns 640..659 of a black picture 1280 wide: 0.005
  // is 6.4 px, red to the right and blue to the left.
  auto image = solid(1280, 2, 0xFF000000);
  for (int x = 640; x < 660; ++x)
    for (int y = 0; y < 2; ++y) image->setPixel32(x, y, 0xFFFFFFFF);
  auto effect = make<ChromaticAberrationEffect>(0.005);
  auto picture = filtered(image, effect->shader);
  struct Case {
    int x;
    uint32_t expected;
  };
  for (const Case& c : std::vector<Case>{{633, 0xFF000000},
                                         {634, 0xFF0000FF},
                                         {639, 0xFF0000FF},
                                         {640, 0xFF00FFFF},
                                         {645, 0xFF00FFFF},
                                         {646, 0xFFFFFFFF},
                                         {653, 0xFFFFFFFF},
                                         {654, 0xFFFFFF00},
                                         {659, 0xFFFFFF00},
                                         {660, 0xFFFF0000},
                                         {665, 0xFFFF0000},
                                         {666, 0xFF000000}})
    EXPECT_EQ(hex(picture->getPixel32(c.x, 1)), hex(c.expected)) << "column " << c.x;
  // A negative offset swaps the sides, from the next frame on.
  effect->setChrome(-0.005);
  picture = filtered(image, effect->shader);
  EXPECT_EQ(hex(picture->getPixel32(634, 0)), "FFFF0000");
  EXPECT_EQ(hex(picture->getPixel32(665, 0)), "FF0000FF");
  // No offset, no change.
  EXPECT_TRUE(same(filtered(image, make<ChromaticAberrationEffect>(0.0)->shader), image));
}

// -- Screen-texture effects -------------------------------------------------------------------

TEST_F(EffectsGlTest, ScanLinesDarkenEveryEvenRow) {
  auto picture = filtered(solid(2, 720, 0xFFFFFFFF), make<ScanlineEffect>(false)->shader);
  int black = 0;
  for (int y = 0; y < 720; ++y) {
    uint32_t pixel = picture->getPixel32(0, y);
    if (pixel == 0xFF000000) ++black;
    EXPECT_EQ(hex(pixel), y % 2 == 0 ? "FF000000" : "FFFFFFFF") << "row " << y;
    if (pixel != (y % 2 == 0 ? 0xFF000000 : 0xFFFFFFFF)) break;
  }
  EXPECT_EQ(black, 360);
  // Over a transparent area: opaque stripes unless the alpha is locked.
  EXPECT_EQ(hex(filtered(solid(2, 8, 0), make<ScanlineEffect>(false)->shader)->getPixel32(0, 0)), "FF000000");
  EXPECT_EQ(alphaOf(filtered(solid(2, 8, 0), make<ScanlineEffect>(true)->shader)->getPixel32(0, 0)), 0);
}

TEST_F(EffectsGlTest, TiltshiftWithoutBlurRaisesTheAlphaByANinth) {
  auto image = columns(8, 8, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  EXPECT_TRUE(same(filtered(image, make<TiltshiftEffect>(0, 1)->shader), image));
  // Half transparent red: premultiplied (0.5, 0, 0, 0.5) becomes (0.5, 0, 0, 0.5 + 1/9).
  double alpha = 0.5 + 1.0 / 9;
  auto picture = filtered(solid(4, 4, 0x80FF0000), make<TiltshiftEffect>(0, 1)->shader);
  EXPECT_TRUE(everywhere(picture, [&](int, int) { return argb(alpha, (128.0 / 255) / alpha, 0, 0); }));
}

TEST_F(EffectsGlTest, GrainSparesBlackAndWhiteAndMakesTheImageOpaque) {
  for (double start : {0.0, 3.0, 7.5}) {
    auto grain = make<GrainEffect>(1.6, 1, false);
    grain->shader->findParameter("uTime")->value = {start};
    EXPECT_TRUE(same(filtered(solid(16, 16, 0xFF000000), grain->shader), solid(16, 16, 0xFF000000), 0));
    EXPECT_TRUE(same(filtered(solid(16, 16, 0xFFFFFFFF), grain->shader), solid(16, 16, 0xFFFFFFFF), 0));
    EXPECT_TRUE(same(filtered(solid(16, 16, 0x00000000), grain->shader), solid(16, 16, 0xFF000000), 0));
  }
  // Mid grey keeps its grain, the same on all three channels.
  auto grey = filtered(solid(16, 16, 0x80808080), make<GrainEffect>(1.6, 1, true)->shader);
  int moved = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint32_t pixel = grey->getPixel32(x, y);
      EXPECT_NEAR(alphaOf(pixel), 128, 1) << "the alpha is locked";
      if (!testgl::near(pixel, 0x80808080, 1)) ++moved;
    }
  EXPECT_GT(moved, 0);
}

TEST_F(EffectsGlTest, VcrBendsTheScreenAndAddsItsTone) {
  auto vcr = make<VCRDistortionEffect>(0, true, true, false);
  vcr->setVignette(false);
  auto picture = filtered(solid(512, 256, 0xFF808080), vcr->shader);
  // At iTime 0 the noise is 0: 0.95 x the tone curve of colour + 0.05 + the fringes and ghost.
  double c = 128.0 / 255;
  auto tone = [](double v) { return std::clamp(0.6 * v + 0.4 * v * v, 0.0, 1.0); };
  double r = tone(c + 0.05 + 0.08 * c), g = tone(c + 0.05 + 0.05 * c);
  EXPECT_TRUE(testgl::near(picture->getPixel32(256, 128), argb(0.95, r, g, r), 3)) << hex(picture->getPixel32(256, 128));
  // The corners and the ends of the middle row (0.6 % of the width) fall
  // outside the bent picture.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {511, 0}, {0, 255}, {511, 255}, {0, 128}, {511, 128}, {2, 128}})
    EXPECT_EQ(alphaOf(picture->getPixel32(x, y)), 0) << x << ", " << y;

  // Without a glitch factor the distortion moves nothing, whatever the time
  // (only the fringe lookups past the top and bottom wrap round with it).
  auto image = rows(32, 32, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  auto still = make<VCRDistortionEffect>(0, false, false, true);
  auto wobbly = make<VCRDistortionEffect>(0, true, false, true);
  still->update(1.3);
  wobbly->update(1.3);
  auto moved = filtered(image, wobbly->shader), unmoved = filtered(image, still->shader);
  for (int y = 2; y < 30; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(hex(moved->getPixel32(x, y)), hex(unmoved->getPixel32(x, y))) << x << ", " << y;
}

// -- Wave distortion effects ------------------------------------------------------------------

TEST_F(EffectsGlTest, WiggleMovesOnlyWhatItsModeMoves) {
  auto across = columns(32, 32, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  auto down = rows(32, 32, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  auto wiggle = make<WiggleEffect>();
  EXPECT_TRUE(same(filtered(across, wiggle->shader), across, 0)) << "a new wiggle moves nothing";
  wiggle->set_waveAmplitude(0.1);
  wiggle->set_waveFrequency(10);
  // DREAMY (the unset mode reads 0): x only.
  EXPECT_TRUE(same(filtered(down, wiggle->shader), down, 0));
  EXPECT_FALSE(same(filtered(across, wiggle->shader), across, 0));
  wiggle->set_effectType(WiggleEffectType::WAVY);
  EXPECT_TRUE(same(filtered(across, wiggle->shader), across, 0));
  EXPECT_FALSE(same(filtered(down, wiggle->shader), down, 0));
  // A NaN mode goes to the GPU as 0, DREAMY again.
  wiggle->shader->findParameter("effectType")->value = {std::numeric_limits<double>::quiet_NaN()};
  EXPECT_TRUE(same(filtered(down, wiggle->shader), down, 0));
  // A number outside the modes moves nothing.
  wiggle->set_effectType(static_cast<WiggleEffectType>(9));
  EXPECT_TRUE(same(filtered(across, wiggle->shader), across, 0));
}

TEST_F(EffectsGlTest, WavesWithoutAmplitudeLeaveTheImage) {
  auto image = columns(32, 32, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  auto glitch = make<GlitchEffect>(1, 5, 0);
  glitch->update(0.7);
  EXPECT_TRUE(same(filtered(image, glitch->shader), image, 0));
  // The background distortion adds the moved alpha: doubled where half transparent.
  EXPECT_TRUE(same(filtered(image, make<DistortBGEffect>(1, 5, 0)->shader), image, 0));
  auto half = filtered(solid(8, 8, 0x40FFFFFF), make<DistortBGEffect>(1, 5, 0)->shader);
  EXPECT_NEAR(alphaOf(half->getPixel32(4, 4)), 0x80, 2);
  // Away from the edges a glitch with amplitude tears the picture.
  auto torn = filtered(image, make<GlitchEffect>(0, 5, 0.05)->shader);
  EXPECT_NE(torn->getPixel32(15, 15), image->getPixel32(15, 15));

  // The pulse as built changes nothing: uampmul stays 0.
  auto pulse = make<PulseEffect>(1, 2, 3);
  pulse->update(0.4);
  pulse->set_Enabled(true);
  auto colours = columns(8, 8, {0xFF336699, 0xFFCC8844});
  EXPECT_TRUE(same(filtered(colours, pulse->shader), colours, 0));
  pulse->setValue(pulse->shader, "uampmul", 1);
  EXPECT_FALSE(same(filtered(colours, pulse->shader), colours, 2));
}

TEST_F(EffectsGlTest, PlainLookupsKeepASpritesOwnOpacity) {
  // Drawn half transparent, a sprite under a plain-lookup shader shows its
  // texture's opacity; through flixel_texture2D its own alpha applies.
  auto image = solid(8, 8, 0xFFFF0000);
  EXPECT_EQ(alphaOf(onSprite(image, make<WiggleEffect>()->shader, 0.5)->getPixel32(4, 4)), 255);
  EXPECT_EQ(alphaOf(onSprite(image, make<GlitchEffect>(0, 0, 0)->shader, 0.5)->getPixel32(4, 4)), 255);
  EXPECT_NEAR(alphaOf(onSprite(image, make<BuildingEffect>()->shader, 0.5)->getPixel32(4, 4)), 128, 2);
}

// -- 3D, triangle, bloom and building ---------------------------------------------------------

TEST_F(EffectsGlTest, ThreeDPlaneAtTheEyeShowsTheCentreTexel) {
  // The 5 x 5 picture's texel at (0.5, 0.5) is (2, 2).
  auto image = make<BitmapData>(5, 5, true, 0xFF00FF00);
  image->setPixel32(2, 2, 0xFFFF00FF);
  EXPECT_TRUE(everywhere(filtered(image, make<ThreeDEffect>()->shader), [](int, int) { return 0xFFFF00FFu; }, 0));
  // Mirrored left to right at depth 0.5; texels without blue become transparent.
  auto across = columns(8, 8, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  auto mirrored = filtered(across, make<ThreeDEffect>(0, 0, 0, 0.5)->shader);
  for (int x = 0; x < 8; ++x) {
    uint32_t texel = across->getPixel32(7 - x, 3), got = mirrored->getPixel32(x, 3);
    if ((texel & 0xFF) == 0) EXPECT_EQ(alphaOf(got), 0) << x;
    else EXPECT_EQ(hex(got), hex(texel)) << x;
  }
  // Upside down at depth -0.5.
  auto down = rows(8, 8, {0xFFFF00FF, 0xFF00FFFF, 0xFF0000FF, 0xFFFFFFFF});
  EXPECT_TRUE(everywhere(filtered(down, make<ThreeDEffect>(0, 0, 0, -0.5)->shader),
                         [&](int x, int y) { return down->getPixel32(x, 7 - y); }, 0));
}

TEST_F(EffectsGlTest, BloomAndBuilding) {
  // No blur distance: 2.96 x the colour, clamped on write.
  auto picture = filtered(solid(4, 4, 0xFF331A4C), make<BloomEffect>(0, 1)->shader);
  EXPECT_TRUE(everywhere(picture, [](int, int) { return argb(1, 0x33 * 2.96 / 255, 0x1A * 2.96 / 255, 0x4C * 2.96 / 255); }));
  auto image = columns(8, 4, {0xFF336699, 0xFFCC8844});
  EXPECT_TRUE(same(filtered(image, make<BloomEffect>(1.0 / 512, 0)->shader), image, 0));

  auto building = make<BuildingEffect>();
  EXPECT_TRUE(same(filtered(image, building->shader), image, 0));
  building->setAlpha(1);
  EXPECT_TRUE(everywhere(filtered(image, building->shader), [](int, int) { return 0u; }, 0));
}

TEST_F(EffectsGlTest, PyramidOverTheSky) {
  uint32_t sky = argb(1, 0.4, 0.6, 0.9);
  // A fully transparent texture leaves the background everywhere.
  EXPECT_TRUE(everywhere(filtered(solid(32, 32, 0), make<FuckingTriangleEffect>(0.3, 0.6)->shader),
                         [&](int, int) { return sky; }));
  auto picture = filtered(solid(32, 32, 0xFFFF0000), make<FuckingTriangleEffect>(0, 0.6)->shader);
  EXPECT_TRUE(testgl::near(picture->getPixel32(0, 0), sky)) << hex(picture->getPixel32(0, 0));
  EXPECT_TRUE(testgl::near(picture->getPixel32(16, 16), 0xFFFF0000)) << hex(picture->getPixel32(16, 16));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(alphaOf(picture->getPixel32(x, y)), 255) << x << ", " << y;
}

// -- Application --------------------------------------------------------------------------------

TEST_F(EffectsGlTest, CameraEffectsApplyInTheOrderAdded) {
  auto image = solid(4, 4, 0xFFFFFFFF);
  auto fade = make<BuildingEffect>();
  fade->setAlpha(0.5);
  auto invert = make<InvertColorsEffect>(false)->shader;
  // Faded first: (0.5, 0.5, 0.5, 0.5) inverts to itself, half-transparent white.
  EXPECT_TRUE(everywhere(draw(image, {fade->shader, invert}), [](int, int) { return 0x80FFFFFFu; }));
  // Inverted first: transparent, which the fade leaves alone.
  EXPECT_TRUE(everywhere(draw(image, {invert, fade->shader}), [](int, int) { return 0u; }, 0));
}

TEST_F(EffectsGlTest, ShadersOfOneTextShareAProgramNotTheirValues) {
  auto a = make<BuildingEffect>();
  auto b = make<BuildingEffect>();
  b->setAlpha(1);
  ASSERT_TRUE(a->shader->program());
  EXPECT_EQ(a->shader->program(), b->shader->program());
  auto image = solid(4, 4, 0xFFFFFFFF);
  EXPECT_EQ(hex(onSprite(image, a->shader)->getPixel32(1, 1)), "FFFFFFFF");
  EXPECT_EQ(alphaOf(onSprite(image, b->shader)->getPixel32(1, 1)), 0);
  // Every class of the family compiles and links.
  for (Ref<FlxGraphicsShader> shader :
       std::vector<Ref<FlxGraphicsShader>>{make<ChromaticAberrationShader>(), make<GreyscaleShader>(), make<InvertShader>(),
                                           make<Scanline>(), make<Grain>(), make<Tiltshift>(), make<VCRDistortionShader>(),
                                           make<GlitchShader>(), make<DistortBGShader>(), make<PulseShader>(),
                                           make<WiggleShader>(), make<ThreeDShader>(), make<FuckingTriangle>(),
                                           make<BloomShader>(), make<BuildingShader>()})
    EXPECT_TRUE(shader->program()) << shader->get_class().get_name() << ": " << shader->get_programError();
}
