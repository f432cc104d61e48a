/*
 * Tests sprites for overlap in two stages, boxes first and alpha bytes second, and builds camera
 * walls from tile blocks. The sprite test places both sprites in camera space, intersects their
 * boxes, has each sprite draw its frame, then compares the same overlap window cut from both
 * pictures. When either sprite is turned, both go through pooled bitmaps that are handed back
 * before the result is returned. The points, rectangles and matrices in between are static
 * objects, made once by the static initialiser and overwritten by later sprite tests.
 */
#include "engine/util/FlxCollision.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxMath.h"
#include "engine/tile/FlxTileblock.h"
#include "engine/util/FlxBitmapDataPool.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::util {

using flixel::FlxSprite;
using flixel::math::FlxMatrix;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::toInt32;

Ref<FlxPoint> FlxCollision::pointA, FlxCollision::pointB, FlxCollision::centerA, FlxCollision::centerB;
Ref<FlxMatrix> FlxCollision::matrixA, FlxCollision::matrixB, FlxCollision::testMatrix;
Ref<FlxRect> FlxCollision::boundsA, FlxCollision::boundsB, FlxCollision::intersect;
Ref<platform::geom::Rectangle> FlxCollision::flashRect;

namespace {

// Only the scroll term is cut to a whole number; the sprite's own position and offset keep their
// fractions. With x 100, scroll factor 0.5, scroll 25 and offset 4, the result is 100 - 12 - 4 =
// 84.
void drawingPosition(FlxSprite* sprite, flixel::FlxCamera* camera, FlxPoint& point) {
  point.set(sprite->x - toInt32(sprite->scrollFactor->x * camera->scroll->x) - sprite->offset->x,
            sprite->y - toInt32(sprite->scrollFactor->y * camera->scroll->y) - sprite->offset->y);
}

// The turned box is a square around the origin whose half side is the distance from the origin to
// the frame's top left corner, so it does not depend on the angle. At position (0, 0) with origin
// (3, 4), r is 5 and the box is (-2, -1, 10, 10).
void testBox(FlxSprite* sprite, bool rotated, const FlxPoint& position, FlxPoint& center, FlxRect& bounds) {
  if (rotated) {
    center.set(sprite->origin->x, sprite->origin->y);
    double r = std::hypot(center.x, center.y);
    bounds.set(position.x + center.x - r, position.y + center.y - r, 2 * r, 2 * r);
  } else {
    bounds.set(position.x, position.y, sprite->frameWidth, sprite->frameHeight);
  }
}

// The frame turned about its origin into a pooled bitmap the size of its test square.
Ref<BitmapData> rotatedPicture(FlxSprite* sprite, const Ref<BitmapData>& picture, const FlxRect& bounds,
                               FlxMatrix& matrix) {
  // The order matters: the origin has to be moved to (0, 0) before the turn, or the frame would
  // swing around its corner. The last move puts the origin in the middle of the square, matching
  // how testBox centred the bounds.
  matrix.identity();
  matrix.translate(-sprite->origin->x, -sprite->origin->y);
  matrix.rotate(sprite->angle * M_PI / 180);
  matrix.translate(bounds.width * 0.5, bounds.height * 0.5);
  auto turned = FlxBitmapDataPool::get(static_cast<int32_t>(std::floor(bounds.width)),
                                       static_cast<int32_t>(std::floor(bounds.height)), true, FlxColor(0u));
  turned->draw(picture.get(), &matrix, nullptr, platform::display::BlendMode::NORMAL, nullptr, false);
  return turned;
}

}  // namespace

