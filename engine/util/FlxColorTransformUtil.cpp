/*
 * Writes four channel values into the caller's transform in place and returns the same pointer, so
 * a call can sit inside a larger expression. Multipliers and offsets are separate groups: setting
 * one leaves the other as it was.
 */
#include "engine/util/FlxColorTransformUtil.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

using platform::geom::ColorTransform;

// Stores the factors as given, with no bounding here, so 2.5 or -1 is passed on unchanged. A null
// transform returns null.
ColorTransform* FlxColorTransformUtil::setMultipliers(ColorTransform* transform, double red, double green, double blue,
                                                      double alpha) {
  if (!transform) return nullptr;
  transform->redMultiplier = red;
  transform->greenMultiplier = green;
  transform->blueMultiplier = blue;
  transform->alphaMultiplier = alpha;
  return transform;
}

ColorTransform* FlxColorTransformUtil::setOffsets(ColorTransform* transform, int32_t red, int32_t green, int32_t blue,
                                                  int32_t alpha) {
  if (!transform) return nullptr;
  transform->redOffset = red;
  transform->greenOffset = green;
  transform->blueOffset = blue;
  transform->alphaOffset = alpha;
  return transform;
}

}  // namespace flixel::util

namespace {
// Reflection passes object arguments as plain pointers.
using flixel::util::FlxColorTransformUtil;
using CT = platform::geom::ColorTransform;
// The header's tests take a pointer to const; these wrappers only change the parameter type for
// registration, so a null transform still gives false.
bool hasRGBMultipliersByName(CT* t) { return FlxColorTransformUtil::hasRGBMultipliers(t); }
bool hasRGBAMultipliersByName(CT* t) { return FlxColorTransformUtil::hasRGBAMultipliers(t); }
bool hasRGBOffsetsByName(CT* t) { return FlxColorTransformUtil::hasRGBOffsets(t); }
bool hasRGBAOffsetsByName(CT* t) { return FlxColorTransformUtil::hasRGBAOffsets(t); }
}  // namespace

RT_REFLECT(flixel::util::FlxColorTransformUtil, "flixel.util.FlxColorTransformUtil") {
  // The two setters already take a plain pointer, so they are registered without a wrapper.
  c.staticMethod("setMultipliers", &FlxColorTransformUtil::setMultipliers);
  c.staticMethod("setOffsets", &FlxColorTransformUtil::setOffsets);
  c.staticMethod("hasRGBMultipliers", &hasRGBMultipliersByName);
  c.staticMethod("hasRGBAMultipliers", &hasRGBAMultipliersByName);
  c.staticMethod("hasRGBOffsets", &hasRGBOffsetsByName);
  c.staticMethod("hasRGBAOffsets", &hasRGBAOffsetsByName);
}
