#pragma once
// The display kit's two-dimensional affine matrix. It maps (x, y) to
// (a x + c y + tx, b x + d y + ty); every operation below applies its change
// after the existing transform.

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::geom {

class Point;

class Matrix : public platform::rt::Object {
  RT_DECLARE_CLASS(Matrix, platform::rt::Object)
 public:
  explicit Matrix(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0)
      : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}
  Matrix(const Matrix&) = default;
  Matrix& operator=(const Matrix&) = default;

  // Arguments are values, so aliasing reads of this matrix stay as they were.
  void setTo(double aa, double ba, double ca, double da, double txa, double tya) {
    a = aa;
    b = ba;
    c = ca;
    d = da;
    tx = txa;
    ty = tya;
  }
  void copyFrom(const Matrix* m) { setTo(m->a, m->b, m->c, m->d, m->tx, m->ty); }
  platform::rt::Ref<Matrix> clone() const { return platform::rt::make<Matrix>(a, b, c, d, tx, ty); }
  void identity() { setTo(1, 0, 0, 1, 0, 0); }

  void translate(double dx, double dy) {
    tx += dx;
    ty += dy;
  }
  void scale(double sx, double sy) { setTo(a * sx, b * sy, c * sx, d * sy, tx * sx, ty * sy); }
  void rotate(double radians);
  // This transform followed by m.
  void concat(const Matrix* m);
  // Inverts in place. A singular matrix has no inverse; it keeps only its
  // negated translation (a = b = c = d = 0).
  void invert();

  // Sets up the mapping that lays a linear gradient (whose own space runs from
  // -819.2 to 819.2 along x) across a width x height box at (tx, ty), turned
  // by `rotation` radians about the box centre: 0 runs left to right, pi / 2
  // top to bottom.
  void createGradientBox(double width, double height, double rotation = 0, double txa = 0, double tya = 0);
  // Scale, then rotation, then translation.
  void createBox(double scaleX, double scaleY, double rotation = 0, double txa = 0, double tya = 0);

  platform::rt::Ref<Point> transformPoint(const Point* p) const;
  // The same without the translation.
  platform::rt::Ref<Point> deltaTransformPoint(const Point* p) const;

  bool equals(const Matrix* m) const {
    return m && a == m->a && b == m->b && c == m->c && d == m->d && tx == m->tx && ty == m->ty;
  }

  double a;
  double b;
  double c;
  double d;
  double tx;
  double ty;
};

}  // namespace platform::geom
