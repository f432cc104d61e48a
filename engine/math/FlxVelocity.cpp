/*
 * Builds a velocity from an angle and registers the velocity helpers for scripts, fixing the
 * header's templates to sprites and touches.
 */
#include "engine/math/FlxVelocity.h"

#include "engine/core/FlxSprite.h"
#include "engine/input/touch/FlxTouch.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::math {

// Angle 0 with speed 60 gives (60, 0); a negative speed points the opposite way. The point comes
// from the pool, so the caller should put it back when done.
platform::rt::Ref<FlxPoint> FlxVelocity::velocityFromAngle(double angle, double speed) {
  double r = FlxAngle::asRadians(angle);
  return FlxPoint::get(std::cos(r) * speed, std::sin(r) * speed);
}

}  // namespace flixel::math

RT_REFLECT(flixel::math::FlxVelocity, "flixel.math.FlxVelocity") {
  c.staticMethod("computeVelocity", &FlxVelocity::computeVelocity);
  c.staticMethod("velocityFromAngle", &FlxVelocity::velocityFromAngle);
  // Scripts reach the sprite forms with sprites.
  using SpriteRef = platform::rt::Ref<flixel::FlxSprite>;
  // A template has no address until its types are chosen, so each steering form is named with
  // concrete ones.
  c.staticMethod("velocityFromFacing", &FlxVelocity::velocityFromFacing<SpriteRef>);
  // Defaults repeat the header's and must match it. The 0 is maxTime, which leaves the given speed
  // in force; a positive time replaces it.
  c.staticMethod("moveTowardsObject", &FlxVelocity::moveTowardsObject<SpriteRef, SpriteRef>, {60.0, 0});
  c.staticMethod("moveTowardsPoint", &FlxVelocity::moveTowardsPoint<SpriteRef>, {60.0, 0});
  c.staticMethod("accelerateFromAngle", &FlxVelocity::accelerateFromAngle<SpriteRef>, {true});
  c.staticMethod("accelerateTowardsObject", &FlxVelocity::accelerateTowardsObject<SpriteRef, SpriteRef>);
  c.staticMethod("accelerateTowardsPoint", &FlxVelocity::accelerateTowardsPoint<SpriteRef>);
  using TouchRef = platform::rt::Ref<flixel::input::touch::FlxTouch>;
  c.staticMethod("moveTowardsMouse", &FlxVelocity::moveTowardsMouse<SpriteRef>, {60.0, 0});
  c.staticMethod("moveTowardsTouch", &FlxVelocity::moveTowardsTouch<SpriteRef, TouchRef>, {60.0, 0});
  c.staticMethod("accelerateTowardsMouse", &FlxVelocity::accelerateTowardsMouse<SpriteRef>);
  c.staticMethod("accelerateTowardsTouch", &FlxVelocity::accelerateTowardsTouch<SpriteRef, TouchRef>);
}
