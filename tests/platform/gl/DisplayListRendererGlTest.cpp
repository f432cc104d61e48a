/*
 * Draws small display trees through the display list renderer into a bitmap and checks single
 * pixels against hand-worked positions and colours. Each test hangs its objects under the
 * fixture's root and calls draw, which renders one frame. The renderer lives for the whole test,
 * so buffers and cached textures carry over from one draw to the next, and some tests depend on
 * that. Textured cases use the engine's quad shader from engineShader, and filter cases put their
 * own main behind that shader's fragment header.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "TestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"
#include "platform/gl/DisplayListRenderer.h"
#include "platform/gl/Shader.h"
#include "platform/gl/ShaderFilter.h"
#include "tests/platform/gl/EngineShaderSources.h"
#include "tests/platform/gl/GlTestWindow.h"

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::BitmapFilter;
using platform::display::Shape;
using platform::display::Sprite;
using platform::gl::DisplayListRenderer;
using platform::gl::Shader;
using platform::gl::ShaderFilter;
using platform::gl::TextureFilter;
using platform::rt::make;
using platform::rt::Ref;
using testgl::near;

namespace {

using testsupport::hex;

// The engine's quad shader, driven the way its batches drive it.
Ref<Shader> engineShader(const Ref<BitmapData>& bitmap) {
  // The caller still has to set the "alpha" parameter before drawing quads. NEAREST keeps texel
  // borders hard, so pixels beside a border can be compared exactly. hasTransform must be true,
  // because without it the fragment code returns the raw texel and ignores alpha;
  // hasColorTransform stays false, so no colour multipliers or offsets are needed.
  auto shader = make<Shader>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  shader->getInput("bitmap")->input = bitmap;
  shader->getInput("bitmap")->filter = TextureFilter::NEAREST;
  shader->getParameter("hasTransform")->setBool(true);
  shader->getParameter("hasColorTransform")->setBool(false);
  return shader;
}

// Four different colours make a flipped or transposed texture show up, and full alpha keeps the
// premultiplied and straight values equal.
Ref<BitmapData> checker() {
  // red green / blue white
  auto b = make<BitmapData>(2, 2, true, 0);
  b->setPixel32(0, 0, 0xFFFF0000);
  b->setPixel32(1, 0, 0xFF00FF00);
  b->setPixel32(0, 1, 0xFF0000FF);
  b->setPixel32(1, 1, 0xFFFFFFFF);
  return b;
}

// The string is static because the returned pointer refers to its buffer and must outlive the
// call. Subtracting from color.a instead of 1 keeps the result premultiplied: red at half alpha,
// (0.5, 0, 0, 0.5), becomes (0, 0.5, 0.5, 0.5), and a fully transparent pixel stays all zero.
const char* invertFragment() {
  static std::string source = std::string(testgl::engineFragmentHeader()) + R"(
void main(void) {
  vec4 color = texture2D(bitmap, openfl_TextureCoordv);
  gl_FragColor = vec4(color.a - color.rgb, color.a);  // inverted, premultiplied
}
)";
  return source.c_str();
}

class DisplayListRendererGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes the shared GL context current before the renderer is created.
    testgl::window();
    renderer = make<DisplayListRenderer>();
    root = make<Sprite>();
  }
  // Each call renders a whole frame of the current tree, so calling it again after a change tests
  // the next frame. The default background is opaque black; tests that look at the alpha of the
  // result pass a transparent one.
  Ref<BitmapData> draw(int w = 64, int h = 48, uint32_t background = 0xFF000000) {
    return renderer->renderToBitmap(*root, w, h, background);
  }
  Ref<DisplayListRenderer> renderer;
  Ref<Sprite> root;
};

// Positions add up and alpha passes down: the child starts at (10 + 4, 5 + 0) and covers x 14 to
// 23 and y 5 to 14, so the black pixels checked lie one step outside. White at the parent's alpha
// of 0.5 over black gives about 0x80 per channel.
TEST_F(DisplayListRendererGlTest, SolidFillsFollowTheTree) {
  auto parent = make<Sprite>();
  parent->set_x(10);
  parent->set_y(5);
  parent->set_alpha(0.5);
  auto child = make<Shape>();
  child->get_graphics()->beginFill(0xFFFFFF, 1);
  child->get_graphics()->drawRect(0, 0, 10, 10);
  child->get_graphics()->endFill();
  child->set_x(4);
  parent->addChild(child);
  root->addChild(parent);
  auto image = draw();
  EXPECT_TRUE(near(image->getPixel32(15, 10), 0xFF808080)) << hex(image->getPixel32(15, 10));
  EXPECT_EQ(hex(image->getPixel32(13, 10)), "FF000000");
  EXPECT_EQ(hex(image->getPixel32(23, 14)), hex(image->getPixel32(15, 10)));
  EXPECT_EQ(hex(image->getPixel32(24, 14)), "FF000000");
  EXPECT_EQ(hex(image->getPixel32(23, 15)), "FF000000");

  // Invisible objects and their children draw nothing.
  parent->set_visible(false);
  EXPECT_EQ(hex(draw()->getPixel32(15, 10)), "FF000000");
}

TEST_F(DisplayListRendererGlTest, CurvesAndCirclesFillTheirArea) {
  auto shape = make<Shape>();
  shape->get_graphics()->beginFill(0x00FF00, 1);
  shape->get_graphics()->drawCircle(20, 20, 10);
  shape->get_graphics()->endFill();
  root->addChild(shape);
  auto image = draw();
  EXPECT_EQ(hex(image->getPixel32(20, 20)), "FF00FF00");
  EXPECT_EQ(hex(image->getPixel32(27, 20)), "FF00FF00");
  // The pixel's centre is 8.5 from the middle on both axes, about 12 away and so beyond the radius
  // of 10.
  EXPECT_EQ(hex(image->getPixel32(28, 28)), "FF000000");  // outside the circle, inside its box
}

TEST_F(DisplayListRendererGlTest, EachListFillsOnlyItsOwnShapes) {
  // The path buffers are reused from list to list: shapes of an earlier
  // list, or of an earlier frame, must not be filled again.
  auto many = make<Shape>();
  many->get_graphics()->beginFill(0xFF0000, 1);
  many->get_graphics()->drawRect(0, 0, 8, 8);
  many->get_graphics()->drawCircle(40, 30, 6);
  many->get_graphics()->drawRoundRect(20, 0, 10, 10, 4);
  many->get_graphics()->endFill();
  auto one = make<Shape>();
  one->get_graphics()->beginFill(0x0000FF, 1);
  one->get_graphics()->drawRect(50, 40, 4, 4);
  one->get_graphics()->endFill();
  root->addChild(many);
  root->addChild(one);
  // The second pass would show shapes left over from the first frame; the pixel at (14, 20)
  // belongs to no shape and must stay background in both.
  for (int frame = 0; frame < 2; ++frame) {
    auto image = draw();
    EXPECT_EQ(hex(image->getPixel32(4, 4)), "FFFF0000") << "frame " << frame;
    EXPECT_EQ(hex(image->getPixel32(40, 30)), "FFFF0000") << "frame " << frame;
    EXPECT_EQ(hex(image->getPixel32(25, 5)), "FFFF0000") << "frame " << frame;
    EXPECT_EQ(hex(image->getPixel32(52, 42)), "FF0000FF") << "frame " << frame;
    EXPECT_EQ(hex(image->getPixel32(14, 20)), "FF000000") << "frame " << frame;
  }
  many->set_visible(false);  // now only the small list is drawn
  auto image = draw();
  EXPECT_EQ(hex(image->getPixel32(4, 4)), "FF000000");
  EXPECT_EQ(hex(image->getPixel32(40, 30)), "FF000000");
  EXPECT_EQ(hex(image->getPixel32(52, 42)), "FF0000FF");
}

// Parameter values have to be captured when drawQuads is called, since the same shader object is
// changed between and after the two calls. That is also why the frame needs two draw calls
// although shader and bitmap are the same.
TEST_F(DisplayListRendererGlTest, TwoBatchesOfOneShaderKeepTheirOwnAlphas) {
  auto bitmap = checker();
  auto shader = engineShader(bitmap);
  auto canvas = make<Sprite>();
  auto g = canvas->get_graphics();
  g->beginShaderFill(shader.get());
  shader->getParameter("alpha")->value = {1, 1, 1, 1};
  // Four alpha values serve the four corners of the one quad. The transform scales the 2 x 2
  // texture by 4, so this quad covers x 0 to 7 and the next one starts at x = 20.
  g->drawQuads({0, 0, 2, 2}, {}, {4, 0, 0, 4, 0, 0});
  shader->getParameter("alpha")->value = {0.5, 0.5, 0.5, 0.5};
  g->drawQuads({0, 0, 2, 2}, {}, {4, 0, 0, 4, 20, 0});
  // The value the shader ends the frame with reaches neither batch.
  shader->getParameter("alpha")->value = {0, 0, 0, 0};
  g->endFill();
  root->addChild(canvas);
  // On a transparent background the second quad's half alpha survives into the result. The bitmap
  // holds straight colour, so red still reads FF beside an alpha of 80.
  auto image = draw(64, 48, 0x00000000);
  EXPECT_EQ(hex(image->getPixel32(1, 1)), "FFFF0000");
  EXPECT_TRUE(near(image->getPixel32(21, 1), 0x80FF0000)) << hex(image->getPixel32(21, 1));
  EXPECT_EQ(renderer->get_drawCalls(), 2);
}

TEST_F(DisplayListRendererGlTest, TextureUnderCameraZoomLandsOnExpectedPixels) {
  // A camera: flash sprite at the view's centre, a clipping sprite moved
  // back by half the view, the canvas scaled by the zoom.
  auto bitmap = checker();
  auto shader = engineShader(bitmap);
  auto flash = make<Sprite>();
  flash->set_x(32);
  flash->set_y(24);
  auto clip = make<Sprite>();
  // A scroll rectangle starting at (0, 0) shifts nothing and only clips. The clip's (-32, -24)
  // cancels the flash sprite's position, so the canvas alone decides where things land: screen x =
  // 2 * x - 32 and y = 2 * y - 24.
  clip->set_scrollRect(make<platform::geom::Rectangle>(0, 0, 64, 48).get());
  clip->set_x(-32);
  clip->set_y(-24);
  auto canvas = make<Sprite>();
  canvas->set_scaleX(2);
  canvas->set_scaleY(2);
  canvas->set_x(-32);  // -0.5 x width x (zoom - 1)
  canvas->set_y(-24);
  flash->addChild(clip);
  clip->addChild(canvas);
  root->addChild(flash);
  shader->getParameter("alpha")->value = {1, 1, 1, 1};
  canvas->get_graphics()->beginShaderFill(shader.get());
  canvas->get_graphics()->drawQuads({0, 0, 2, 2}, {}, {1, 0, 0, 1, 20, 20});
  auto image = draw();
  // At zoom 2 the view shows game x 16..48 and y 12..36: game pixel (20, 20)
  // is screen ((20 - 16) x 2, (20 - 12) x 2) = (8, 16), each texel 2 x 2.
  EXPECT_EQ(hex(image->getPixel32(8, 16)), "FFFF0000");
  EXPECT_EQ(hex(image->getPixel32(9, 17)), "FFFF0000");
  EXPECT_EQ(hex(image->getPixel32(10, 16)), "FF00FF00");
  EXPECT_EQ(hex(image->getPixel32(8, 18)), "FF0000FF");
  EXPECT_EQ(hex(image->getPixel32(11, 19)), "FFFFFFFF");
  // The quad covers x 8 to 11 and y 16 to 19; this pixel and the next one touch its corners from
  // outside.
  EXPECT_EQ(hex(image->getPixel32(12, 20)), "FF000000");
  EXPECT_EQ(hex(image->getPixel32(7, 15)), "FF000000");
}

TEST_F(DisplayListRendererGlTest, ScrollRectClipsAndOffsets) {
  auto view = make<Sprite>();
  view->set_x(10);
  view->set_y(10);
  // The rectangle's origin moves to the view's position, so the window on screen covers x 10 to 29
  // and y 10 to 19. The content is shifted back by 5 and would begin at x = 5, which is why the
  // pixel at x = 9 shows that the clip works and not just the offset.
  view->set_scrollRect(make<platform::geom::Rectangle>(5, 5, 20, 10).get());
  auto content = make<Shape>();
  content->get_graphics()->beginFill(0xFF0000, 1);
  // The fill is left open without endFill and must still be drawn.
  content->get_graphics()->drawRect(0, 0, 100, 100);
  view->addChild(content);
  root->addChild(view);
  auto image = draw();
  EXPECT_EQ(hex(image->getPixel32(10, 10)), "FFFF0000");
  EXPECT_EQ(hex(image->getPixel32(29, 19)), "FFFF0000");
  EXPECT_EQ(hex(image->getPixel32(30, 15)), "FF000000");
  EXPECT_EQ(hex(image->getPixel32(15, 20)), "FF000000");
  EXPECT_EQ(hex(image->getPixel32(9, 15)), "FF000000");
}

TEST_F(DisplayListRendererGlTest, ShaderFilterCoversTheWholeCamera) {
  auto camera = make<Sprite>();
  auto g = camera->get_graphics();
  g->beginFill(0xFF0000, 1);
  g->drawRect(0, 0, 32, 48);
  // A new beginFill replaces the fill for the shapes that follow, so one graphics object holds a
  // red left half and a blue right half.
  g->beginFill(0x0000FF, 1);
  g->drawRect(32, 0, 32, 48);
  g->endFill();
  auto invert = make<Shader>(testgl::engineVertexSource(), invertFragment());
  camera->set_filters({make<ShaderFilter>(invert)});
  root->addChild(camera);
  auto image = draw();
  // The complement of opaque red is cyan and that of blue is yellow; checking both halves shows
  // that the filter reaches across the whole picture.
  EXPECT_EQ(hex(image->getPixel32(5, 5)), "FF00FFFF");
  EXPECT_EQ(hex(image->getPixel32(40, 40)), "FFFFFF00");
  // Two filters in order: inverting twice gives the picture back.
  camera->set_filters({make<ShaderFilter>(invert), make<ShaderFilter>(invert)});
  image = draw();
  EXPECT_EQ(hex(image->getPixel32(5, 5)), "FFFF0000");
  EXPECT_EQ(hex(image->getPixel32(40, 40)), "FF0000FF");
}

TEST_F(DisplayListRendererGlTest, RotatedAlphaQuadThroughShaderAndFilter) {
  // What the demo shows: a textured quad turned 90 degrees at half alpha,
  // then a filter over the result.
  auto bitmap = make<BitmapData>(8, 4, true, 0xFFFF0000);
  auto shader = engineShader(bitmap);
  auto holder = make<Sprite>();
  holder->set_x(40);
  holder->set_y(10);
  // A quarter turn takes a local point (x, y) to (40 - y, 10 + x). The 8 x 4 bitmap scaled by 2 is
  // 16 x 8, so its long side runs down the screen.
  holder->set_rotation(90);
  holder->set_alpha(0.5);
  shader->getParameter("alpha")->value = {1, 1, 1, 1};
  holder->get_graphics()->beginShaderFill(shader.get());
  holder->get_graphics()->drawQuads({0, 0, 8, 4}, {}, {2, 0, 0, 2, 0, 0});
  auto scene = make<Sprite>();
  scene->addChild(holder);
  // The filter sits on the parent, so it works on the quad after the holder's rotation and alpha
  // have been applied.
  scene->set_filters({make<ShaderFilter>(make<Shader>(testgl::engineVertexSource(), invertFragment()))});
  root->addChild(scene);
  auto image = draw(64, 48, 0x00000000);
  // Turned: x from 32 to 40, y from 10 to 26. Red at half alpha inverted is (0, 0.5, 0.5) at 0.5.
  EXPECT_TRUE(near(image->getPixel32(36, 18), 0x8000FFFF, 3)) << hex(image->getPixel32(36, 18));
  EXPECT_TRUE(near(image->getPixel32(33, 11), 0x8000FFFF, 3)) << hex(image->getPixel32(33, 11));
  EXPECT_TRUE(near(image->getPixel32(39, 25), 0x8000FFFF, 3)) << hex(image->getPixel32(39, 25));
  EXPECT_EQ(hex(image->getPixel32(44, 18)), "00000000");
  EXPECT_EQ(hex(image->getPixel32(36, 28)), "00000000");
}

TEST_F(DisplayListRendererGlTest, TexturesFollowTheBitmapsVersion) {
  auto bitmap = make<BitmapData>(4, 4, true, 0xFF00FF00);
  auto shown = make<Bitmap>(bitmap);
  root->addChild(shown);
  EXPECT_EQ(hex(draw()->getPixel32(1, 1)), "FF00FF00");
  // The reference belongs to the renderer's cache entry, which the last draw of the test drops, so
  // it must not be read after that.
  auto& texture = renderer->get_textures().get(*bitmap);
  EXPECT_EQ(texture.uploads, 1);
  draw();
  EXPECT_EQ(texture.uploads, 1);  // unchanged bitmap: no upload
  // Writing a pixel marks the bitmap as changed, so the next draw uploads it once more; the
  // untouched pixel at (2, 2) must survive that upload.
  bitmap->setPixel32(1, 1, 0xFFFF00FF);
  auto image = draw();
  EXPECT_EQ(texture.uploads, 2);
  EXPECT_EQ(hex(image->getPixel32(1, 1)), "FFFF00FF");
  EXPECT_EQ(hex(image->getPixel32(2, 2)), "FF00FF00");
  // A bitmap that is gone leaves the cache at the end of the next frame.
  root->removeChild(shown);
  // The local references have to go as well as the child in the tree, since any one of them would
  // keep the bitmap alive and its texture cached.
  shown = nullptr;
  bitmap = nullptr;
  draw();
  EXPECT_EQ(renderer->get_textures().get_size(), 0);
}

TEST_F(DisplayListRendererGlTest, BitmapsTakeColourTransformAndBlend) {
  auto bitmap = make<BitmapData>(4, 4, true, 0xFFFFFFFF);
  auto shown = make<Bitmap>(bitmap);
  // Multipliers of 1, 0, 0 keep only the red of the white bitmap.
  platform::geom::ColorTransform tint(1, 0, 0, 1, 0, 0, 0, 0);
  shown->setColorTransform(tint);
  root->addChild(shown);
  EXPECT_EQ(hex(draw()->getPixel32(1, 1)), "FFFF0000");
  shown->set_blendMode(platform::display::BlendMode::ADD);
  // Back to the default transform: with the tint still on, red added to the blue background would
  // give FFFF00FF instead of white.
  shown->setColorTransform(platform::geom::ColorTransform());
  EXPECT_EQ(hex(draw(8, 8, 0xFF0000FF)->getPixel32(1, 1)), "FFFFFFFF");
}

TEST_F(DisplayListRendererGlTest, StrokesGoThroughTheRasteriser) {
  auto shape = make<Shape>();
  // A line of thickness 4 along y = 20 covers about y 18 to 22. The first pixel checked lies well
  // inside it and the second is clear of it, so neither depends on how the stroke's edge is
  // smoothed.
  shape->get_graphics()->lineStyle(4, 0xFFFF00, 1);
  shape->get_graphics()->moveTo(10, 20);
  shape->get_graphics()->lineTo(50, 20);
  root->addChild(shape);
  auto image = draw();
  EXPECT_TRUE(near(image->getPixel32(30, 20), 0xFFFFFF00, 8)) << hex(image->getPixel32(30, 20));
  EXPECT_EQ(hex(image->getPixel32(30, 30)), "FF000000");
}

}  // namespace
