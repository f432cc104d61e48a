// The sprite: loading and switching graphics and frames, hitbox helpers,
// facing and clipping, drawing into cameras, colour, and pixel operations.

#include "engine/core/FlxSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxGradient.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

namespace {

using flixel::FlxCamera;
using flixel::FlxCameraList;
using flixel::FlxG;
using flixel::FlxObject;
using flixel::FlxSprite;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxTileFrames;
using flixel::math::FlxMatrix;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::display::BitmapData;
using platform::display::BlendMode;
using platform::geom::ColorTransform;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

// Records the drawing calls a sprite makes.
class RecordingCamera : public FlxCamera {
 public:
  // Same size and zoom as the view that SetUp writes into the camera, so positions from 0 to 640
  // across are on screen.
  RecordingCamera() : FlxCamera(0, 0, 640, 480, 1) {}

  // The matrix route. This override renders nothing: it counts the call and keeps the arguments
  // the tests compare. The parameters cast to void are ignored, so a test that needs the blend
  // mode or shader has to record it here first.
  void drawPixels(FlxFrame* frame, BitmapData* pixels, const FlxMatrix& matrix, ColorTransform* transform,
                  std::optional<BlendMode> blend, bool smoothing,
                  flixel::graphics::tile::FlxGraphicsShader* shader) override {
    (void)pixels, (void)blend, (void)shader;
    ++drawCalls;
    lastFrame = frame;
    // The matrix arrives by reference and belongs to the caller, so its six values are copied. A
    // later draw can then change the caller's matrix without altering what was recorded.
    lastMatrix.setTo(matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
    // Stored as a bare pointer, because the tests ask whether the camera got the sprite's own
    // transform object and not merely an equal one.
    lastTransform = transform;
    lastSmoothing = smoothing;
  }
  // The copy route, taken for simple sprites under blit rendering. Only the bitmap and the
  // destination point are kept, as there is no matrix to record.
  void copyPixels(FlxFrame* frame, BitmapData* pixels, platform::geom::Rectangle* sourceRect,
                  const platform::geom::Point& destPoint, ColorTransform* transform, std::optional<BlendMode> blend,
                  bool smoothing, flixel::graphics::tile::FlxGraphicsShader* shader) override {
    (void)frame, (void)sourceRect, (void)transform, (void)blend, (void)smoothing, (void)shader;
    ++copyCalls;
    lastPixels = pixels;
    lastPoint = destPoint;
  }

  // The counters run for the whole test and are not cleared between draws, so an expected count is
  // the sum of the draw() calls made so far.
  int drawCalls = 0;
  int copyCalls = 0;
  // The recorded pointers own nothing. Read them while the sprite that was drawn still exists and
  // still holds the same frame and pixels.
  FlxFrame* lastFrame = nullptr;
  BitmapData* lastPixels = nullptr;
  FlxMatrix lastMatrix;
  ColorTransform* lastTransform = nullptr;
  bool lastSmoothing = false;
  platform::geom::Point lastPoint;
};

// Colours are written as alpha, red, green, blue, so the default is opaque white and a leading 00
// byte would give a transparent bitmap.
Ref<BitmapData> bitmap(int32_t w, int32_t h, uint32_t color = 0xFFFFFFFF) {
  return make<BitmapData>(w, h, true, color);
}

// Rendering mode, graphic cache and cameras are global state in FlxG and FlxCamera. The fixture
// rebuilds them before each test and clears them afterwards, so use counts and cache keys from one
// test do not reach the next.
class FlxSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With persistence off, a graphic leaves the cache once its use count falls to zero.
    // GraphicUseCountFollowsTheSprites depends on this.
    FlxGraphic::defaultPersist = false;
    // The pointer can still be null when the first test runs, hence the check. An existing cache
    // is emptied before it is replaced.
    if (FlxG::bitmap) FlxG::bitmap->reset();
    FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
    // Tile rendering is the default for these tests. The mode has to be set before a sprite is
    // made, because the constructor picks useFramePixels from it.
    useTileRendering(true);
    camera = make<RecordingCamera>();
    // The view of a 640 x 480 camera at zoom 1, whatever the camera computes.
    camera->scroll->set(0, 0);
    // These four values decide which sprites count as visible: with offset 0 and width 640, the
    // view ends exactly at x = 640, the edge that IsOnScreen probes.
    camera->viewOffsetX = 0;
    camera->viewOffsetY = 0;
    camera->viewOffsetWidth = 640;
    camera->viewOffsetHeight = 480;
    camera->pixelPerfectRender = false;
    // isOnScreen() without an argument uses this camera, while draw() goes through the default
    // camera list set below. Both must refer to the recorder, or the tests would watch the wrong
    // camera.
    FlxG::camera = camera;
    auto list = make<FlxCameraList>();
    list->push(camera);
    FlxCamera::_defaultCameras = list;
  }
  void TearDown() override {
    // The camera is referenced from the default list, from FlxG and from the fixture. All three
    // references are dropped before the cache is emptied.
    FlxCamera::_defaultCameras = nullptr;
    FlxG::camera = nullptr;
    camera = nullptr;
    FlxG::bitmap->reset();
    useTileRendering(false);
    FlxG::renderTile = false;
  }

  // Keeps the two flags opposite, so exactly one mode is on. Tests that want blit rendering call
  // this before they make their sprite.
  static void useTileRendering(bool tile) {
    FlxG::renderTile = tile;
    FlxG::renderBlit = !tile;
  }

  // Puts a fresh bitmap in the cache under the given key, so a test can look it up by name or
  // watch its use count. The false means the key is used as given and not made unique.
  static Ref<FlxGraphic> cached(int32_t w, int32_t h, const std::string& key, uint32_t color = 0xFFFFFFFF) {
    return FlxGraphic::fromBitmapData(bitmap(w, h, color), false, key);
  }

  Ref<RecordingCamera> camera;
};

// -- Construction and loading -------------------------------------------------------

