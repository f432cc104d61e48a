/*
 * Registers the matrix type with the reflection system, so its rotations and coordinate transforms
 * can be called by name; the constructor defaults spell the identity matrix.
 */
#include "engine/math/FlxMatrix.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::math::FlxMatrix, "flixel.math.FlxMatrix") {
  c.constructor<double, double, double, double, double, double>({1.0, 0.0, 0.0, 1.0, 0.0, 0.0});
  c.method("rotateWithTrig", &FlxMatrix::rotateWithTrig);
  c.method("rotateBy180", &FlxMatrix::rotateBy180);
  c.method("rotateByPositive90", &FlxMatrix::rotateByPositive90);
  c.method("rotateByNegative90", &FlxMatrix::rotateByNegative90);
  c.method("transformX", &FlxMatrix::transformX);
  c.method("transformY", &FlxMatrix::transformY);
}
