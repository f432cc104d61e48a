#pragma once
// The display kit's matrix with the operations the sprite renderer applies
// to every quad: rotation by a cached cosine and sine, quarter and half
// turns, and transforming one coordinate.

#include "platform/geom/Matrix.h"

namespace flixel::math {

class FlxMatrix : public platform::geom::Matrix {
  RT_DECLARE_CLASS(FlxMatrix, platform::geom::Matrix)
 public:
  explicit FlxMatrix(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0)
      : Matrix(a, b, c, d, tx, ty) {}

  // Turns the whole map after the existing transform.
  FlxMatrix* rotateWithTrig(double cos, double sin) {
    setTo(a * cos - b * sin, a * sin + b * cos, c * cos - d * sin, c * sin + d * cos, tx * cos - ty * sin,
          tx * sin + ty * cos);
    return this;
  }
  FlxMatrix* rotateBy180() {
    setTo(-a, -b, -c, -d, -tx, -ty);
    return this;
  }
  FlxMatrix* rotateByPositive90() {
    setTo(-b, a, -d, c, -ty, tx);
    return this;
  }
  FlxMatrix* rotateByNegative90() {
    setTo(b, -a, d, -c, ty, -tx);
    return this;
  }

  // One coordinate of the mapped point; the matrix is unchanged.
  double transformX(double px, double py) const { return px * a + py * c + tx; }
  double transformY(double px, double py) const { return px * b + py * d + ty; }
};

}  // namespace flixel::math
