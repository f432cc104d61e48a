/*
 * Checks FlxCamera by driving it through its calls and reading back its fields, its display
 * objects or the drawing commands it records. Zoom and size settle the view, follow and scroll
 * bounds settle the scroll, and timed effects advance only as update is given elapsed seconds. In
 * tile mode drawing fills a stack of batched items, taken from and returned to static storage that
 * cameras share; in blit mode it paints straight into a pixel buffer. The render flags,
 * paintBuffers, the main camera and the item storage are global, so tests set them before the step
 * that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxCameraFollowStyle.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxAxes.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Graphics.h"
#include "platform/geom/ColorTransform.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/Reflection.h"
#include "tests/engine/core/HeadlessGame.h"
#include "tests/engine/graphics/CameraTestSupport.h"

using flixel::FlxCamera;
using flixel::FlxCameraFollowStyle;
using flixel::FlxG;
using flixel::FlxObject;
using flixel::FlxSprite;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::tile::FlxDrawBaseItem;
using flixel::graphics::tile::FlxDrawQuadsItem;
using flixel::graphics::tile::FlxDrawTrianglesItem;
using flixel::math::FlxMatrix;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::util::FlxAxes;
using platform::geom::ColorTransform;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
namespace gfx = platform::display::gfx;

namespace camera_test {

// One step is a sixtieth of a second, so an effect lasting 1 is still running after 59 updates and
// ends on the 60th. The counts in the fade and stopFX tests rest on this.
constexpr double STEP = 1.0 / 60;

// Fixture with helpers for looking into a camera's draw stack. They read the stack in place and
// change nothing, so they can be called between two draws.
class CameraTest : public gfxtest::CameraGameTest {
 protected:
  // Makes a frame that covers the whole bitmap, so an 8 by 8 graphic gives the rectangle 0, 0, 8,
  // 8. The frame is built from a plain pointer, and the callers keep their graphic in a local
  // while they use the frame.
  static Ref<FlxFrame> frameOf(const Ref<FlxGraphic>& graphic) {
    auto frame = make<FlxFrame>(graphic.get());
    frame->set_frame(FlxRect::get(0, 0, graphic->get_bitmap()->get_width(), graphic->get_bitmap()->get_height()));
    return frame;
  }
  // The items of the draw stack in drawing order.
  static std::vector<FlxDrawBaseItem*> stackOf(const Ref<FlxCamera>& camera) {
    // The pointers are borrowed. A test that looks into an item after the stack is cleared has to
    // take a Ref to it first.
    std::vector<FlxDrawBaseItem*> items;
    for (FlxDrawBaseItem* item = camera->_headOfDrawStack.get(); item; item = item->next.get()) items.push_back(item);
    return items;
  }
  // Each quad adds four numbers to rects, so 8 entries mean 2 quads. The cast is unchecked: the
  // item passed must be a quads item, not a triangles item.
  static size_t quadsIn(FlxDrawBaseItem* item) { return static_cast<FlxDrawQuadsItem*>(item)->rects.size() / 4; }
};

// -- View, zoom and bounds -------------------------------------------------------------

TEST_F(CameraTest, DefaultCameraCoversTheGameAtTheDefaultZoom) {
  // Built without arguments, the camera takes its size from the game and its zoom from the
  // default, here 1280 by 720 at zoom 1.
  auto camera = make<FlxCamera>();
  EXPECT_EQ(camera->width, 1280);
  EXPECT_EQ(camera->height, 720);
  EXPECT_EQ(camera->get_zoom(), 1);
  EXPECT_EQ(camera->initialZoom, 1);
  EXPECT_EQ(camera->viewOffsetX, 0);
  EXPECT_EQ(camera->viewOffsetY, 0);
  EXPECT_EQ(camera->viewWidth, 1280);
  EXPECT_EQ(camera->viewHeight, 720);
  EXPECT_EQ(camera->bgColor, 0xFF000000u);
  // The two render modes use different parts: tile mode has a canvas and no buffer, blit mode the
  // reverse.
  EXPECT_TRUE(camera->canvas);
  EXPECT_FALSE(camera->buffer);
  EXPECT_FALSE(camera->pixelPerfectRender);
  // The flash sprite sits on the camera's centre; the clip is centred on it.
  EXPECT_EQ(camera->flashSprite->get_x(), 640);
  EXPECT_EQ(camera->flashSprite->get_y(), 360);
  auto clip = camera->_scrollRect->get_scrollRect();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->width, 1280);
  EXPECT_EQ(clip->height, 720);
  // Minus half the size: 1280 / 2 = 640 and 720 / 2 = 360. This is the opposite of the flash
  // sprite's position, so the two cancel out.
  EXPECT_EQ(camera->_scrollRect->get_x(), -640);
  EXPECT_EQ(camera->_scrollRect->get_y(), -360);
}

TEST_F(CameraTest, ZoomShrinksTheVisibleAreaAroundTheCentre) {
  auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
  EXPECT_EQ(camera->set_zoom(2), 2);
  // At zoom 2 the visible width is 1280 / 2 = 640, and the hidden 640 is split evenly, 320 on each
  // side. viewOffsetWidth is the far edge and not a width: 320 + 640 = 960. Vertically it is (720
  // - 360) / 2 = 180 and 180 + 360 = 540.
  EXPECT_EQ(camera->viewOffsetX, 320);
  EXPECT_EQ(camera->viewOffsetWidth, 960);
  EXPECT_EQ(camera->viewWidth, 640);
  EXPECT_EQ(camera->viewOffsetY, 180);
  EXPECT_EQ(camera->viewOffsetHeight, 540);
  // The canvas is scaled about the centre: camera pixel 320 lands on the screen edge.
  EXPECT_EQ(camera->canvas->get_scaleX(), 2);
  // With scale 2 and x at -640, pixel 320 goes to 320 * 2 - 640 = 0 and pixel 960 goes to 1280, so
  // exactly the visible part fills the camera.
  EXPECT_EQ(camera->canvas->get_x(), -640);
  EXPECT_EQ(camera->canvas->get_y(), -360);

  struct Case {
    double x, y, w, h;
    bool inside;
  };
  // Both edges are exclusive, so an area that merely touches the view is outside. From x 300 a
  // width of 20 reaches 320, the edge itself, and fails, while 21 gets one pixel in. At the far
  // side 960 is out and 959 is in.
  const Case cases[] = {
      {300, 360, 0, 0, false}, {321, 360, 0, 0, true}, {300, 360, 20, 0, false}, {300, 360, 21, 0, true},
      {960, 360, 0, 0, false}, {959, 360, 0, 0, true}, {640, 179, 0, 1, false},  {640, 540, 0, 0, false},
  };
  for (const Case& c : cases) {
    FlxPoint p(c.x, c.y);
    EXPECT_EQ(camera->containsPoint(p, c.w, c.h), c.inside) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }

  // A zoom of 0 asks for the default instead of being stored, so the setter returns 1.5 and a
  // scale of 0 never reaches the view computation here.
  FlxCamera::defaultZoom = 1.5;
  EXPECT_EQ(camera->set_zoom(0), 1.5);
  EXPECT_EQ(camera->get_zoom(), 1.5);
}

TEST_F(CameraTest, ConstructionDispatchesResizedThreeTimesAndBadSizesNone) {
  int resized = 0;
  // The listener has to be in place before the camera is made, because the dispatches counted
  // first come from the constructor.
  FlxG::cameras->cameraResized.add([&](FlxCamera*) { ++resized; });
  auto camera = make<FlxCamera>(0, 0, 640, 480);
  EXPECT_EQ(resized, 3);

  // Zero, a negative size and the present width are all ignored. They neither change the field nor
  // dispatch, which is why the count is still 3 further down.
  for (int32_t bad : {0, -5, 640}) {
    camera->set_width(bad);
    EXPECT_EQ(camera->width, 640);
  }
  camera->set_height(0);
  EXPECT_EQ(camera->height, 480);
  EXPECT_EQ(resized, 3);

  camera->setSize(800, 600);
  // Width and height both change, which adds two dispatches to the three from construction: 3 + 2
  // = 5.
  EXPECT_EQ(resized, 5);
  EXPECT_EQ(camera->width, 800);
  EXPECT_EQ(camera->height, 600);
  // The flash sprite moves to the new centre at the next update.
  camera->update(STEP);
  // Half of the new width, 800 / 2 = 400.
  EXPECT_EQ(camera->flashSprite->get_x(), 400);
}

TEST_F(CameraTest, BackgroundColourComesFromTheMainCamera) {
  auto first = make<FlxCamera>();
  EXPECT_EQ(first->bgColor, 0xFF000000u);
  first->bgColor = 0xFF336699;
  // A new camera reads the main camera's colour while it is being built, so this assignment must
  // come before the next make.
  FlxG::camera = first;
  EXPECT_EQ(make<FlxCamera>()->bgColor, 0xFF336699u);
}

TEST_F(CameraTest, ScrollStaysInsideItsBoundsWidenedByTheZoom) {
  struct Case {
    double zoom;
    std::optional<double> minX, maxX;
    double scrollX, expected;
  };
  const std::optional<double> open;
  // The lowest scroll is minX - viewOffsetX and the highest is maxX - viewOffsetWidth. At zoom 2
  // with bounds 0 to 1280 that is -320 to 1280 - 960 = 320. When the bounds are narrower than the
  // view the upper limit wins: 1000 - 1280 = -280, although the lower limit is 0. An open side is
  // not limited at all.
  const Case cases[] = {
      {1, 0.0, 1280.0, 500, 0},        {1, 0.0, 1280.0, -100, 0},  {2, 0.0, 1280.0, 500, 320},
      {2, 0.0, 1280.0, -500, -320},    {2, 0.0, 1280.0, 100, 100}, {1, 0.0, 1000.0, 0, -280},
      {1, open, 2000.0, -5000, -5000}, {1, 100.0, open, 99, 100},  {1, open, open, 12345, 12345},
  };
  for (const Case& c : cases) {
    auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
    camera->set_zoom(c.zoom);
    camera->scroll->set(c.scrollX, 0);
    // Setting the bounds clamps the present scroll at once, with no update in between, so the
    // scroll has to be set first for the case to test anything.
    camera->setScrollBounds(c.minX, c.maxX, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(camera->scroll->x, c.expected) << "zoom " << c.zoom << " scroll " << c.scrollX;
  }
}

TEST_F(CameraTest, ScrollBoundsRectMovesTheWorldOnlyWhenAsked) {
  FlxG::worldBounds = FlxRect::get(-10, -10, 1300, 740);
  auto camera = make<FlxCamera>();
  // The rectangle is given as position and size but stored as limits, so maxScrollX is 0 + 100.
  // Without the last argument the global world bounds are left as they were.
  camera->setScrollBoundsRect(0, 0, 100, 50);
  EXPECT_TRUE(FlxG::worldBounds->equals(FlxRect::get(-10, -10, 1300, 740)));
  EXPECT_EQ(camera->maxScrollX, 100.0);
  EXPECT_EQ(camera->maxScrollY, 50.0);
  camera->setScrollBoundsRect(5, 6, 100, 50, true);
  EXPECT_TRUE(FlxG::worldBounds->equals(FlxRect::get(5, 6, 100, 50)));
}

TEST_F(CameraTest, AlphaColourAngleAndVisibilityReachTheDisplayObjects) {
  auto camera = make<FlxCamera>();
  // The setter returns the value it was given, 1.5, while the stored alpha is limited to 1. Code
  // that needs the effective value has to read get_alpha.
  EXPECT_EQ(camera->set_alpha(1.5), 1.5);
  EXPECT_EQ(camera->get_alpha(), 1);
  EXPECT_EQ(camera->canvas->get_alpha(), 1);
  camera->set_alpha(0.25);
  EXPECT_EQ(camera->canvas->get_alpha(), 0.25);

  camera->set_color(0xFF8000FF);
  const ColorTransform& tint = camera->canvas->colorTransform();
  // The colour bytes become multipliers from 0 to 1: red 0x80 is 128 / 255, green 0 and blue 255 /
  // 255 = 1. The camera alpha of 0.25 set above is kept on the canvas and does not appear in the
  // alpha multiplier.
  EXPECT_DOUBLE_EQ(tint.redMultiplier, 128 / 255.0);
  EXPECT_DOUBLE_EQ(tint.greenMultiplier, 0);
  EXPECT_DOUBLE_EQ(tint.blueMultiplier, 1);
  EXPECT_DOUBLE_EQ(tint.alphaMultiplier, 1);

  camera->set_angle(30);
  // Angle and visibility go to the flash sprite and not to the canvas, unlike alpha and colour.
  EXPECT_DOUBLE_EQ(camera->flashSprite->get_rotation(), 30);
  camera->set_visible(false);
  EXPECT_FALSE(camera->flashSprite->get_visible());
  EXPECT_FALSE(camera->get_visible());
}

TEST_F(CameraTest, CopyFromTakesBoundsTargetAndDeadzone) {
  auto target = make<FlxObject>(0, 0, 100, 200);
  auto source = make<FlxCamera>();
  source->follow(target.get(), FlxCameraFollowStyle::TOPDOWN);
  source->setScrollBounds(0.0, 2000.0, std::nullopt, 900.0);
  auto camera = make<FlxCamera>();
  // This lies left of the source's minimum of 0, so the copy has to clamp it as well as take the
  // limits over.
  camera->scroll->set(-50, 0);
  EXPECT_EQ(camera->copyFrom(source.get()), camera.get());
  EXPECT_EQ(camera->get_target(), Ref<FlxObject>(target));
  ASSERT_TRUE(camera->deadzone);
  // The deadzone is an equal but separate rectangle. If the two cameras shared one, changing it on
  // one would move the other's box too.
  EXPECT_NE(camera->deadzone, source->deadzone);
  EXPECT_TRUE(camera->deadzone->equals(source->deadzone));
  EXPECT_EQ(camera->scroll->x, 0);  // re-clamped
  EXPECT_EQ(camera->maxScrollY, 900.0);
  // A limit that is not set stays not set in the copy. Turning it into 0 would stop the camera
  // from scrolling above the top.
  EXPECT_FALSE(camera->minScrollY.has_value());
}

TEST_F(CameraTest, FocusOnCentresThePointAndReleasesAWeakOne) {
  auto camera = make<FlxCamera>();
  // The Ref keeps the point readable after focusOn has given it back. The flag checked last tells
  // whether that happened.
  Ref<FlxPoint> weak = FlxPoint::weak(1000, 500);
  camera->focusOn(weak.get());
  // The point minus half the camera size: 1000 - 640 = 360 and 500 - 360 = 140.
  EXPECT_EQ(camera->scroll->x, 360);
  EXPECT_EQ(camera->scroll->y, 140);
  EXPECT_FALSE(weak->_weak);  // back in its pool
}

TEST_F(CameraTest, TransformObjectPlacesADisplayObjectLikeTheCamera) {
  auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
  camera->set_zoom(2);
  camera->scroll->set(10, 20);
  auto object = make<platform::display::Sprite>();
  object->set_x(100);
  object->set_y(50);
  camera->transformObject(object.get());
  EXPECT_EQ(object->get_scaleX(), 2);
  // The scroll is multiplied by the zoom before it is subtracted, 10 * 2 = 20 and 20 * 2 = 40, and
  // then half the camera size comes off. The object's own position is not scaled, so x ends at
  // -560 and y at -350.
  EXPECT_EQ(object->get_x(), 100 - 20 - 640);
  EXPECT_EQ(object->get_y(), 50 - 40 - 360);
  // In tile mode rectangles and points are already in drawing space.
  auto rect = FlxRect::get(1, 2, 3, 4);
  camera->transformRect(rect);
  EXPECT_TRUE(rect->equals(FlxRect::get(1, 2, 3, 4)));
}

// -- Follow ------------------------------------------------------------------------------

TEST_F(CameraTest, EachFollowStyleGivesItsDeadzone) {
  struct Case {
    FlxCameraFollowStyle style;
    std::optional<std::vector<double>> deadzone;
  };
  // The boxes follow from a 1280 by 720 camera and a 100 by 200 target. LOCKON is as big as the
  // target, (1280 - 100) / 2 = 590, and is raised by a quarter of its height: 260 - 50 = 210.
  // PLATFORMER is 1280 / 8 by 720 / 3 and raised the same way: 240 - 60 = 180. TOPDOWN uses a
  // centred square of 1280 / 4 = 320, the tight one 1280 / 8 = 160.
  const Case cases[] = {
      {FlxCameraFollowStyle::LOCKON, std::vector<double>{590, 210, 100, 200}},
      {FlxCameraFollowStyle::PLATFORMER, std::vector<double>{560, 180, 160, 240}},
      {FlxCameraFollowStyle::TOPDOWN, std::vector<double>{480, 200, 320, 320}},
      {FlxCameraFollowStyle::TOPDOWN_TIGHT, std::vector<double>{560, 280, 160, 160}},
      {FlxCameraFollowStyle::SCREEN_BY_SCREEN, std::vector<double>{0, 0, 1280, 720}},
      {FlxCameraFollowStyle::NO_DEAD_ZONE, std::nullopt},
  };
  auto target = make<FlxObject>(0, 0, 100, 200);
  for (const Case& c : cases) {
    auto camera = make<FlxCamera>();
    camera->follow(target.get(), c.style);
    EXPECT_EQ(camera->style, c.style);
    if (!c.deadzone) {
      // No deadzone means a null reference, not an empty rectangle. Code that reads the box has to
      // test for it first.
      EXPECT_FALSE(camera->deadzone);
      continue;
    }
    ASSERT_TRUE(camera->deadzone);
    const auto& d = *c.deadzone;
    EXPECT_TRUE(camera->deadzone->equals(FlxRect::get(d[0], d[1], d[2], d[3])))
        << static_cast<int>(c.style) << ": " << camera->deadzone->toString();
  }
  // The default style is LOCKON; a missing target gives an empty box.
  auto camera = make<FlxCamera>();
  camera->follow(target.get());
  EXPECT_EQ(camera->style, FlxCameraFollowStyle::LOCKON);
  // With no target the size counts as 0 by 0, so the LOCKON box shrinks to the centre point, 640,
  // 360. It still exists, unlike with NO_DEAD_ZONE.
  camera->follow(nullptr);
  EXPECT_FALSE(camera->get_target());
  EXPECT_TRUE(camera->deadzone->equals(FlxRect::get(640, 360, 0, 0)));
}

TEST_F(CameraTest, FollowStylesAreKnownByName) {
  using Values = flixel::util::FlxEnumValues<FlxCameraFollowStyle>;
  EXPECT_EQ(Values::createByName("TOPDOWN_TIGHT"), FlxCameraFollowStyle::TOPDOWN_TIGHT);
  EXPECT_EQ(Values::nameOf(FlxCameraFollowStyle::NO_DEAD_ZONE), "NO_DEAD_ZONE");
  // Names must match exactly. An unknown one throws instead of falling back to a default style.
  EXPECT_THROW(Values::createByName("LOCK_ON"), platform::rt::Error);
  // An enumeration, not a class.
  EXPECT_FALSE(platform::rt::Reflection::resolveClass("flixel.FlxCameraFollowStyle"));
  const auto* info = platform::rt::Reflection::resolveEnum("flixel.FlxCameraFollowStyle");
  ASSERT_TRUE(info);
  // The index in the reflected list has to equal the C++ value. An entry inserted ahead of this
  // one in just one of the two would break the match.
  EXPECT_EQ(info->indexOf("NO_DEAD_ZONE"), static_cast<int32_t>(FlxCameraFollowStyle::NO_DEAD_ZONE));
}

TEST_F(CameraTest, FollowLerpIsClampedAndEasesPerStep) {
  auto camera = make<FlxCamera>();
  EXPECT_EQ(camera->followLerp, 1);
  // Values outside 0 to 1 are pulled to the nearer end, and unlike set_alpha this setter returns
  // the stored value.
  EXPECT_EQ(camera->set_followLerp(5), 1);
  EXPECT_EQ(camera->set_followLerp(-1), 0);

  // The scroll target ends 1000 px to the right: LOCKON keeps the box at x 590.
  auto target = make<FlxObject>(1590, 210, 100, 200);
  struct Case {
    double lerp;
    std::vector<double> scrollX;  // after each step
  };
  // Each step covers the lerp's share of the distance that is left. With 0.04 the first step gives
  // 1000 * 0.04 = 40 and the second 40 + 960 * 0.04 = 78.4. A lerp of 1 arrives in one step, and 0
  // never moves.
  const Case cases[] = {
      {1, {1000, 1000}},
      {0.04, {40, 78.4}},
      {0, {0, 0}},
  };
  for (const Case& c : cases) {
    // A new camera for each case starts from scroll 0, which the expected distances assume.
    auto cam = make<FlxCamera>();
    cam->follow(target.get(), FlxCameraFollowStyle::LOCKON, c.lerp);
    for (double expected : c.scrollX) {
      cam->update(STEP);
      EXPECT_NEAR(cam->scroll->x, expected, 1e-9) << "lerp " << c.lerp;
      EXPECT_NEAR(cam->scroll->y, 0, 1e-9);
    }
  }
}

TEST_F(CameraTest, NoDeadzoneCentresTheTargetAtOnce) {
  auto camera = make<FlxCamera>();
  auto target = make<FlxObject>(1000, 500, 100, 200);
  // The lerp of 0 would freeze the other styles' easing. Without a deadzone the lerp is not used,
  // so the first update already shows the final scroll.
  camera->follow(target.get(), FlxCameraFollowStyle::NO_DEAD_ZONE, 0.0);
  camera->targetOffset->set(10, 20);
  camera->update(STEP);
  // The middle of the target plus the offset, less half the camera: 1000 + 50 + 10 - 640 = 420,
  // and vertically 500 + 100 + 20 - 360 = 260.
  EXPECT_EQ(camera->scroll->x, 1050 + 10 - 640);
  EXPECT_EQ(camera->scroll->y, 600 + 20 - 360);
  // Snapping keeps the centring rather than jumping to a stale scroll target.
  camera->snapToTarget();
  EXPECT_EQ(camera->scroll->x, 420);
  EXPECT_EQ(camera->scroll->y, 260);
}

TEST_F(CameraTest, ScreenByScreenMovesByWholeScreens) {
  auto camera = make<FlxCamera>();
  auto target = make<FlxObject>(100, 100, 10, 10);
  camera->follow(target.get(), FlxCameraFollowStyle::SCREEN_BY_SCREEN);
  camera->update(STEP);
  EXPECT_EQ(camera->scroll->x, 0);
  // x 1300 is past the right edge at 1280 and y -5 is above the top, so the camera moves one full
  // screen on each axis, to 1280 and -720. How far the target went past the edge does not matter.
  target->x = 1300;
  target->y = -5;
  camera->update(STEP);
  EXPECT_EQ(camera->scroll->x, 1280);
  EXPECT_EQ(camera->scroll->y, -720);
}

TEST_F(CameraTest, LookAheadAppliesToSpritesOnly) {
  auto object = make<FlxObject>(1590, 210, 100, 200);
  auto sprite = make<FlxSprite>(1590, 210);
  // The sprite gets the same size and place as the object, so both start from the same LOCKON box
  // and differ only in type.
  sprite->setSize(100, 200);
  for (bool isSprite : {false, true}) {
    FlxObject* target = isSprite ? static_cast<FlxObject*>(sprite.get()) : object.get();
    auto camera = make<FlxCamera>();
    camera->follow(target, FlxCameraFollowStyle::LOCKON);
    camera->followLead->set(3, 0);
    // The first update only records where the target is. The scroll is the plain 1590 - 590 = 1000
    // with no lead added, even for the sprite, and the next step can then measure movement from
    // there.
    camera->update(STEP);
    EXPECT_EQ(camera->scroll->x, 1000);
    target->x += 10;
    camera->update(STEP);
    // The target moved 10, which alone gives 1010. For a sprite the lead adds the movement times
    // 3, so 1010 + 30 = 1040.
    EXPECT_EQ(camera->scroll->x, isSprite ? 1040 : 1010) << (isSprite ? "sprite" : "object");
  }
}

TEST_F(CameraTest, AFreedTargetEndsTheFollowing) {
  auto camera = make<FlxCamera>();
  auto target = make<FlxObject>(1590, 210, 100, 200);
  camera->follow(target.get());
  camera->update(STEP);
  EXPECT_EQ(camera->scroll->x, 1000);
  // This drops the last owning reference. The camera does not keep its target alive, so get_target
  // turns null and later updates leave the scroll where it was.
  target = nullptr;
  EXPECT_FALSE(camera->get_target());
  camera->update(STEP);
  EXPECT_EQ(camera->scroll->x, 1000);
}

// -- Effects -----------------------------------------------------------------------------

TEST_F(CameraTest, ZeroLengthFlashEndsAtTheNextUpdateWithItsCallback) {
  auto camera = make<FlxCamera>();
  int calls = 0;
  camera->flash(0xFFFF0000, 0, Callable::from([&] { ++calls; }));
  EXPECT_EQ(camera->_fxFlashAlpha, 1);
  // A duration of 0 is replaced by a tiny positive one, because the alpha falls by elapsed /
  // duration at each step and cannot be divided by 0.
  EXPECT_EQ(camera->_fxFlashDuration, 0.000001);
  camera->update(STEP);
  EXPECT_EQ(calls, 1);
  // One step takes off far more than 1, so the alpha ends well below 0 instead of at 0. Code that
  // tests for a finished flash has to compare with <= 0.
  EXPECT_LE(camera->_fxFlashAlpha, 0);
  camera->update(STEP);
  EXPECT_EQ(calls, 1);
  camera->drawFX();
  EXPECT_TRUE(commandsOf(camera).empty());
}

TEST_F(CameraTest, ASecondFlashIsDroppedUnlessForced) {
  auto camera = make<FlxCamera>();
  camera->flash(0xFFFFFFFF, 1);
  camera->update(0.5);
  camera->flash(0xFF00FF00, 1);
  EXPECT_EQ(camera->_fxFlashColor, 0xFFFFFFFFu);
  // Half of a flash of length 1 has passed, 1 - 0.5 / 1 = 0.5. The ignored call changed neither
  // the colour nor the progress.
  EXPECT_DOUBLE_EQ(camera->_fxFlashAlpha, 0.5);
  camera->flash(0xFF00FF00, 1, nullptr, true);
  EXPECT_EQ(camera->_fxFlashColor, 0xFF00FF00u);
  EXPECT_EQ(camera->_fxFlashAlpha, 1);
}

TEST_F(CameraTest, FadesRunToTheirEndAndAFadeOutStays) {
  struct Case {
    bool fadeIn;
    double start, end;
  };
  for (const Case& c : {Case{true, 0.999999, 0}, Case{false, 0.000001, 1}}) {
    auto camera = make<FlxCamera>();
    int calls = 0;
    camera->fade(0xFF000000, 1, c.fadeIn, Callable::from([&] { ++calls; }));
    // A fade starts a hair away from its full value, 0.999999 or 0.000001. That margin lets sixty
    // steps of 1/60 pass the end even if their sum is slightly off 1.
    EXPECT_EQ(camera->_fxFadeAlpha, c.start);
    EXPECT_FALSE(camera->_fxFadeCompleted);
    // After 59 steps the fade-out stands at about 0.983, so neither direction may have called back
    // yet.
    for (int i = 0; i < 59; ++i) camera->update(STEP);
    EXPECT_EQ(calls, 0);
    camera->update(STEP);
    EXPECT_EQ(calls, 1) << (c.fadeIn ? "in" : "out");
    EXPECT_EQ(camera->_fxFadeAlpha, c.end);
    EXPECT_TRUE(camera->_fxFadeCompleted);
    // Further steps must not call back a second time or move the alpha. A finished fade-out stays
    // at 1 and keeps covering the view.
    for (int i = 0; i < 5; ++i) camera->update(STEP);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(camera->_fxFadeAlpha, c.end);
  }
}

TEST_F(CameraTest, EffectsPaintOverTheViewAtTheirStrength) {
  auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
  camera->set_zoom(2);
  // Fade-out complete: opaque black over the view; a flash colour without
  // alpha counts as opaque.
  camera->fade(0xFF000000, 0);
  // This update ends the fade before the flash begins. If the flash were started first, it would
  // lose a step here too and would not be at exactly 0.5 below.
  camera->update(STEP);
  camera->flash(0x00FFFFFF, 2);
  // Half of the two seconds pass, so the flash is at 1 - 1 / 2 = 0.5.
  camera->update(1);
  camera->drawFX();
  const auto& cmds = commandsOf(camera);
  // Each effect records three commands, begin, rectangle and end. The flash comes first, so the
  // fade's fill starts at index 3 and is painted over the flash.
  ASSERT_EQ(cmds.size(), 6u);
  auto* flashFill = std::get_if<gfx::BeginFill>(&cmds[0]);
  auto* flashRect = std::get_if<gfx::DrawRect>(&cmds[1]);
  auto* fadeFill = std::get_if<gfx::BeginFill>(&cmds[3]);
  ASSERT_TRUE(flashFill && flashRect && fadeFill);
  EXPECT_EQ(flashFill->color, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(flashFill->alpha, 0.5);
  // The view at zoom 2 starts at 320, 180 and measures 640 by 360. One more pixel on each side
  // gives 319, 179 and 642 by 362.
  EXPECT_EQ(flashRect->x, 319);
  EXPECT_EQ(flashRect->y, 179);
  EXPECT_EQ(flashRect->width, 642);
  EXPECT_EQ(flashRect->height, 362);
  EXPECT_EQ(fadeFill->color, 0u);
  EXPECT_DOUBLE_EQ(fadeFill->alpha, 1);
}

TEST_F(CameraTest, ShakeMovesThePictureWithinItsIntensity) {
  struct Case {
    FlxAxes axes;
    bool movesX, movesY;
  };
  for (const Case& c : {Case{FlxAxes::XY, true, true}, Case{FlxAxes::X, true, false}, Case{FlxAxes::Y, false, true}}) {
    auto camera = make<FlxCamera>();
    int calls = 0;
    // The reach is the intensity times the camera size: 0.05 * 1280 = 64 across and 0.05 * 720 =
    // 36 down.
    camera->shake(0.05, 0.5, Callable::from([&] { ++calls; }), true, c.axes);
    double maxX = 0, maxY = 0;
    int steps = 0;
    // The step limit ends the loop if the callback never comes, so the test fails instead of
    // hanging.
    while (calls == 0 && steps < 40) {
      camera->update(STEP);
      ++steps;
      maxX = std::max(maxX, std::fabs(camera->flashSprite->get_x() - 640));
      maxY = std::max(maxY, std::fabs(camera->flashSprite->get_y() - 360));
    }
    EXPECT_EQ(calls, 1);
    // 0.5 / (1/60) is 30 steps. Rounding in the countdown may leave a tiny rest that takes one
    // more, hence the range up to 31.
    EXPECT_GE(steps, 30);
    EXPECT_LE(steps, 31);
    EXPECT_LE(maxX, 64);
    EXPECT_LE(maxY, 36);
    // The offsets are random, so the test asks only that the largest of some thirty passes half
    // the reach, 32 of 64 and 18 of 36. An axis that is switched off must not move at all.
    EXPECT_EQ(maxX > 32, c.movesX);
    EXPECT_EQ(maxY > 18, c.movesY);
    if (!c.movesY) {
      EXPECT_EQ(maxY, 0);
    }
    // The step after the shake shows the resting place.
    camera->update(STEP);
    EXPECT_EQ(camera->flashSprite->get_x(), 640);
    EXPECT_EQ(camera->flashSprite->get_y(), 360);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(CameraTest, ShakeReplacesUnlessNotForcedAndZeroDurationDoesNothing) {
  auto camera = make<FlxCamera>();
  int calls = 0;
  camera->shake(0.05, 0);
  // Unlike a flash of length 0, a shake of zero or negative length never starts, so its callback
  // is not called either.
  camera->shake(0.05, -1, Callable::from([&] { ++calls; }));
  for (int i = 0; i < 3; ++i) camera->update(STEP);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(camera->flashSprite->get_x(), 640);

  camera->shake(0.1, 1);
  // The last argument given here is the force flag. Set to false, it leaves the running shake with
  // its intensity of 0.1.
  camera->shake(0.2, 2, nullptr, false);
  EXPECT_EQ(camera->_fxShakeIntensity, 0.1);
  // Without arguments a shake is forced and takes the defaults, 0.05 for 0.5 seconds, replacing
  // the one under way.
  camera->shake();
  EXPECT_EQ(camera->_fxShakeIntensity, 0.05);
  EXPECT_EQ(camera->_fxShakeDuration, 0.5);
}

TEST_F(CameraTest, StopFXEndsEverythingWithoutCallbacks) {
  auto camera = make<FlxCamera>();
  int calls = 0;
  auto count = Callable::from([&] { ++calls; });
  camera->flash(0xFFFFFFFF, 1, count);
  camera->fade(0xFF000000, 1, false, count);
  camera->shake(0.05, 1, count);
  camera->update(STEP);
  camera->stopFX();
  EXPECT_EQ(camera->flashSprite->get_x(), 640);
  EXPECT_EQ(camera->_fxFlashAlpha, 0);
  EXPECT_EQ(camera->_fxShakeDuration, 0);
  // The running fade-out starts again from 0 and completes after its full length.
  EXPECT_EQ(camera->_fxFadeAlpha, 0);
  EXPECT_FALSE(camera->_fxFadeCompleted);
  for (int i = 0; i < 59; ++i) camera->update(STEP);
  EXPECT_EQ(calls, 0);
  camera->update(STEP);
  // One call out of three: the flash and the shake lost theirs, while the restarted fade still
  // makes its own when it completes.
  EXPECT_EQ(calls, 1);
}

TEST_F(CameraTest, FiltersAppearAtTheNextUpdateWhileEnabled) {
  auto camera = make<FlxCamera>();
  auto filter = make<platform::display::BitmapFilter>();
  // Setting the filters only stores them. update hands them to the flash sprite, or an empty list
  // while filtersEnabled is false, so both changes show one update later.
  camera->setFilters({filter});
  EXPECT_TRUE(camera->flashSprite->get_filters().empty());
  camera->update(STEP);
  ASSERT_EQ(camera->flashSprite->get_filters().size(), 1u);
  EXPECT_EQ(camera->flashSprite->get_filters()[0], filter);
  camera->filtersEnabled = false;
  camera->update(STEP);
  EXPECT_TRUE(camera->flashSprite->get_filters().empty());
}

// -- Draw stack ----------------------------------------------------------------------------

TEST_F(CameraTest, QuadsBatchOnlyIntoTheLastItemWithTheSameKey) {
  auto a = gfxtest::graphic(8, 8, "a");
  auto b = gfxtest::graphic(8, 8, "b");
  auto frameA = frameOf(a);
  auto frameB = frameOf(b);
  FlxMatrix m;
  auto camera = make<FlxCamera>();
  // The order A, A, B, A gives three items. The last A may not join the first one, since that
  // would paint it underneath B.
  for (FlxFrame* f : {frameA.get(), frameA.get(), frameB.get(), frameA.get()}) camera->drawPixels(f, nullptr, m);
  auto items = stackOf(camera);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(quadsIn(items[0]), 2u);
  EXPECT_EQ(quadsIn(items[1]), 1u);
  EXPECT_EQ(quadsIn(items[2]), 1u);
  EXPECT_EQ(items[0]->graphics, a);
  EXPECT_EQ(items[1]->graphics, b);
  EXPECT_EQ(camera->_currentDrawItem.get(), items[2]);
  EXPECT_EQ(camera->_headTiles.get(), items[2]);
  // Items sit in two chains. next runs in drawing order, while nextTyped runs from the newest item
  // of one kind back to the older ones.
  EXPECT_EQ(items[2]->nextTyped.get(), items[1]);

  // Any difference of key starts a new item; the same key continues it.
  struct Case {
    const char* what;
    bool smoothing;
    std::optional<platform::display::BlendMode> blend;
    ColorTransform transform;
    bool newItem;
  };
  // Each row is compared with the item the row before it left behind, so the order of the rows
  // matters. The key notes whether a batch is tinted, not by which colour: "another tint"
  // therefore joins the red one, and "uncoloured" has to start a new item.
  const Case cases[] = {
      {"same", false, std::nullopt, ColorTransform(), false},
      {"alpha only", false, std::nullopt, ColorTransform(1, 1, 1, 0.5), false},
      {"smoothing", true, std::nullopt, ColorTransform(), true},
      {"smoothing again", true, std::nullopt, ColorTransform(), false},
      {"blend", true, platform::display::BlendMode::ADD, ColorTransform(), true},
      {"red multiplier", true, platform::display::BlendMode::ADD, ColorTransform(0.5), true},
      {"another tint", true, platform::display::BlendMode::ADD, ColorTransform(1, 0.25), false},
      {"uncoloured", true, platform::display::BlendMode::ADD, ColorTransform(), true},
      {"offset", true, platform::display::BlendMode::ADD, ColorTransform(1, 1, 1, 1, 0, 0, 0, 10), true},
  };
  for (const Case& c : cases) {
    size_t before = stackOf(camera).size();
    ColorTransform t = c.transform;
    camera->drawPixels(frameA.get(), nullptr, m, &t, c.blend, c.smoothing);
    EXPECT_EQ(stackOf(camera).size(), before + (c.newItem ? 1 : 0)) << c.what;
  }
  // Alpha alone is carried per vertex in an uncoloured batch.
  auto* alphaBatch = static_cast<FlxDrawQuadsItem*>(items[2]);
  EXPECT_FALSE(alphaBatch->colored);
  EXPECT_FALSE(alphaBatch->hasColorOffsets);
  EXPECT_EQ(alphaBatch->alphas.back(), 0.5);
  auto* offsets = static_cast<FlxDrawQuadsItem*>(camera->_currentDrawItem.get());
  EXPECT_FALSE(offsets->colored);
  // Offsets and multipliers are tracked apart. The last row has all multipliers at 1 and one
  // offset, so only the offset flag is set.
  EXPECT_TRUE(offsets->hasColorOffsets);
}

TEST_F(CameraTest, ACustomShaderIsPartOfTheKey) {
  auto a = gfxtest::graphic(8, 8, "shaded");
  auto frame = frameOf(a);
  auto shader = make<flixel::graphics::tile::FlxGraphicsShader>();
  auto camera = make<FlxCamera>();
  FlxMatrix m;
  camera->drawPixels(frame.get(), nullptr, m);
  // The first draw has no shader, so this one starts a new item, and the next with the same shader
  // joins it. That leaves 1 quad and 2 quads.
  camera->drawPixels(frame.get(), nullptr, m, nullptr, std::nullopt, false, shader.get());
  camera->drawPixels(frame.get(), nullptr, m, nullptr, std::nullopt, false, shader.get());
  auto items = stackOf(camera);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(static_cast<FlxDrawQuadsItem*>(items[1])->shader, shader);
  EXPECT_EQ(quadsIn(items[1]), 2u);
}

TEST_F(CameraTest, ColoredBatchGivenNoTransformStoresNeutralColours) {
  auto a = gfxtest::graphic(8, 8, "neutral");
  auto frame = frameOf(a);
  auto camera = make<FlxCamera>();
  auto item = camera->startQuadBatch(a.get(), true);
  // The batch was opened as coloured, but the quad comes without a transform. It must still store
  // its colours, or the colours of later quads would no longer line up with their vertices.
  item->addQuad(frame.get(), FlxMatrix());
  ASSERT_TRUE(item->colorMultipliers && item->colorOffsets);
  // Four vertices with four channels each make 16 numbers. Multipliers of 1 and offsets of 0 leave
  // the picture unchanged.
  EXPECT_EQ(*item->colorMultipliers, std::vector<double>(16, 1));
  EXPECT_EQ(*item->colorOffsets, std::vector<double>(16, 0));
}

TEST_F(CameraTest, CopyPixelsTranslatesByThePointAndTheFrameOffset) {
  auto a = gfxtest::graphic(8, 8, "copied");
  auto frame = frameOf(a);
  frame->offset->set(3, 4);
  auto camera = make<FlxCamera>();
  platform::geom::Point at(10, 20);
  camera->copyPixels(frame.get(), nullptr, nullptr, at);
  auto* item = camera->_headTiles.get();
  ASSERT_TRUE(item);
  // An identity matrix followed by the sum of point and frame offset: 10 + 3 = 13 and 20 + 4 = 24.
  EXPECT_EQ(item->transforms, (std::vector<double>{1, 0, 0, 1, 13, 24}));
}

TEST_F(CameraTest, ClearedItemsAreReusedLastReleasedFirst) {
  auto a = gfxtest::graphic(8, 8, "reuse");
  auto frame = frameOf(a);
  auto camera = make<FlxCamera>();
  camera->drawPixels(frame.get(), nullptr, FlxMatrix());
  // The same frame with smoothing switched on has another key, which gives the two separate items
  // this test needs.
  camera->drawPixels(frame.get(), nullptr, FlxMatrix(), nullptr, std::nullopt, true);
  auto items = stackOf(camera);
  ASSERT_EQ(items.size(), 2u);
  // The Refs keep the items and their identity, so they can be compared after the camera has let
  // go of them.
  Ref<FlxDrawBaseItem> oldest(items[0]);
  Ref<FlxDrawBaseItem> newest(items[1]);

  camera->clearDrawStack();
  EXPECT_FALSE(camera->_headOfDrawStack);
  EXPECT_FALSE(camera->_currentDrawItem);
  EXPECT_FALSE(camera->_headTiles);
  EXPECT_FALSE(camera->_headTriangles);
  // Clearing walks from the newest item to the oldest and puts each at the front of the storage,
  // so the oldest ends up as its head with the newest behind it. A stored item holds no graphic
  // and no quads.
  EXPECT_EQ(FlxCamera::_storageTilesHead, oldest);
  EXPECT_EQ(FlxCamera::_storageTilesHead->nextTyped, newest);
  EXPECT_FALSE(oldest->graphics);
  EXPECT_TRUE(static_cast<FlxDrawQuadsItem*>(oldest.get())->rects.empty());

  auto reused = camera->startQuadBatch(a.get(), false);
  EXPECT_EQ(Ref<FlxDrawBaseItem>(reused), oldest);
  EXPECT_EQ(FlxCamera::_storageTilesHead, newest);
  EXPECT_EQ(reused->graphics, a);
  // The link to the next stored item must be cut when an item is taken out. Otherwise the camera's
  // own chain would run on into the storage.
  EXPECT_FALSE(reused->nextTyped);
  camera->clearDrawStack();
}

TEST_F(CameraTest, ATriangleBatchInBetweenStartsANewQuadItem) {
  auto a = gfxtest::graphic(8, 8, "between");
  auto frame = frameOf(a);
  auto camera = make<FlxCamera>();
  FlxMatrix m;
  camera->drawPixels(frame.get(), nullptr, m);
  std::vector<double> vertices{10, 10, 20, 10, 20, 20};
  camera->drawTriangles(a.get(), vertices, {0, 1, 2}, {0, 0, 1, 0, 1, 1});
  // The same graphic and settings again, so this triangle joins the batch opened by the line
  // above.
  camera->drawTriangles(a.get(), vertices, {0, 1, 2}, {0, 0, 1, 0, 1, 1});
  camera->drawPixels(frame.get(), nullptr, m);
  auto items = stackOf(camera);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(quadsIn(items[0]), 1u);
  auto* triangles = static_cast<FlxDrawTrianglesItem*>(items[1]);
  EXPECT_EQ(triangles->get_numTriangles(), 2);
  // Indices are moved up by the vertices already in the batch. The second triangle's 0, 1, 2
  // become 3, 4, 5 because three came before it.
  EXPECT_EQ(triangles->indices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(quadsIn(items[2]), 1u);
  // The chain of quads items skips the triangles drawn in between and leads straight to the first
  // item.
  EXPECT_EQ(camera->_headTiles->nextTyped.get(), items[0]);
  EXPECT_EQ(camera->_headTriangles.get(), items[1]);

  // Triangles wholly outside the camera add nothing; the batch moves them by `position`.
  std::vector<double> outside{-50, -50, -40, -50, -40, -40};
  camera->drawTriangles(a.get(), outside, {0, 1, 2}, {0, 0, 1, 0, 1, 1});
  // The call still opened an item, because the last one on the stack held quads. Its only triangle
  // lies off camera, so the item stays empty and the next call fills it.
  auto* added = camera->_headTriangles.get();
  EXPECT_EQ(added->get_numVertices(), 0);
  auto position = FlxPoint::get(100, 100);
  camera->drawTriangles(a.get(), outside, {0, 1, 2}, {0, 0, 1, 0, 1, 1}, nullptr, position.get());
  // The position is added before the check against the camera: -50 + 100 = 50, which is inside, so
  // the triangle is kept with its moved corners.
  EXPECT_EQ(added->vertices, (std::vector<double>{50, 50, 60, 50, 60, 60}));
  camera->clearDrawStack();
  EXPECT_EQ(FlxCamera::_storageTrianglesHead.get(), items[1]);
}

TEST_F(CameraTest, FillPaintsOnePixelBeyondTheViewOrNothingAtAlphaZero) {
  auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
  camera->set_zoom(2);
  // The third argument is the strength. At 0 nothing is recorded at all, not even an empty fill.
  camera->fill(0xFF123456, true, 0);
  EXPECT_TRUE(commandsOf(camera).empty());
  camera->fill(0xFF123456, true, 1);
  const auto& cmds = commandsOf(camera);
  ASSERT_EQ(cmds.size(), 3u);
  auto* begin = std::get_if<gfx::BeginFill>(&cmds[0]);
  auto* rect = std::get_if<gfx::DrawRect>(&cmds[1]);
  ASSERT_TRUE(begin && rect && std::holds_alternative<gfx::EndFill>(cmds[2]));
  EXPECT_EQ(begin->color, 0x123456u);
  EXPECT_EQ(begin->alpha, 1);
  // The view at zoom 2 spans 320 to 960 and 180 to 540. The extra pixel all round gives 319 and
  // 179 with 642 by 362.
  EXPECT_EQ(rect->x, 319);
  EXPECT_EQ(rect->y, 179);
  EXPECT_EQ(rect->width, 642);
  EXPECT_EQ(rect->height, 362);
  // Another graphics can be the target.
  auto other = make<platform::display::Graphics>();
  camera->fill(0xFF0000, true, 0.5, other.get());
  EXPECT_EQ(other->get_commands().size(), 3u);
  // The camera's own list still has the 3 commands from before, so the last fill went to the other
  // graphics alone.
  EXPECT_EQ(commandsOf(camera).size(), 3u);
}

TEST_F(CameraTest, RenderCountsOneDrawCallPerFilledItem) {
  auto a = gfxtest::graphic(8, 8, "ra");
  auto b = gfxtest::graphic(8, 8, "rb");
  auto frameA = frameOf(a);
  auto frameB = frameOf(b);
  auto camera = make<FlxCamera>();
  FlxMatrix m;
  camera->drawPixels(frameA.get(), nullptr, m);
  camera->drawPixels(frameB.get(), nullptr, m);
  camera->startQuadBatch(a.get(), true);  // stays empty
  camera->drawPixels(frameB.get(), nullptr, m);
  ASSERT_EQ(stackOf(camera).size(), 4u);
  camera->render();
  // Four items are on the stack, but the empty one is skipped and not counted. An item therefore
  // may be opened and left unused without costing a draw call.
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 3);
  size_t quadDraws = 0;
  for (const auto& cmd : commandsOf(camera))
    if (std::holds_alternative<gfx::DrawQuads>(cmd)) ++quadDraws;
  EXPECT_EQ(quadDraws, 3u);
  camera->clearDrawStack();
}

TEST_F(CameraTest, DestroyReturnsTheDrawItemsAndReleasesItsParts) {
  auto a = gfxtest::graphic(8, 8, "destroyed");
  auto frame = frameOf(a);
  auto camera = make<FlxCamera>();
  camera->drawPixels(frame.get(), nullptr, FlxMatrix());
  // Holding the item and the flash sprite here lets the test look at both after the camera has
  // dropped them.
  Ref<FlxDrawBaseItem> item = camera->_headOfDrawStack;
  auto flash = camera->flashSprite;
  camera->destroy();
  EXPECT_EQ(Ref<FlxDrawBaseItem>(FlxCamera::_storageTilesHead), item);
  EXPECT_FALSE(item->graphics);
  EXPECT_FALSE(camera->get_exists());
  EXPECT_FALSE(camera->flashSprite);
  EXPECT_FALSE(camera->canvas);
  EXPECT_FALSE(camera->scroll);
  EXPECT_EQ(flash->get_numChildren(), 0);
  // What a destroyed camera is still asked to do does no harm.
  camera->update(STEP);
  camera->drawFX();
  camera->fill(0xFF000000);
  camera->set_alpha(0.5);
  // Destroying twice must be possible, so the second pass has to cope with parts that are already
  // null.
  camera->destroy();
}

TEST_F(CameraTest, ACameraFreedWithAFilledStackFreesItsItems) {
  auto a = gfxtest::graphic(8, 8, "freed-a");
  auto b = gfxtest::graphic(8, 8, "freed-b");
  auto frameA = frameOf(a);
  auto frameB = frameOf(b);
  Ref<FlxDrawQuadsItem> saved = FlxCamera::_storageTilesHead;
  // Items taken from the storage could be held by others, which would blur the result. The saved
  // Ref keeps the old list whole until it is put back at the end.
  FlxCamera::_storageTilesHead = nullptr;  // fresh items only
  // Weak references, so that the test itself does not keep the items alive. The camera leaves the
  // inner scope without destroy or clearDrawStack, and all three must be gone then.
  std::vector<platform::rt::WeakRef<FlxDrawBaseItem>> items;
  {
    auto camera = make<FlxCamera>();
    for (FlxFrame* f : {frameA.get(), frameB.get(), frameA.get()}) camera->drawPixels(f, nullptr, FlxMatrix());
    for (FlxDrawBaseItem* item : stackOf(camera)) items.emplace_back(item);
  }
  ASSERT_EQ(items.size(), 3u);
  for (auto& item : items) EXPECT_FALSE(item.get());
  FlxCamera::_storageTilesHead = saved;
}

// -- Blit mode ----------------------------------------------------------------------------

TEST_F(CameraTest, BlitModePaintsIntoTheCameraBuffer) {
  // Both flags have to be set before the camera is made, since its constructor decides between a
  // buffer and a canvas.
  FlxG::renderBlit = true;
  FlxG::renderTile = false;
  auto camera = make<FlxCamera>(0, 0, 100, 50);
  ASSERT_TRUE(camera->buffer && camera->screen && camera->_flashBitmap && camera->_fill);
  EXPECT_FALSE(camera->canvas);
  EXPECT_TRUE(camera->pixelPerfectRender);
  EXPECT_EQ(camera->_flashBitmap->get_bitmapData(), camera->buffer);
  EXPECT_EQ(camera->screen->get_pixels(), camera->buffer);

  camera->fill(0xFF00FF00, false);
  EXPECT_EQ(camera->buffer->getPixel32(0, 0), 0xFF00FF00u);
  auto red = gfxtest::bitmap(10, 10, 0xFFFF0000);
  FlxMatrix m;
  // The red square then covers 5 to 14 on both axes, so pixel 6, 6 is red and 16, 6 keeps the
  // green fill.
  m.translate(5, 5);
  camera->drawPixels(nullptr, red.get(), m);
  EXPECT_EQ(camera->buffer->getPixel32(6, 6), 0xFFFF0000u);
  EXPECT_EQ(camera->buffer->getPixel32(16, 6), 0xFF00FF00u);
  platform::geom::Rectangle source(0, 0, 10, 10);
  camera->copyPixels(nullptr, red.get(), &source, platform::geom::Point(40, 30));
  EXPECT_EQ(camera->buffer->getPixel32(45, 35), 0xFFFF0000u);

  // Effects blend over the buffer at their strength.
  camera->fill(0xFF000000, false);
  camera->flash(0xFFFFFFFF, 2);
  camera->update(1);
  camera->drawFX();
  uint32_t grey = camera->buffer->getPixel32(50, 25);
  // White at strength 1 - 1 / 2 = 0.5 over black gives about 127. The tolerance of 2 allows for
  // rounding in the blend.
  EXPECT_NEAR(static_cast<int>((grey >> 16) & 0xFF), 127, 2);

  // Zoomed out, screen rectangles are scaled into the buffer.
  camera->set_zoom(0.5);
  camera->checkResize();
  auto rect = FlxRect::get(10, 10, 20, 20);
  camera->transformRect(rect);
  // Zoomed out to 0.5, a camera 100 by 50 shows 200 by 100, so the view starts at -50, -25. The
  // rectangle is shifted by that and then scaled: (10 + 50) * 0.5 = 30, (10 + 25) * 0.5 = 17.5,
  // and the size 20 becomes 10.
  EXPECT_TRUE(rect->equals(FlxRect::get((10 + 50) * 0.5, (10 + 25) * 0.5, 10, 10))) << rect->toString();

  camera->set_width(120);
  // The buffers follow a new size when checkResize runs. They take the camera's own width of 120,
  // not the 240 visible at this zoom.
  camera->checkResize();
  EXPECT_EQ(camera->buffer->get_width(), 120);
  // The screen has to share the camera's present buffer after a resize. Left on another one, it
  // would no longer show what the camera paints.
  EXPECT_EQ(camera->screen->get_pixels(), camera->buffer);
  EXPECT_EQ(camera->_fill->get_width(), 120);

  camera->destroy();
  EXPECT_FALSE(camera->buffer);
  EXPECT_FALSE(camera->screen);
}

TEST_F(CameraTest, UnpaintedBuffersKeepTheirPixelsButFillsStillWork) {
  FlxG::renderBlit = true;
  FlxG::renderTile = false;
  auto camera = make<FlxCamera>(0, 0, 40, 30);
  camera->fill(0xFF00FF00, false);
  auto red = gfxtest::bitmap(10, 10, 0xFFFF0000);
  FlxMatrix m;
  platform::geom::Rectangle source(0, 0, 10, 10);
  // With this off, drawPixels and copyPixels leave the buffer alone while fill still writes. It is
  // global, so it is set back before the test ends.
  FlxG::cameras->paintBuffers = false;
  camera->drawPixels(nullptr, red.get(), m);
  camera->copyPixels(nullptr, red.get(), &source, platform::geom::Point(20, 10));
  // Both probes lie where red would have been painted, 5, 5 in the square at the origin and 25, 15
  // in the one at 20, 10. Green there means that both calls did nothing.
  EXPECT_EQ(camera->buffer->getPixel32(5, 5), 0xFF00FF00u);
  EXPECT_EQ(camera->buffer->getPixel32(25, 15), 0xFF00FF00u);
  camera->fill(0xFF0000FF, false);
  EXPECT_EQ(camera->buffer->getPixel32(5, 5), 0xFF0000FFu);
  FlxG::cameras->paintBuffers = true;
  camera->drawPixels(nullptr, red.get(), m);
  EXPECT_EQ(camera->buffer->getPixel32(5, 5), 0xFFFF0000u);
  camera->destroy();
}

// Unpainted, a frame neither clears the buffers nor makes the sprites'
// frame pixels; whoever reads those pixels still gets them, coloured.
TEST_F(CameraTest, UnpaintedFramesLeaveTheBackgroundAndFramePixelsToTheirReaders) {
  FlxG::renderBlit = true;
  FlxG::renderTile = false;
  auto camera = make<FlxCamera>(0, 0, 40, 40);
  // lock and the sprite's draw work on the global camera list, so the test's camera has to be put
  // into it.
  FlxG::cameras->reset(camera);
  ASSERT_TRUE(camera->buffer);
  camera->fill(0xFF00FF00, false);
  // The buffer is green and the background black, so any background fill by lock shows up as a
  // lost green.
  camera->bgColor = 0xFF000000;
  auto sprite = make<FlxSprite>(0, 0);
  sprite->loadGraphic(gfxtest::bitmap(4, 4, 0xFFFFFFFF));
  sprite->set_alpha(0.5);

  FlxG::cameras->paintBuffers = false;
  FlxG::cameras->lock();
  sprite->draw();
  EXPECT_EQ(camera->buffer->getPixel32(1, 1), 0xFF00FF00u) << "no background fill";
  EXPECT_TRUE(sprite->dirty) << "the frame pixels wait for a reader";
  auto pixels = sprite->updateFramePixels();
  ASSERT_TRUE(pixels);
  const uint32_t alpha = pixels->getPixel32(1, 1) >> 24;
  // The pixels are made on request with the sprite's tint applied: 0.5 * 255 is about 0x80, within
  // one for rounding.
  EXPECT_NEAR(alpha, 0x80, 1) << "made with the sprite's alpha";

  FlxG::cameras->paintBuffers = true;
  sprite->set_alpha(0.25);
  FlxG::cameras->lock();
  sprite->draw();
  EXPECT_FALSE(sprite->dirty) << "a painted frame makes them as it draws";
  // The sprite covers only 0 to 3 on each axis, so a change at 30, 30 must come from the
  // background fill.
  EXPECT_NE(camera->buffer->getPixel32(30, 30), 0xFF00FF00u) << "and clears the background";
  FlxG::cameras->reset();
}

TEST_F(CameraTest, BlitModeFillsBlendTheColourOverTheWholeBuffer) {
  FlxG::renderBlit = true;
  FlxG::renderTile = false;
  struct Case {
    uint32_t color;
    uint32_t expected;  // over a green buffer
    int tolerance;
  };
  // The half case has alpha 128 / 255, about 0.502: red becomes 0x80 and the green below keeps
  // about 0.498 of 255, which is 0x7F. The buffer stays opaque throughout.
  const Case cases[] = {
      {0xFF123456, 0xFF123456, 0},  // opaque: the colour itself, corner to corner
      {0x00FFFFFF, 0xFF00FF00, 0},  // clear: nothing changes
      {0x80FF0000, 0xFF807F00, 1},  // half: red and green mixed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    auto camera = make<FlxCamera>(0, 0, 40, 30);
    camera->fill(0xFF00FF00, false);
    camera->fill(c.color, true);
    // The first and last pixels of a 40 by 30 buffer and one in the middle, so a fill that stops
    // short of a corner is noticed.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{39, 29}, std::pair{20, 15}}) {
      uint32_t p = camera->buffer->getPixel32(x, y);
      // Channels are compared one by one. In the packed number a difference of 1 in red would
      // count as 65536 and no tolerance would fit.
      for (int shift : {24, 16, 8, 0})
        EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((c.expected >> shift) & 0xFF),
                    c.tolerance)
            << x << "," << y << " channel " << shift;
    }
    camera->destroy();
  }
}

TEST_F(CameraTest, MembersAreReachableByName) {
  auto camera = make<FlxCamera>();
  platform::rt::Value value{Ref<platform::rt::Object>(camera)};
  // Writing by name has to run the setter and not just store the field. The view offset of 320 and
  // the later followLerp of 3 cut to 1 show that it does.
  value.set("zoom", 2.0);
  EXPECT_EQ(camera->get_zoom(), 2);
  EXPECT_EQ(camera->viewOffsetX, 320);
  value.set("width", 640);
  EXPECT_EQ(camera->width, 640);
  // The zoom of 2 still applies to the new width, 640 / 2 = 320.
  EXPECT_EQ(value.get("viewWidth").asFloat(), 320);
  value.set("followLerp", 3.0);
  EXPECT_EQ(camera->followLerp, 1);
  // Colours come back as signed 32-bit integers, so 0xFF000000 reads as a negative number and the
  // expected value is cast to match.
  EXPECT_EQ(value.get("bgColor").asInt(), static_cast<int32_t>(0xFF000000u));
  EXPECT_TRUE(value.get("flash").isCallable());
  value.get("flash").asCallable()(static_cast<int32_t>(0xFFFF0000u), 0.5);
  EXPECT_EQ(camera->_fxFlashColor, 0xFFFF0000u);
  EXPECT_EQ(camera->_fxFlashDuration, 0.5);
  // Arguments left out of a call by name take the method's defaults, here half a second on both
  // axes.
  value.get("shake").asCallable()();
  EXPECT_EQ(camera->_fxShakeDuration, 0.5);
  EXPECT_EQ(camera->_fxShakeAxes, FlxAxes::XY);
}

}  // namespace camera_test