TEST_F(FlxSpriteTest, NewSpriteHasNoGraphicAndDefaultState) {
  auto sprite = make<FlxSprite>(5, 6);
  EXPECT_EQ(sprite->x, 5);
  EXPECT_EQ(sprite->y, 6);
  EXPECT_EQ(sprite->frame, nullptr);
  EXPECT_EQ(sprite->graphic, nullptr);
  EXPECT_EQ(sprite->frameWidth, 0);
  EXPECT_EQ(sprite->alpha, 1);
  EXPECT_EQ(sprite->color.bits(), 0xFFFFFFu);
  EXPECT_EQ(sprite->facing, FlxObject::RIGHT);
  EXPECT_EQ(sprite->scale->x, 1);
  EXPECT_EQ(sprite->scale->y, 1);
  EXPECT_FALSE(sprite->useFramePixels) << "tile rendering keeps no frame pixels";
  EXPECT_EQ(sprite->get_flixelType(), FlxObject::OBJECT);
  ASSERT_NE(sprite->animation, nullptr);

  // The first sprite was built under tile rendering; switching the mode and building a second one
  // shows that the choice is made at construction.
  useTileRendering(false);
  EXPECT_TRUE(make<FlxSprite>()->useFramePixels) << "blit rendering always keeps them";
}

TEST_F(FlxSpriteTest, SimpleGraphicIsLoadedAtConstruction) {
  auto g = cached(30, 20, "simple");
  auto sprite = make<FlxSprite>(0, 0, g);
  EXPECT_EQ(sprite->graphic, g);
  EXPECT_EQ(sprite->frameWidth, 30);
  EXPECT_EQ(sprite->get_height(), 20);
  // The count is of users such as sprites. The reference held by the local variable does not add
  // to it, so one sprite gives 1.
  EXPECT_EQ(g->get_useCount(), 1);
}

TEST_F(FlxSpriteTest, LoadGraphicCutsFrames) {
  struct Case {
    bool animated;
    int32_t frameWidth, frameHeight;
    int32_t numFrames, expectWidth, expectHeight;
  };
  // Every case cuts a 300 x 100 image. A width of 0 takes the shorter side, 100, which gives 3
  // frames. 50 x 0 becomes 50 x 50, so 6 columns times 2 rows make 12. 150 x 0 would be 150 tall
  // but is held to 100, leaving 2. 100 x 50 gives 3 times 2, or 6.
  const Case cases[] = {
      {true, 0, 0, 3, 100, 100},     // square frames from the shorter side
      {false, 50, 40, 1, 300, 100},  // not animated: the frame size plays no part
      {true, 50, 0, 12, 50, 50},     // height follows the width
      {true, 150, 0, 2, 150, 100},   // ... but not beyond the image
      {true, 100, 50, 6, 100, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "animated " << c.animated << " " << c.frameWidth << "x" << c.frameHeight);
    FlxG::bitmap->reset();
    auto sprite = make<FlxSprite>();
    sprite->loadGraphic(bitmap(300, 100), c.animated, c.frameWidth, c.frameHeight);
    EXPECT_EQ(sprite->numFrames, c.numFrames);
    EXPECT_EQ(sprite->frameWidth, c.expectWidth);
    EXPECT_EQ(sprite->frameHeight, c.expectHeight);
    EXPECT_EQ(sprite->get_width(), c.expectWidth);
    // Loading also puts the pivot at the middle of one frame, not of the whole sheet: 50 for a
    // frame 100 wide.
    EXPECT_EQ(sprite->origin->x, c.expectWidth / 2.0);
    EXPECT_EQ(sprite->animation->frameIndex, 0);
  }
}

TEST_F(FlxSpriteTest, LoadGraphicOfMissingAssetLeavesSpriteAsItWas) {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(4, 4);
  auto before = sprite->graphic;
  // The call returns the sprite even when the asset is not found, so chained calls keep working.
  // The earlier 4 x 4 graphic stays in place, and a caller cannot detect the failure from the
  // return value.
  EXPECT_EQ(sprite->loadGraphic("no/such/image.png"), sprite.get());
  EXPECT_EQ(sprite->graphic, before);
  EXPECT_EQ(sprite->frameWidth, 4);
}

TEST_F(FlxSpriteTest, MakeGraphicSharesOneBitmapWithoutUnique) {
  auto a = make<FlxSprite>();
  auto b = make<FlxSprite>();
  a->makeGraphic(10, 20, 0xFFFF0000u);
  b->makeGraphic(10, 20, 0xFFFF0000u);
  ASSERT_NE(a->graphic, nullptr);
  EXPECT_EQ(a->graphic, b->graphic);
  // The key is width, height and the colour printed as a signed 32-bit number: 0xFFFF0000 is
  // 4294901760, and subtracting 4294967296 gives -65536. A change in this format would break
  // lookups by key.
  EXPECT_EQ(a->graphic->key, "10x20:-65536");
  EXPECT_EQ(FlxG::bitmap->get("10x20:-65536"), a->graphic);
  EXPECT_EQ(a->graphic->get_useCount(), 2);

  // By design: drawing into one changes what the other shows.
  a->get_pixels()->setPixel32(1, 1, 0xFF00FF00u);
  EXPECT_EQ(b->get_pixels()->getPixel32(1, 1), 0xFF00FF00u);

  auto c = make<FlxSprite>();
  // The last argument asks for a unique graphic. The shared bitmap already has a green pixel at
  // (1, 1), so finding red there shows that a new bitmap was made.
  c->makeGraphic(10, 20, 0xFFFF0000u, true);
  EXPECT_NE(c->graphic, a->graphic);
  EXPECT_EQ(c->get_pixels()->getPixel32(1, 1), 0xFFFF0000u);
}