bool FlxCollision::pixelPerfectCheck(FlxSprite* contact, FlxSprite* target, int32_t alphaTolerance,
                                     flixel::FlxCamera* camera) {
  if (!contact || !target) return false;
  // One turned sprite switches both to square boxes and turned pictures, so the two bitmaps are
  // always cut by the same rule.
  bool considerRotation = contact->angle != 0 || target->angle != 0;
  if (!camera) camera = FlxG::camera.get();
  if (!camera) return false;

  drawingPosition(contact, camera, *pointA);
  drawingPosition(target, camera, *pointB);
  testBox(contact, considerRotation, *pointA, *centerA, *boundsA);
  testBox(target, considerRotation, *pointB, *centerB, *boundsB);

  // Cleared first because this shared rectangle still holds the overlap of the previous call.
  intersect->set(0, 0, 0, 0);
  boundsA->intersection(boundsB, intersect);
  // Less than one whole pixel of overlap counts as none, so the truncated width and height further
  // down are at least 1.
  if (intersect->width < 1 || intersect->height < 1) return false;

  // These matrices carry only an offset: the overlap's corner relative to each box, negated. A box
  // at x 10 with an overlap starting at x 25 gives tx -15, which becomes column 15 when the window
  // is cut.
  matrixA->identity();
  matrixA->translate(-(intersect->x - boundsA->x), -(intersect->y - boundsA->y));
  matrixB->identity();
  matrixB->translate(-(intersect->x - boundsB->x), -(intersect->y - boundsB->y));

  // Drawing waits until the boxes are known to meet, and must come before framePixels is read so
  // that the current frame is compared.
  contact->drawFrame();
  target->drawFrame();
  Ref<BitmapData> testA = contact->framePixels;
  Ref<BitmapData> testB = target->framePixels;
  if (!testA || !testB) return false;

  int32_t overlapWidth = toInt32(intersect->width);
  int32_t overlapHeight = toInt32(intersect->height);
  if (considerRotation) {
    testA = rotatedPicture(contact, testA, *boundsA, *testMatrix);
    testB = rotatedPicture(target, testB, *boundsB, *testMatrix);
  }

  flashRect->setTo(toInt32(-matrixA->tx), toInt32(-matrixA->ty), overlapWidth, overlapHeight);
  std::vector<uint8_t> pixelsA = testA->getPixels(flashRect.get());
  flashRect->setTo(toInt32(-matrixB->tx), toInt32(-matrixB->ty), overlapWidth, overlapHeight);
  std::vector<uint8_t> pixelsB = testB->getPixels(flashRect.get());

  bool hit = false;
  // Each pixel takes four bytes with alpha first, so pixel k has its alpha at byte 4 * k. Stepping
  // by 8 visits every second pixel; for n = 5 the first loop reads pixels 0, 2 and 4 and the
  // second reads 1 and 3.
  size_t n = static_cast<size_t>(overlapWidth) * static_cast<size_t>(overlapHeight);
  auto alphaAt = [](const std::vector<uint8_t>& bytes, size_t position) -> int32_t {
    return position < bytes.size() ? bytes[position] : 0;
  };
  // Even pixels first, then odd ones; the first hit ends the scan.
  for (size_t i = 0; i < (n + 1) / 2 && !hit; ++i)
    hit = alphaAt(pixelsA, 8 * i) >= alphaTolerance && alphaAt(pixelsB, 8 * i) >= alphaTolerance;
  for (size_t i = 0; i < n / 2 && !hit; ++i)
    hit = alphaAt(pixelsA, 8 * i + 4) >= alphaTolerance && alphaAt(pixelsB, 8 * i + 4) >= alphaTolerance;

  // Only the turned copies came from the pool. Without rotation testA and testB are the sprites'
  // own framePixels, which must not be handed over.
  if (considerRotation) {
    FlxBitmapDataPool::put(testA);
    FlxBitmapDataPool::put(testB);
  }
  return hit;
}

bool FlxCollision::pixelPerfectPointCheck(int32_t pointX, int32_t pointY, FlxSprite* target,
                                          int32_t alphaTolerance) {
  if (!target) return false;
  if (!flixel::math::FlxMath::pointInCoordinates(pointX, pointY, std::floor(target->x), std::floor(target->y),
                                                 toInt32(target->get_width()), toInt32(target->get_height())))
    return false;
  // In tile rendering the frame is drawn into framePixels on demand; otherwise the picture is used
  // as it stands.
  if (FlxG::renderTile) target->drawFrame();
  if (!target->framePixels) return false;
  // One past the last column or row reads 0: the bitmap answers 0 outside itself.
  uint32_t pixel = target->framePixels->getPixel32(static_cast<int32_t>(std::floor(pointX - target->x)),
                                                   static_cast<int32_t>(std::floor(pointY - target->y)));
  // The frame pixels drawn here already carry the sprite's alpha (drawFrame
  // applies its colour transform), so it is not multiplied in a second time.
  int32_t alpha = static_cast<int32_t>(pixel >> 24);
  // A tolerance of 1 accepts anything not fully transparent, while 0 accepts every point that got
  // past the box test.
  return alpha >= alphaTolerance;
}

