/*
 * Combines colour transforms, converts their offsets to and from a packed colour, and applies one
 * multiplier and offset to a channel value. The stored multipliers and offsets are never clamped
 * here; range limits come in only when a colour or channel is produced.
 */
#include "platform/geom/ColorTransform.h"

#include <algorithm>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace platform::geom {

void ColorTransform::concat(const ColorTransform* second) {
  // The offsets must be updated first, as they need this transform's old multipliers. With
  // multiplier 0.5 and offset 10 here, and 2 and 20 in `second`, the result is multiplier 1 and
  // offset 10 + 20 x 0.5 = 20: 100 becomes 120, the same as 100 to 220 to 120 in two steps.
  redOffset += second->redOffset * redMultiplier;
  greenOffset += second->greenOffset * greenMultiplier;
  blueOffset += second->blueOffset * blueMultiplier;
  alphaOffset += second->alphaOffset * alphaMultiplier;
  redMultiplier *= second->redMultiplier;
  greenMultiplier *= second->greenMultiplier;
  blueMultiplier *= second->blueMultiplier;
  alphaMultiplier *= second->alphaMultiplier;
}

void ColorTransform::copyFrom(const ColorTransform* t) { *this = *t; }

int32_t ColorTransform::get_color() const {
  // Offsets outside a byte are held to its ends, so 300 packs as 255 and -20 as 0.
  auto channel = [](double offset) { return std::clamp(platform::rt::toInt32(offset), 0, 255); };
  return (channel(redOffset) << 16) | (channel(greenOffset) << 8) | channel(blueOffset);
}

int32_t ColorTransform::set_color(int32_t value) {
  // Alpha keeps its multiplier and offset, and the top byte of `value` is ignored. 0xFF8040 gives
  // offsets 255, 128 and 64.
  redMultiplier = greenMultiplier = blueMultiplier = 0;
  redOffset = (value >> 16) & 0xFF;
  greenOffset = (value >> 8) & 0xFF;
  blueOffset = value & 0xFF;
  return value;
}

int32_t ColorTransform::applyChannel(int32_t value, double multiplier, double offset) {
  double v = value * multiplier + offset;
  // Both ends are settled before the conversion, which then sees only values between 0 and 255:
  // 200 x 0.5 + 10.7 gives 110.
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 255) return 255;
  return platform::rt::toInt32(v);
}

}  // namespace platform::geom

RT_REFLECT(platform::geom::ColorTransform, "openfl.geom.ColorTransform") {
  c.constructor<double, double, double, double, double, double, double, double>(
      {1.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0});
  c.field("redMultiplier", &ColorTransform::redMultiplier);
  c.field("greenMultiplier", &ColorTransform::greenMultiplier);
  c.field("blueMultiplier", &ColorTransform::blueMultiplier);
  c.field("alphaMultiplier", &ColorTransform::alphaMultiplier);
  c.field("redOffset", &ColorTransform::redOffset);
  c.field("greenOffset", &ColorTransform::greenOffset);
  c.field("blueOffset", &ColorTransform::blueOffset);
  c.field("alphaOffset", &ColorTransform::alphaOffset);
  c.property("color", &ColorTransform::get_color, &ColorTransform::set_color);
  c.method("concat", &ColorTransform::concat);
  c.method("copyFrom", &ColorTransform::copyFrom);
  c.method("clone", &ColorTransform::clone);
}
