#pragma once
// Pixel-exact collision: a sprite against a sprite (honouring rotation) and a
// point against a sprite, and four invisible, immovable walls around a
// camera. The shared scratch objects make the operations non-reentrant.

#include <cstdint>

#include "engine/core/FlxGroup.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/geom/Rectangle.h"

namespace flixel {
class FlxCamera;
class FlxSprite;
}  // namespace flixel

namespace flixel::util {

class FlxCollision : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxCollision, platform::rt::Object)
 public:
  // True when some pixel of the overlap is at least `alphaTolerance` opaque
  // in both pictures. The camera defaults to FlxG.camera; frames are compared
  // at their unscaled size. A missing sprite or picture never overlaps.
  static bool pixelPerfectCheck(flixel::FlxSprite* contact, flixel::FlxSprite* target, int32_t alphaTolerance = 1,
                                flixel::FlxCamera* camera = nullptr);
  // The box's edges count as inside; a pixel read past the picture is 0.
  static bool pixelPerfectPointCheck(int32_t pointX, int32_t pointY, flixel::FlxSprite* target,
                                     int32_t alphaTolerance = 1);
  // Left, right, top and bottom walls, `thickness` thick, outside or inside the view.
  static platform::rt::Ref<flixel::group::FlxGroup> createCameraWall(flixel::FlxCamera* camera,
                                                                     bool placeOutside, int32_t thickness,
                                                                     bool adjustWorldBounds = false);

  static platform::rt::Ref<flixel::math::FlxPoint> pointA, pointB, centerA, centerB;
  static platform::rt::Ref<flixel::math::FlxMatrix> matrixA, matrixB, testMatrix;
  static platform::rt::Ref<flixel::math::FlxRect> boundsA, boundsB, intersect;
  static platform::rt::Ref<platform::geom::Rectangle> flashRect;
};

}  // namespace flixel::util
