#pragma once
// Displaces the rows (HORIZONTAL) or columns (VERTICAL) of a bitmap along a
// sine wave. The output is wider (or taller) than the input by `strength` on
// both sides, and `offset` recentres it.
//
// Decisions where the formulas divide by zero: a `wavelength` below 1
// counts as 1; `START` with `center` 0 or below and `END` with `center` 1
// or above leave the whole image at rest in one band.

#include <cstdint>

#include "engine/addons/effects/chainable/FlxWaveDirection.h"
#include "engine/addons/effects/chainable/FlxWaveMode.h"
#include "engine/addons/effects/chainable/IFlxEffect.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::addons::effects::chainable {

class FlxWaveEffect : public IFlxEffect {
  RT_DECLARE_CLASS(FlxWaveEffect, IFlxEffect)
 public:
  explicit FlxWaveEffect(FlxWaveMode mode = FlxWaveMode::ALL, int32_t strength = 10, double center = 0.5,
                         double speed = 3, int32_t wavelength = 5,
                         FlxWaveDirection direction = FlxWaveDirection::HORIZONTAL, double interlaceOffset = 0);

  bool get_active() const override { return active; }
  bool set_active(bool value) override { return active = value; }
  PointRef get_offset() const override { return offset; }
  double get_interlaceOffset() const { return interlaceOffset; }
  double set_interlaceOffset(double value);

  void update(double elapsed) override;
  // Disposes the input; returns a copy of the canvas.
  BitmapRef apply(BitmapRef bitmapData) override;
  // Leaves the input alone; returns the canvas itself.
  BitmapRef render(const BitmapRef& input) override;
  // The wave value of line p, phase shift included.
  double calculateOffset(double p) const;
  void destroy() override;

  bool active = true;
  PointRef offset;
  FlxWaveMode mode;
  double speed;
  double center;
  FlxWaveDirection direction;
  int32_t wavelength;
  int32_t strength;
  double interlaceOffset = 0;
  double _time = 0;
  platform::rt::Ref<platform::geom::Point> _flashPoint;
  platform::rt::Ref<platform::geom::Rectangle> _flashRect;
  BitmapRef _pixels;

 private:
  // Draws the waved input onto the reused canvas.
  void paint(const platform::display::BitmapData& input);
};

}  // namespace flixel::addons::effects::chainable