Ref<flixel::group::FlxGroup> FlxCollision::createCameraWall(flixel::FlxCamera* camera, bool placeOutside,
                                                            int32_t thickness, bool adjustWorldBounds) {
  auto walls = make<flixel::group::FlxGroup>();
  if (!camera) return walls;
  int32_t t = thickness;
  // Blocks are placed on whole coordinates, so a fractional camera position is rounded down, also
  // when negative: -0.5 becomes -1.
  int32_t x = static_cast<int32_t>(std::floor(camera->x));
  int32_t y = static_cast<int32_t>(std::floor(camera->y));
  int32_t w = camera->width, h = camera->height;
  using flixel::tile::FlxTileblock;
  // The bottom wall sits below the view wherever the camera is placed.
  if (placeOutside) {
    walls->add(make<FlxTileblock>(x - t, y + t, t, h - 2 * t));
    walls->add(make<FlxTileblock>(x + w, y + t, t, h - 2 * t));
    // The top and bottom walls run t past the view on both sides and so cover the corners.
    walls->add(make<FlxTileblock>(x - t, y - t, w + 2 * t, t));
    walls->add(make<FlxTileblock>(x - t, y + h, w + 2 * t, t));
    // The bounds grow by t on every side to take in the walls, which lie outside the view.
    if (adjustWorldBounds) FlxG::worldBounds->set(camera->x - t, camera->y - t, w + 2 * t, h + 2 * t);
  } else {
    // The side walls give up t at each end to fit between the top and bottom ones. For a view 480
    // high and t = 10 they span 10 to 470 and overlap neither.
    walls->add(make<FlxTileblock>(x, y + t, t, h - 2 * t));
    walls->add(make<FlxTileblock>(x + w - t, y + t, t, h - 2 * t));
    walls->add(make<FlxTileblock>(x, y, w, t));
    walls->add(make<FlxTileblock>(x, y + h - t, w, t));
    if (adjustWorldBounds) FlxG::worldBounds->set(camera->x, camera->y, w, h);
  }
  return walls;
}

}  // namespace flixel::util

// pixelPerfectCheck dereferences these objects without a null test, so they have to exist before
// its first call.
RT_STATIC_INIT(FlxCollision_scratch, 0) {
  using flixel::util::FlxCollision;
  using platform::rt::make;
  FlxCollision::pointA = make<flixel::math::FlxPoint>();
  FlxCollision::pointB = make<flixel::math::FlxPoint>();
  FlxCollision::centerA = make<flixel::math::FlxPoint>();
  FlxCollision::centerB = make<flixel::math::FlxPoint>();
  FlxCollision::matrixA = make<flixel::math::FlxMatrix>();
  FlxCollision::matrixB = make<flixel::math::FlxMatrix>();
  FlxCollision::testMatrix = make<flixel::math::FlxMatrix>();
  FlxCollision::boundsA = make<flixel::math::FlxRect>();
  FlxCollision::boundsB = make<flixel::math::FlxRect>();
  FlxCollision::intersect = make<flixel::math::FlxRect>();
  FlxCollision::flashRect = make<platform::geom::Rectangle>();
}

// The listed values are defaults for the last parameters and repeat those in the class
// declaration; change both together.
RT_REFLECT(flixel::util::FlxCollision, "flixel.util.FlxCollision") {
  using C = flixel::util::FlxCollision;
  using platform::rt::Value;
  c.staticMethod("pixelPerfectCheck", &C::pixelPerfectCheck, {Value(1), Value()});
  c.staticMethod("pixelPerfectPointCheck", &C::pixelPerfectPointCheck, {Value(1)});
  c.staticMethod("createCameraWall", &C::createCameraWall, {Value(false)});
}