TEST_F(FlxSpriteTest, GraphicUseCountFollowsTheSprites) {
  auto g = cached(8, 8, "counted");
  auto a = make<FlxSprite>();
  a->loadGraphic(g);
  // A clone shares the graphic instead of copying it, and counts as a second user.
  auto b = a->clone();
  EXPECT_EQ(b->graphic, g);
  EXPECT_EQ(g->get_useCount(), 2);

  // Setting null frames clears frame, frames and graphic together and gives back this sprite's use
  // of the graphic. The other sprite's use is untouched, so the count goes from 2 to 1.
  b->set_frames(nullptr);
  EXPECT_EQ(b->frame, nullptr);
  EXPECT_EQ(b->frames, nullptr);
  EXPECT_EQ(b->graphic, nullptr);
  EXPECT_EQ(g->get_useCount(), 1);

  a->destroy();
  // The local reference keeps the graphic object alive, which is why its count can still be read
  // after it has left the cache.
  EXPECT_EQ(g->get_useCount(), 0);
  EXPECT_EQ(FlxG::bitmap->get("counted"), nullptr) << "an unused graphic leaves the cache";
}

TEST_F(FlxSpriteTest, SetPixelsMakesTheBitmapTheWholeImage) {
  auto bmp = bitmap(12, 7);
  auto sprite = make<FlxSprite>();
  EXPECT_EQ(sprite->set_pixels(bmp), bmp);
  ASSERT_NE(sprite->graphic, nullptr);
  // The sprite works on the caller's bitmap itself, not on a copy, so later changes to either are
  // changes to both.
  EXPECT_EQ(sprite->get_pixels(), bmp);
  EXPECT_EQ(sprite->frameWidth, 12);
  EXPECT_EQ(sprite->frameHeight, 7);

  // A bitmap already cached is found under its key.
  auto other = make<FlxSprite>();
  other->set_pixels(bmp);
  EXPECT_EQ(other->graphic, sprite->graphic);
  EXPECT_EQ(sprite->graphic->get_useCount(), 2);
}

TEST_F(FlxSpriteTest, LoadRotatedGraphicMakesAPrerotatedSheet) {
  auto sprite = make<FlxSprite>();
  sprite->loadRotatedGraphic(bitmap(10, 10), 16);
  // 16 rotations spread over a full turn are 360 / 16 = 22.5 degrees apart.
  EXPECT_EQ(sprite->bakedRotationAngle, 22.5);
  EXPECT_EQ(sprite->numFrames, 16);
  EXPECT_EQ(sprite->frameWidth, 10);

  // The new angle's frame shows before the next update.
  sprite->set_angle(45);
  EXPECT_EQ(sprite->animation->frameIndex, 2);
  EXPECT_EQ(sprite->frame, sprite->frames->frames[2]);
}

TEST_F(FlxSpriteTest, LoadRotatedGraphicFrameOfANarrowStripFails) {
  auto sprite = make<FlxSprite>();
  try {
    // A single frame is taken from a strip of square frames as tall as the image. Here 5 / 10
    // gives 0 whole frames, and the frame index is then taken modulo that zero.
    sprite->loadRotatedGraphic(bitmap(5, 10), 4, 0);
    FAIL() << "expected an error";
  } catch (const platform::rt::Error& e) {
    EXPECT_STREQ(e.what(), "Mod by 0 Error.");
  }
}

TEST_F(FlxSpriteTest, LoadGraphicFromSpriteSharesFramesAnimationsAndClip) {
  auto source = make<FlxSprite>();
  source->loadGraphic(bitmap(40, 10), true, 10, 10);
  source->antialiasing = true;
  source->animation->add("walk", std::vector<int32_t>{1, 2, 3});
  auto clip = FlxRect::get(1, 1, 5, 5);
  source->set_clipRect(clip);

  auto copy = make<FlxSprite>();
  // Frames and clip rectangle are shared by reference. Changing the values inside the rectangle
  // through one sprite therefore changes the object the other one holds.
  copy->loadGraphicFromSprite(source.get());
  EXPECT_EQ(copy->frames, source->frames);
  EXPECT_TRUE(copy->antialiasing);
  EXPECT_NE(copy->animation->getByName("walk"), nullptr);
  EXPECT_EQ(copy->clipRect, clip) << "the same rectangle object";
}

// -- Frames ------------------------------------------------------------------------------

TEST_F(FlxSpriteTest, SetFramesKeepsThePlayingAnimationWhileSetFramesDropsIt) {
  auto sprite = make<FlxSprite>();
  sprite->loadGraphic(bitmap(600, 100), true, 100, 100);
  sprite->animation->add("idle", std::vector<int32_t>{0, 1, 2, 3, 4, 5}, 10);
  // The last argument starts the animation at its fourth frame. A start at 0 could not show
  // whether setFrames keeps the position or restarts.
  sprite->animation->play("idle", false, false, 3);
  // The new atlas has 6 frames like the old sheet, so the animation's indices 0 to 5 remain valid
  // after the switch.
  auto atlas = FlxTileFrames::fromGraphic(cached(600, 100, "atlas2"), FlxPoint::get(100, 100));

  // Despite the similar names, the two calls differ: setFrames restores the animations and the
  // current position, while set_frames below is the plain property setter and throws them away.
  sprite->setFrames(atlas);
  EXPECT_EQ(sprite->frames, atlas);
  ASSERT_NE(sprite->animation->get_curAnim(), nullptr);
  EXPECT_EQ(sprite->animation->get_name().value_or(""), "idle");
  EXPECT_EQ(sprite->animation->get_curAnim()->curFrame, 3);
  EXPECT_EQ(sprite->frame, atlas->frames[3]);

  // The same atlas is assigned again, so the loss of the animations comes from the setter and not
  // from a change of frames.
  sprite->set_frames(atlas);
  EXPECT_EQ(sprite->animation->get_curAnim(), nullptr);
  EXPECT_EQ(sprite->animation->getByName("idle"), nullptr);
  EXPECT_EQ(sprite->frame, atlas->frames[0]);
}

