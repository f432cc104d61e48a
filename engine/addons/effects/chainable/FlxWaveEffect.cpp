/*
 * Turns a bitmap into a waved copy, line by line, on a canvas kept between frames. `update`
 * advances the phase, `calculateOffset` turns phase and line number into a wave value between
 * about -1 and 1, and `paint` copies single lines, or whole bands at rest, shifted by that value.
 * `apply` and `render` both go through `paint` and differ in what happens to the input and who may
 * keep the result.
 */
#include "engine/addons/effects/chainable/FlxWaveEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::addons::effects::chainable {

using flixel::math::FlxPoint;
using flixel::util::FlxDestroyUtil;
using platform::display::BitmapData;
using platform::rt::make;

FlxWaveEffect::FlxWaveEffect(FlxWaveMode modeArg, int32_t strengthArg, double centerArg, double speedArg,
                             int32_t wavelengthArg, FlxWaveDirection directionArg, double interlaceOffsetArg)
    : offset(FlxPoint::get()),
      mode(modeArg),
      speed(speedArg),
      center(centerArg),
      direction(directionArg),
      wavelength(wavelengthArg),
      strength(strengthArg),
      _flashPoint(make<platform::geom::Point>()),
      _flashRect(make<platform::geom::Rectangle>()) {
  set_interlaceOffset(interlaceOffsetArg);
}

// Returns the value actually stored, which may differ from the one passed: 1.7 becomes 1.
double FlxWaveEffect::set_interlaceOffset(double value) { return interlaceOffset = std::clamp(value, 0.0, 1.0); }

void FlxWaveEffect::update(double elapsed) { _time += elapsed * speed; }

double FlxWaveEffect::calculateOffset(double p) const {
  double w = 0;
  // Odd lines get an extra phase: 0.5 adds pi, half a period, so neighbouring lines swing opposite
  // ways. 0 and 1 are skipped because a whole period changes nothing.
  if (interlaceOffset != 0 && interlaceOffset != 1 && (platform::rt::toInt32(p) & 1) != 0)
    w = std::numbers::pi * 2 * interlaceOffset;
  // A fast sine of the phase in radians.
  double x = (p / std::max(wavelength, 1) + _time + w) * 0.3183098862;
  // Takes off an even number, that is whole periods, to bring x into -1 to 1, where the polynomial
  // fits. For 2.5, ceil gives 3 and the mask 2, which leaves 0.5.
  if (x > 1) {
    x -= platform::rt::toInt32(std::ceil(x)) & ~1;
  } else if (x < -1) {
    x += platform::rt::toInt32(std::ceil(-x)) & ~1;
  }
  // At x = 0.5 y is 2 and the result 1, the sine of half pi; the other branch mirrors this for
  // negative x.
  double y = x > 0 ? ((x * 3.6 - 7.2) * x + 0.5) * x + 3.1 : 3.1 - ((x * 3.6 + 7.2) * x + 0.5) * x;
  return y * x;
}

void FlxWaveEffect::paint(const BitmapData& input) {
  const bool horizontal = direction == FlxWaveDirection::HORIZONTAL;
  const int32_t h = horizontal ? strength : 0;
  const int32_t v = horizontal ? 0 : strength;
  offset->set(-h, -v);
  const int32_t w = input.get_width() + 2 * h;
  const int32_t ht = input.get_height() + 2 * v;
  // A canvas larger than needed is kept too, so all of it is cleared or the last frame would show
  // through. The input must be a different bitmap, since the canvas is wiped before the input is
  // read.
  if (_pixels && _pixels->get_width() >= w && _pixels->get_height() >= ht) {
    auto canvas = _pixels->writablePixels();
    std::fill(canvas.begin(), canvas.end(), 0u);
  } else {
    FlxDestroyUtil::dispose(_pixels);
    _pixels = make<BitmapData>(w, ht, true, 0);
  }
  const int32_t length = horizontal ? input.get_height() : input.get_width();
  const double L = length;
  int32_t p = 0;
  while (p < length) {
    double f = strength;
    int32_t s = 1;
    if (mode == FlxWaveMode::START) {
      if (center > 0 && p <= L * center) {
        f = strength * (1 - p / (L * center));
      } else {
        f = 0;
        s = length - p;
      }
    } else if (mode == FlxWaveMode::END) {
      if (p >= L * center) {
        f = center < 1 ? strength * (1 - (1 - p / L) / (1 - center)) : strength;
      } else {
        f = 0;
        s = std::max(1, platform::rt::toInt32(std::ceil(L * center)));
      }
    }
    // The constant `strength` leaves room for swings to the left or upwards; `offset` takes it
    // back when the result is drawn.
    const double d = strength + calculateOffset(p) * f;
    if (horizontal) {
      _flashPoint->setTo(d, p);
      _flashRect->setTo(0, p, input.get_width(), s);
    } else {
      _flashPoint->setTo(p, d);
      _flashRect->setTo(p, 0, s, input.get_height());
    }
    _pixels->copyPixels(&input, _flashRect.get(), _flashPoint.get());
    p += s;
  }
}

FlxWaveEffect::BitmapRef FlxWaveEffect::apply(BitmapRef bitmapData) {
  if (!bitmapData) return nullptr;
  paint(*bitmapData);
  bitmapData->dispose();
  // A copy, so the caller may keep or dispose it while the canvas goes on being reused.
  return _pixels->clone();
}

FlxWaveEffect::BitmapRef FlxWaveEffect::render(const BitmapRef& input) {
  if (!input) return nullptr;
  paint(*input);
  // Its pixels hold until the next paint overwrites them or `destroy` disposes the canvas.
  return _pixels;
}

void FlxWaveEffect::destroy() {
  _flashPoint = nullptr;
  _flashRect = nullptr;
  offset = FlxDestroyUtil::put(offset);
  _pixels = FlxDestroyUtil::dispose(_pixels);
}

}  // namespace flixel::addons::effects::chainable

RT_REFLECT(flixel::addons::effects::chainable::FlxWaveEffect, "flixel.addons.effects.chainable.FlxWaveEffect") {
  using namespace flixel::addons::effects::chainable;
  using T = FlxWaveEffect;
  using platform::rt::Value;
  // Repeats the default arguments in the header, so both must change together; the two Value(0)
  // are ALL and HORIZONTAL.
  c.constructor<FlxWaveMode, int32_t, double, double, int32_t, FlxWaveDirection, double>(
      {Value(0), 10, 0.5, 3.0, 5, Value(0), 0.0});
  c.field("mode", &T::mode);
  c.field("speed", &T::speed);
  c.field("center", &T::center);
  c.field("direction", &T::direction);
  c.field("wavelength", &T::wavelength);
  c.field("strength", &T::strength);
  c.property("interlaceOffset", &T::get_interlaceOffset, &T::set_interlaceOffset, &T::interlaceOffset);
  c.field("_time", &T::_time);
  c.field("_pixels", &T::_pixels);
  c.method("update", &T::update);
  c.method("apply", &T::apply);
  c.method("calculateOffset", &T::calculateOffset);
  c.method("destroy", &T::destroy);
}
