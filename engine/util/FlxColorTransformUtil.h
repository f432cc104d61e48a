#pragma once
// Sets a colour transform's multipliers or offsets in one call and tells
// whether any of them differ from the neutral values (a NaN differs from
// everything). A missing transform has nothing to set and nothing that differs.

#include <cstdint>

#include "platform/geom/ColorTransform.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Reflect.h"

namespace flixel::util {

class FlxColorTransformUtil : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxColorTransformUtil, platform::rt::Object)
 public:
  using ColorTransform = platform::geom::ColorTransform;

  static ColorTransform* setMultipliers(ColorTransform* transform, double red, double green, double blue, double alpha);
  static ColorTransform* setOffsets(ColorTransform* transform, int32_t red, int32_t green, int32_t blue, int32_t alpha);

  static bool hasRGBMultipliers(const ColorTransform* transform) {
    return transform &&
           (transform->redMultiplier != 1 || transform->greenMultiplier != 1 || transform->blueMultiplier != 1);
  }
  static bool hasRGBAMultipliers(const ColorTransform* transform) {
    return transform && (hasRGBMultipliers(transform) || transform->alphaMultiplier != 1);
  }
  static bool hasRGBOffsets(const ColorTransform* transform) {
    return transform && (transform->redOffset != 0 || transform->greenOffset != 0 || transform->blueOffset != 0);
  }
  static bool hasRGBAOffsets(const ColorTransform* transform) {
    return transform && (hasRGBOffsets(transform) || transform->alphaOffset != 0);
  }
};

}  // namespace flixel::util