TEST_F(FlxSpriteTest, SetFrameNullShowsTheFirstFrame) {
  auto sprite = make<FlxSprite>();
  sprite->loadGraphic(bitmap(30, 10), true, 10, 10);
  sprite->animation->set_frameIndex(2);
  // Cleared by hand so that the true seen below can only come from set_frame.
  sprite->dirty = false;
  EXPECT_EQ(sprite->set_frame(nullptr), sprite->frames->frames[0]);
  EXPECT_TRUE(sprite->dirty);
  ASSERT_NE(sprite->_frame, nullptr);
  EXPECT_NE(sprite->_frame, sprite->frame) << "the drawn frame is the sprite's own copy";
}

TEST_F(FlxSpriteTest, FirstDrawWithoutGraphicLoadsThePlaceholder) {
  auto sprite = make<FlxSprite>();
  sprite->draw();
  ASSERT_NE(sprite->graphic, nullptr);
  EXPECT_EQ(sprite->graphic->key, "flixel/images/logo/default.png");
  EXPECT_GT(sprite->frameWidth, 0);
  // The placeholder is loaded and drawn within the same draw() call; no frame is skipped.
  EXPECT_EQ(camera->drawCalls, 1);
}

TEST_F(FlxSpriteTest, ClearedFramesDrawThePlaceholderNotTheOldImage) {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(10, 10);
  sprite->set_frames(nullptr);
  // The drawn copy has to go along with the frames. If it stayed, the next draw could still show
  // the old image.
  EXPECT_EQ(sprite->_frame, nullptr);
  sprite->draw();
  ASSERT_NE(sprite->graphic, nullptr);
  EXPECT_EQ(sprite->graphic->key, flixel::system::FlxAssets::DEFAULT_LOGO);
}

// -- Size and pivot ----------------------------------------------------------------------

TEST_F(FlxSpriteTest, UpdateHitboxMatchesTheScaledImage) {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(100, 50);
  sprite->scale->set(2, 2);
  // The hitbox becomes 100 * 2 by 50 * 2. The image grows about its centre, so the offset is minus
  // half the growth: -(200 - 100) / 2 = -50 and -(100 - 50) / 2 = -25. The pivot stays in unscaled
  // frame units, at 50 and 25.
  sprite->updateHitbox();
  EXPECT_EQ(sprite->get_width(), 200);
  EXPECT_EQ(sprite->get_height(), 100);
  EXPECT_EQ(sprite->offset->x, -50);
  EXPECT_EQ(sprite->offset->y, -25);
  EXPECT_EQ(sprite->origin->x, 50);
  EXPECT_EQ(sprite->origin->y, 25);
}

