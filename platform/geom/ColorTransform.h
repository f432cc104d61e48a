#pragma once
// The display kit's colour transform: each channel becomes
// channel x multiplier + offset, clamped to 0..255 where it is applied.
// Offsets are in channel units (-255..255).

#include <cstdint>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Reflect.h"

namespace platform::geom {

class ColorTransform : public platform::rt::Object {
  RT_DECLARE_CLASS(ColorTransform, platform::rt::Object)
 public:
  explicit ColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                          double alphaMultiplier = 1, double redOffset = 0, double greenOffset = 0,
                          double blueOffset = 0, double alphaOffset = 0)
      : redMultiplier(redMultiplier),
        greenMultiplier(greenMultiplier),
        blueMultiplier(blueMultiplier),
        alphaMultiplier(alphaMultiplier),
        redOffset(redOffset),
        greenOffset(greenOffset),
        blueOffset(blueOffset),
        alphaOffset(alphaOffset) {}
  ColorTransform(const ColorTransform&) = default;
  ColorTransform& operator=(const ColorTransform&) = default;

  // Applying the result equals applying `second` first, then this transform.
  void concat(const ColorTransform* second);
  void copyFrom(const ColorTransform* t);
  platform::rt::Ref<ColorTransform> clone() const { return platform::rt::make<ColorTransform>(*this); }

  // The colour of the offsets as 0xRRGGBB; setting it clears the RGB
  // multipliers and sets the offsets from its channels.
  int32_t get_color() const;
  int32_t set_color(int32_t value);

  // One channel value (0..255) through a multiplier and offset, clamped and
  // truncated the way drawing applies them.
  static int32_t applyChannel(int32_t value, double multiplier, double offset);

  // True when applying `ct` changes nothing (a missing transform included).
  static bool isIdentity(const ColorTransform* ct) {
    return !ct || (ct->redMultiplier == 1 && ct->greenMultiplier == 1 && ct->blueMultiplier == 1 &&
                   ct->alphaMultiplier == 1 && ct->redOffset == 0 && ct->greenOffset == 0 && ct->blueOffset == 0 &&
                   ct->alphaOffset == 0);
  }

  double redMultiplier;
  double greenMultiplier;
  double blueMultiplier;
  double alphaMultiplier;
  double redOffset;
  double greenOffset;
  double blueOffset;
  double alphaOffset;
};

}  // namespace platform::geom
