// The sprite forms of the math helpers, reached by name as scripts reach them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FlxSprite.h"
#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxVelocity.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Value.h"

using flixel::FlxSprite;
using platform::rt::make;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {

// Looks up a static function by class and name and calls it with boxed arguments, so the choice
// between sprite and other forms is left to the function reached that way.
Value callStatic(const char* cls, const char* name, std::initializer_list<Value> args) {
  const auto* info = Reflection::resolveClass(cls);
  EXPECT_NE(info, nullptr) << cls;
  Value fn = Reflection::getStatic(*info, name);
  // The span only borrows the caller's list, which lives until the calling expression ends.
  return fn.asCallable().call(std::span<const Value>(args.begin(), args.size()));
}

}  // namespace

TEST(SpriteFormsByName, MeasureBetweenSpritePivots) {
  auto a = make<FlxSprite>(0, 0);
  auto b = make<FlxSprite>(30, 40);
  // With this pivot on b's corner the sides measure 30 and 40, which gives a distance of exactly
  // 50.
  b->origin->set(0, 0);
  EXPECT_EQ(callStatic("flixel.math.FlxMath", "distanceBetween", {Value(a), Value(b)}).asInt(), 50);
  EXPECT_TRUE(callStatic("flixel.math.FlxMath", "isDistanceWithin", {Value(a), Value(b), Value(51.0)}).asBool());
  // The limit is strict: a distance of 50 is not within 50.
  EXPECT_FALSE(callStatic("flixel.math.FlxMath", "isDistanceWithin", {Value(a), Value(b), Value(50.0)}).asBool());
  EXPECT_EQ(callStatic("flixel.math.FlxMath", "distanceToPoint", {Value(a), Value(flixel::math::FlxPoint::get(0, 7))})
                .asInt(),
            7);
  // The last argument asks for degrees, so the expected radians are converted.
  double degrees = callStatic("flixel.math.FlxAngle", "angleBetween", {Value(a), Value(b), Value(true)}).asFloat();
  EXPECT_NEAR(degrees, std::atan2(40, 30) * 180 / M_PI, 1e-9);
}

TEST(SpriteFormsByName, SteerASpriteTowardsAnother) {
  auto mover = make<FlxSprite>(0, 0);
  auto goal = make<FlxSprite>(100, 0);
  // The goal lies straight to the right, so the whole speed of 120 goes into x.
  callStatic("flixel.math.FlxVelocity", "moveTowardsObject", {Value(mover), Value(goal), Value(120.0)});
  EXPECT_NEAR(mover->velocity->x, 120, 1e-9);
  EXPECT_NEAR(mover->velocity->y, 0, 1e-9);
}