TEST_F(FlxSpriteTest, SetGraphicSize) {
  struct Case {
    int32_t w, h;
    double sx, sy;
  };
  // On a 100 x 50 image, a side of 0 follows the other side's scale: 200 / 100 = 2 for both, and
  // likewise 100 / 50 = 2. Two positive sides scale independently, 50 / 100 = 0.5 and 100 / 50 =
  // 2. If neither side is positive, the scale is left as it was.
  const Case cases[] = {{200, 0, 2, 2}, {0, 100, 2, 2}, {50, 100, 0.5, 2}, {0, 0, 1, 1}, {-3, -1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    auto sprite = make<FlxSprite>();
    sprite->makeGraphic(100, 50);
    sprite->setGraphicSize(c.w, c.h);
    EXPECT_DOUBLE_EQ(sprite->scale->x, c.sx);
    EXPECT_DOUBLE_EQ(sprite->scale->y, c.sy);
    EXPECT_EQ(sprite->get_width(), 100) << "the hitbox waits for updateHitbox";
  }
}

TEST_F(FlxSpriteTest, CenterOffsetsCanMoveTheSprite) {
  auto sprite = make<FlxSprite>(10, 10);
  sprite->makeGraphic(100, 100);
  sprite->setSize(60, 80);
  // The offset is half the difference between frame and hitbox: (100 - 60) / 2 = 20 and (100 - 80)
  // / 2 = 10. Passing true also adds it to the position, which turns 10, 10 into 30, 20 and keeps
  // the image where it was on screen.
  sprite->centerOffsets(true);
  EXPECT_EQ(sprite->offset->x, 20);
  EXPECT_EQ(sprite->offset->y, 10);
  EXPECT_EQ(sprite->x, 30);
  EXPECT_EQ(sprite->y, 20);

  // Uses the position plus half the frame, 30 + 50 and 20 + 50. The smaller hitbox plays no part;
  // its own middle would be at x = 60.
  auto mid = sprite->getGraphicMidpoint();
  EXPECT_EQ(mid->x, 80);
  EXPECT_EQ(mid->y, 70);
}

// -- Facing, flips, clipping -------------------------------------------------------------

TEST_F(FlxSpriteTest, FacingAppliesTheStoredFlips) {
  auto sprite = make<FlxSprite>();
  // This only stores the flips for the direction. They take effect when set_facing is called.
  sprite->setFacingFlip(FlxObject::LEFT, true, false);
  sprite->set_facing(FlxObject::LEFT);
  EXPECT_TRUE(sprite->flipX);
  EXPECT_EQ(sprite->_facingHorizontalMult, -1);
  sprite->set_facing(FlxObject::UP);
  EXPECT_EQ(sprite->facing, FlxObject::UP);
  EXPECT_TRUE(sprite->flipX) << "a direction without an entry keeps the flips";

  auto table = Reflection::getField(*sprite, "_facingFlip");
  EXPECT_FALSE(table.isNull());
}

TEST_F(FlxSpriteTest, FlipSetsDirtyOnlyOnChange) {
  auto sprite = make<FlxSprite>();
  // A sprite may be dirty from construction, so the flag is cleared to make the effect of each
  // setter visible.
  sprite->dirty = false;
  sprite->set_flipY(false);
  EXPECT_FALSE(sprite->dirty);
  sprite->set_flipY(true);
  EXPECT_TRUE(sprite->dirty);
}

TEST_F(FlxSpriteTest, ClipRectIsRoundedInPlaceAndClipsTheDrawnFrame) {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(20, 20);
  auto rect = FlxRect::get(0.4, 0.6, 10.5, 9.49);
  // Each of the four values is rounded separately to the nearest whole number: 0.4 to 0, 0.6 to 1,
  // 10.5 to 11, 9.49 to 9. The caller's rectangle is the one modified, so pass a copy if the
  // fractions are still needed.
  EXPECT_EQ(sprite->set_clipRect(rect), rect);
  EXPECT_EQ(sprite->clipRect, rect);
  EXPECT_EQ(rect->x, 0);
  EXPECT_EQ(rect->y, 1);
  EXPECT_EQ(rect->width, 11);
  EXPECT_EQ(rect->height, 9);
  EXPECT_EQ(sprite->_frame->frame->width, 11);
  EXPECT_EQ(sprite->_frame->frame->height, 9);

  // Null removes the clip and rebuilds the drawn frame from the full 20-pixel image, so clipping
  // does not destroy anything.
  sprite->set_clipRect(nullptr);
  EXPECT_EQ(sprite->_frame->frame->width, 20);
}

// -- Drawing ----------------------------------------------------------------------------

TEST_F(FlxSpriteTest, AlphaZeroMakesNoCameraCall) {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(10, 10);
  sprite->set_alpha(0);
  sprite->draw();
  EXPECT_EQ(camera->drawCalls + camera->copyCalls, 0);
  // Only an alpha of exactly zero skips the camera; a barely visible sprite is still drawn.
  sprite->set_alpha(0.01);
  sprite->draw();
  EXPECT_EQ(camera->drawCalls, 1);
}

TEST_F(FlxSpriteTest, CamerasThatCannotShowTheSpriteAreSkipped) {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(10, 10);
  camera->set_visible(false);
  // First an invisible camera, then a visible one with the sprite at 700, past the right edge at
  // 640. The count is checked once, so neither draw may reach the camera.
  sprite->draw();
  camera->set_visible(true);
  sprite->x = 700;
  sprite->draw();
  EXPECT_EQ(camera->drawCalls, 0);
}

TEST_F(FlxSpriteTest, TileRenderingDrawsAQuadUnderTheSpriteMatrix) {
  auto sprite = make<FlxSprite>(10, 20);
  sprite->makeGraphic(10, 10);
  sprite->antialiasing = true;
  sprite->draw();
  ASSERT_EQ(camera->drawCalls, 1) << "even an unrotated, unscaled sprite is a quad";
  EXPECT_EQ(camera->copyCalls, 0);
  // The camera gets the sprite's private, possibly clipped copy, not the frame shared through the
  // atlas.
  EXPECT_EQ(camera->lastFrame, sprite->_frame.get());
  EXPECT_TRUE(camera->lastSmoothing);
  EXPECT_EQ(camera->lastMatrix.a, 1);
  EXPECT_EQ(camera->lastMatrix.tx, 10);
  EXPECT_EQ(camera->lastMatrix.ty, 20);

  // Scaled about the origin (the centre), shifted by scroll and offset.
  sprite->scale->set(2, 3);
  sprite->offset->set(1, 1);
  camera->scroll->set(4, 0);
  sprite->draw();
  EXPECT_EQ(camera->lastMatrix.a, 2);
  EXPECT_EQ(camera->lastMatrix.d, 3);
  // With the default scroll factor the scroll is subtracted in full. The pivot is added unscaled
  // and subtracted scaled: 10 - 4 - 1 + 5 - 10 = 0 across and 20 - 1 + 5 - 15 = 9 down.
  EXPECT_EQ(camera->lastMatrix.tx, 10 - 4 - 1 + 5 - 2 * 5);
  EXPECT_EQ(camera->lastMatrix.ty, 20 - 1 + 5 - 3 * 5);
}

TEST_F(FlxSpriteTest, RotationComesFromTheAngleUnlessPrerotated) {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(10, 10);
  sprite->set_angle(90);
  sprite->draw();
  // A tolerance is needed because the cosine of 90 degrees does not come out as exactly zero in
  // floating point.
  EXPECT_NEAR(camera->lastMatrix.a, 0, 1e-12);
  EXPECT_NEAR(camera->lastMatrix.b, 1, 1e-12);

  // Set directly on an ordinary sprite: a baked angle above zero is enough to keep rotation out of
  // the matrix. The exact comparison with 0 below works because no sine is involved.
  sprite->bakedRotationAngle = 22.5;
  sprite->set_angle(45);
  sprite->draw();
  EXPECT_EQ(camera->lastMatrix.b, 0) << "the pre-rotated frame shows the angle";
}

TEST_F(FlxSpriteTest, PixelPerfectCameraRoundsTheTranslation) {
  auto sprite = make<FlxSprite>(10.7, 3.2);
  sprite->makeGraphic(10, 10);
  camera->pixelPerfectRender = true;
  sprite->draw();
  // The translation is rounded down, not to the nearest pixel: 10.7 becomes 10, where nearest
  // would give 11.
  EXPECT_EQ(camera->lastMatrix.tx, 10);
  EXPECT_EQ(camera->lastMatrix.ty, 3);
}

TEST_F(FlxSpriteTest, BlitRenderingCopiesSimpleSpritesAtTheirPoint) {
  // Has to come before the sprite is made, so that it is built with frame pixels.
  useTileRendering(false);
  auto sprite = make<FlxSprite>(10.7, 3.2);
  sprite->makeGraphic(10, 10, 0xFFFFFFFFu);
  sprite->set_color(0xFF0000);
  camera->pixelPerfectRender = true;
  sprite->draw();
  ASSERT_EQ(camera->copyCalls, 1);
  EXPECT_EQ(camera->lastPoint.x, 10);
  EXPECT_EQ(camera->lastPoint.y, 3);
  ASSERT_NE(camera->lastPixels, nullptr);
  // The copy route passes on finished pixels, so the tint is already multiplied in: white times
  // 0xFF0000 gives opaque red.
  EXPECT_EQ(camera->lastPixels->getPixel32(0, 0), 0xFFFF0000u) << "frame pixels carry the tint";

  sprite->scale->set(2, 2);
  sprite->draw();
  EXPECT_EQ(camera->drawCalls, 1) << "a scaled sprite goes the matrix way";
}

TEST_F(FlxSpriteTest, IsOnScreen) {
  struct Case {
    double x;
    double angle;
    bool expected;
  };
  // The edges are exclusive, so merely touching the view does not count. For the rotated cases the
  // pivot is at x + 50 and the half side is 50 * sqrt(2), about 70.7107. At x = 660.71 the left
  // bound is about 639.9993, still inside 640; at 660.72 it is about 640.0093, outside.
  const Case cases[] = {
      {640, 0, false},  // left edge exactly at the right view edge
      {639.5, 0, true},
      {-100, 0, false},  // right edge exactly at the left view edge
      {-99.5, 0, true},
      // At 45 degrees the bound is a square of side 2 * 50 * sqrt(2) about the pivot.
      {640 - 50 + 70.71, 45, true},
      {640 - 50 + 70.72, 45, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " angle " << c.angle);
    // A y of 100 keeps the sprite well inside the view vertically, even when rotated, so only the
    // horizontal test decides.
    auto sprite = make<FlxSprite>(c.x, 100);
    sprite->makeGraphic(100, 100);
    sprite->set_angle(c.angle);
    EXPECT_EQ(sprite->isOnScreen(camera.get()), c.expected);
    EXPECT_EQ(sprite->isOnScreen(), c.expected) << "FlxG.camera by default";
  }
}

TEST_F(FlxSpriteTest, UseFramePixelsInTileRenderingDrawsTheRecolouredCopy) {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(4, 4, 0xFFFFFFFFu);
  sprite->set_color(0x00FF00);
  // Turning this on computes the tinted pixels at once and wraps them in a graphic of the sprite's
  // own. The drawn frame then takes its parent from that graphic, so tile rendering shows the
  // recoloured copy.
  sprite->set_useFramePixels(true);
  ASSERT_NE(sprite->framePixels, nullptr);
  EXPECT_EQ(sprite->framePixels->getPixel32(1, 1), 0xFF00FF00u);
  ASSERT_NE(sprite->_frameGraphic, nullptr);
  EXPECT_EQ(sprite->_frame->get_parent(), sprite->_frameGraphic.get());
  EXPECT_EQ(FlxG::bitmap->findKeyForBitmap(sprite->framePixels), "") << "kept out of the cache";

  // Switching back must both drop the private graphic and point the drawn frame at the original
  // one again, or the frame would refer to a graphic that is gone.
  sprite->set_useFramePixels(false);
  EXPECT_EQ(sprite->_frameGraphic, nullptr);
  EXPECT_EQ(sprite->_frame->get_parent(), sprite->graphic.get());
}

TEST_F(FlxSpriteTest, DrawFrameInBlitRenderingOnlyWhenDirtyOrForced) {
  useTileRendering(false);
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(4, 4, 0xFFFFFFFFu, true);
  // Fills framePixels for the first time and clears the dirty flag, which sets up the comparison
  // below.
  sprite->drawFrame();
  ASSERT_FALSE(sprite->dirty);
  // Writing straight into the bitmap does not mark the sprite dirty. Code that edits pixels this
  // way must set dirty or force drawFrame, or blit rendering goes on showing the old pixels.
  sprite->get_pixels()->setPixel32(0, 0, 0xFF000000u);
  sprite->drawFrame();
  EXPECT_EQ(sprite->framePixels->getPixel32(0, 0), 0xFFFFFFFFu) << "not dirty: nothing recomputed";
  sprite->drawFrame(true);
  EXPECT_EQ(sprite->framePixels->getPixel32(0, 0), 0xFF000000u);
}

// -- Colour -----------------------------------------------------------------------------

TEST_F(FlxSpriteTest, SetAlphaClamps) {
  struct Case {
    double value, stored;
  };
  const Case cases[] = {{1.5, 1}, {-2, 0}, {0.3, 0.3}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto sprite = make<FlxSprite>();
    // Starting from 0.5 makes every value in the table a real change, so an early return for equal
    // values cannot hide a missing clamp.
    sprite->set_alpha(0.5);
    EXPECT_EQ(sprite->set_alpha(c.value), c.stored);
    EXPECT_EQ(sprite->alpha, c.stored);
    EXPECT_EQ(sprite->colorTransform->alphaMultiplier, c.stored);
  }
  auto sprite = make<FlxSprite>();
  sprite->set_alpha(0.4);
  sprite->dirty = false;
  sprite->set_alpha(0.4);
  EXPECT_FALSE(sprite->dirty) << "the same value again changes nothing";
}

TEST_F(FlxSpriteTest, ColorGivesTheMultipliers) {
  struct Case {
    uint32_t color;
    double alpha;
    bool use;
    double r, g, b;
  };
  // Each multiplier is the channel byte divided by 255, for example 0x33 = 51 and 51 / 255 = 0.2.
  // The alpha multiplier comes from set_alpha alone. Plain white at full alpha is the one case
  // here that needs no transform.
  const Case cases[] = {
      {0xFFFFFF, 1, false, 1, 1, 1},
      {0xFF0000, 1, true, 1, 0, 0},
      {0xFFFFFFFF, 0.5, true, 1, 1, 1},  // the alpha byte makes it differ from plain white
      {0xFFFFFF, 0.5, true, 1, 1, 1},
      {0x336699, 1, true, 0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.color << " alpha " << c.alpha);
    auto sprite = make<FlxSprite>();
    sprite->set_alpha(c.alpha);
    // The colour is stored and returned with all 32 bits as given, including the alpha byte.
    EXPECT_EQ(sprite->set_color(c.color).bits(), c.color);
    EXPECT_EQ(sprite->useColorTransform, c.use);
    EXPECT_DOUBLE_EQ(sprite->colorTransform->redMultiplier, c.r);
    EXPECT_DOUBLE_EQ(sprite->colorTransform->greenMultiplier, c.g);
    EXPECT_DOUBLE_EQ(sprite->colorTransform->blueMultiplier, c.b);
    EXPECT_DOUBLE_EQ(sprite->colorTransform->alphaMultiplier, c.alpha);
  }
}

TEST_F(FlxSpriteTest, SetColorTransformSetsColourAndOffsets) {
  auto sprite = make<FlxSprite>();
  sprite->setColorTransform(0.5, 1, 1, 1, 10);
  // The stored colour has to fit a byte: 0.5 * 255 = 127.5 rounds to 128, or 0x80. The multiplier
  // keeps the exact 0.5, where 128 / 255 would give about 0.502.
  EXPECT_EQ(sprite->color.bits(), 0x80FFFFu);
  EXPECT_EQ(sprite->colorTransform->redMultiplier, 0.5);
  EXPECT_EQ(sprite->colorTransform->greenMultiplier, 1);
  EXPECT_EQ(sprite->colorTransform->redOffset, 10);
  EXPECT_TRUE(sprite->useColorTransform);

  // Offsets alone also need the transform; a later alpha keeps them.
  sprite->setColorTransform(1, 1, 1, 1, 0, 0, 20);
  EXPECT_TRUE(sprite->useColorTransform);
  sprite->set_alpha(0.5);
  EXPECT_EQ(sprite->colorTransform->blueOffset, 20);
  EXPECT_EQ(sprite->colorTransform->alphaMultiplier, 0.5);
}

TEST_F(FlxSpriteTest, DrawingHandsTheColourTransformToTheCamera) {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(4, 4);
  sprite->set_color(0xFF0000);
  sprite->draw();
  EXPECT_EQ(camera->lastTransform, sprite->colorTransform.get());
}

// -- Pixel operations -------------------------------------------------------------------

TEST_F(FlxSpriteTest, PixelsOverlapPoint) {
  struct Case {
    double px, py;
    double alpha;
    int32_t mask;
    bool expected;
  };
  // The sprite is at (10, 10), so (12, 13) tests pixel (2, 3) and (14, 13) tests the cleared pixel
  // (4, 3). The pixel's alpha times the sprite's alpha must reach the mask: 255 * 0.5 = 127.5
  // passes 0x7F, which is 127, but not 0x80.
  const Case cases[] = {
      {12, 13, 1, 0xFF, true},     // opaque pixel
      {12, 13, 0.5, 0xFF, false},  // 127.5 < 255
      {12, 13, 0.5, 0x80, false},  // 127.5 < 128
      {12, 13, 0.5, 0x7F, true},
      {14, 13, 1, 0x01, false},  // a transparent pixel
      {20, 13, 1, 0x01, false},  // the far edge is tested and reads 0 past the bitmap
      {9, 13, 1, 0x01, false},   // outside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " alpha " << c.alpha << " mask " << c.mask);
    auto sprite = make<FlxSprite>(10, 10);
    // Unique, because the next line clears a pixel and the change must not land in a bitmap shared
    // through the cache.
    sprite->makeGraphic(10, 10, 0xFFFFFFFFu, true);
    sprite->get_pixels()->setPixel32(4, 3, 0);
    sprite->set_alpha(c.alpha);
    EXPECT_EQ(sprite->pixelsOverlapPoint(FlxPoint::get(c.px, c.py), c.mask), c.expected);
  }
}

TEST_F(FlxSpriteTest, PixelsOverlapPointWithoutFrameIsFalseAndReleasesWeakPoint) {
  auto sprite = make<FlxSprite>();
  auto point = FlxPoint::weak(0, 0);
  // With a mask of 0 even a transparent pixel would pass, so the false can only come from the
  // missing frame. The early return still has to put the weak point back in its pool.
  EXPECT_FALSE(sprite->pixelsOverlapPoint(point, 0));
  EXPECT_TRUE(point->_inPool);
}

TEST_F(FlxSpriteTest, StampWithoutGraphicFails) {
  auto withGraphic = make<FlxSprite>();
  withGraphic->makeGraphic(4, 4);
  auto without = make<FlxSprite>();
  // Tries both directions, since the target and the brush each need a graphic.
  for (auto [target, brush] : {std::pair{without, withGraphic}, std::pair{withGraphic, without}}) {
    try {
      target->stamp(brush.get());
      FAIL() << "expected an error";
    } catch (const platform::rt::Error& e) {
      EXPECT_STREQ(e.what(), "Cannot stamp to or from a FlxSprite with no graphics.");
    }
  }
}

TEST_F(FlxSpriteTest, StampDrawsTheBrushIntoTheGraphic) {
  // A simple brush on a pixel-perfect canvas is stamped by copying pixels, otherwise by drawing
  // through a matrix. Both routes must give the same result.
  for (bool pixelPerfect : {false, true}) {
    SCOPED_TRACE(pixelPerfect ? "copy" : "draw");
    FlxG::bitmap->reset();
    auto canvas = make<FlxSprite>();
    canvas->makeGraphic(10, 10, 0xFFFFFFFFu, true);
    if (pixelPerfect) canvas->pixelPerfectRender = true;
    auto brush = make<FlxSprite>();
    brush->makeGraphic(2, 2, 0xFFFF0000u);
    // The 2 x 2 brush covers columns 3 to 4 and rows 4 to 5. The checks take two opposite corners
    // of that square and two pixels just outside it.
    canvas->stamp(brush.get(), 3, 4);
    auto* bmp = canvas->get_pixels().get();
    EXPECT_EQ(bmp->getPixel32(3, 4), 0xFFFF0000u);
    EXPECT_EQ(bmp->getPixel32(4, 5), 0xFFFF0000u);
    EXPECT_EQ(bmp->getPixel32(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(bmp->getPixel32(2, 4), 0xFFFFFFFFu);
  }
}

TEST_F(FlxSpriteTest, ReplaceColorChangesTheSharedBitmap) {
  auto a = make<FlxSprite>();
  auto b = make<FlxSprite>();
  a->makeGraphic(3, 3, 0xFF112233u);
  b->makeGraphic(3, 3, 0xFF112233u);
  a->dirty = false;
  // The last argument asks for the positions of the changed pixels: 3 * 3 = 9, as the whole bitmap
  // has the old colour. The other sprite uses the same cached bitmap and changes with it.
  auto positions = a->replaceColor(0xFF112233u, 0xFF445566u, true);
  ASSERT_TRUE(positions.has_value());
  EXPECT_EQ(positions->size(), 9u);
  EXPECT_TRUE(a->dirty);
  EXPECT_EQ(b->get_pixels()->getPixel32(2, 2), 0xFF445566u);
}

// -- Update, teardown and names -----------------------------------------------------

TEST_F(FlxSpriteTest, UpdateMovesAndAnimates) {
  auto sprite = make<FlxSprite>();
  sprite->loadGraphic(bitmap(40, 10), true, 10, 10);
  sprite->animation->add("run", std::vector<int32_t>{0, 1, 2, 3}, 10);
  sprite->animation->play("run");
  sprite->velocity->set(10, 0);
  // One update does both: 10 pixels per second for 0.15 s moves the sprite 1.5, and at 10 frames
  // per second, 0.1 s each, the animation advances by one frame.
  sprite->update(0.15);
  EXPECT_DOUBLE_EQ(sprite->x, 1.5);
  EXPECT_EQ(sprite->animation->frameIndex, 1);
}

TEST_F(FlxSpriteTest, DestroyReleasesEverything) {
  auto sprite = make<FlxSprite>();
  sprite->makeGraphic(5, 5);
  // Keeps the graphic reachable after destroy, so that its use count can be read.
  auto g = sprite->graphic;
  // Creates the frame pixels and the private graphic, so that destroy has them to release and the
  // null checks below mean something.
  sprite->set_useFramePixels(true);
  sprite->destroy();
  EXPECT_EQ(sprite->animation, nullptr);
  EXPECT_EQ(sprite->scale, nullptr);
  EXPECT_EQ(sprite->graphic, nullptr);
  EXPECT_EQ(sprite->frames, nullptr);
  EXPECT_EQ(sprite->_frame, nullptr);
  EXPECT_EQ(sprite->_frameGraphic, nullptr);
  EXPECT_EQ(sprite->framePixels, nullptr);
  EXPECT_EQ(g->get_useCount(), 0);
}

TEST_F(FlxSpriteTest, ReachableByName) {
  const auto* info = platform::rt::ClassRegistry::find("flixel.FlxSprite");
  ASSERT_NE(info, nullptr);
  auto sprite = info->create().cast<FlxSprite>();
  ASSERT_NE(sprite, nullptr);
  Value args[] = {Value(8), Value(6)};
  Reflection::callMethod(*sprite, "makeGraphic", args);
  EXPECT_EQ(Reflection::getField(*sprite, "frameWidth").asInt(), 8);
  Reflection::setField(*sprite, "alpha", Value(1.5));
  EXPECT_EQ(sprite->alpha, 1) << "writes by name go through the setter";
  Reflection::setField(*sprite, "color", Value(0xFF0000));
  EXPECT_TRUE(sprite->useColorTransform);
  // pixels is a property backed by a getter. Reading it by name must return the same bitmap object
  // that get_pixels gives.
  EXPECT_EQ(Reflection::getField(*sprite, "pixels").asObject(), Ref<platform::rt::Object>(sprite->get_pixels()));
  for (const char* name : {"stamp", "pixelsOverlapPoint", "setColorTransform", "loadRotatedGraphic", "setFrames",
                           "updateFramePixels", "drawComplex", "checkEmptyFrame"})
    EXPECT_TRUE(Reflection::getField(*sprite, name).isCallable()) << name;
}

// -- Gradient sprites -----------------------------------------------------------------

TEST_F(FlxSpriteTest, GradientSprites) {
  using flixel::util::FlxColor;
  auto sprite = flixel::util::FlxGradient::createGradientFlxSprite(4, 10, {FlxColor(0xFF000000u), FlxColor(0xFFFFFFFFu)});
  ASSERT_NE(sprite->graphic, nullptr);
  EXPECT_EQ(sprite->frameWidth, 4);
  EXPECT_EQ(sprite->frameHeight, 10);
  // The gradient runs downwards from black to white, so the lowest colour byte must be smaller in
  // the top row than in the bottom one.
  EXPECT_LT(sprite->get_pixels()->getPixel32(0, 0) & 0xFF, sprite->get_pixels()->getPixel32(0, 9) & 0xFF);

  auto dest = make<FlxSprite>();
  dest->makeGraphic(6, 6, 0xFF0000FFu, true);
  // Counted after the destination has its own graphic, so any growth would come from the overlay
  // alone.
  size_t before = FlxG::bitmap->_cache.size();
  // The requested 20 x 20 is larger than the 6 x 6 target. Both colours are the same red, which
  // makes the expected value exact at any pixel; the last corner shows that the overlay covers the
  // whole sprite.
  EXPECT_EQ(flixel::util::FlxGradient::overlayGradientOnFlxSprite(dest.get(), 20, 20,
                                                                   {FlxColor(0xFFFF0000u), FlxColor(0xFFFF0000u)}),
            dest.get());
  EXPECT_EQ(dest->get_pixels()->getPixel32(5, 5), 0xFFFF0000u) << "clamped to the hitbox, stamped over it";
  EXPECT_EQ(FlxG::bitmap->_cache.size(), before) << "the temporary source leaves no graphic behind";
}

}  // namespace
