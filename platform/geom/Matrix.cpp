/*
 * Composes, inverts and builds affine matrices and maps points through them. The operations that
 * change a matrix work in place and pass their results through setTo, whose arguments are all
 * computed before a field is written, so formulas can read the old fields freely. The point
 * methods leave both matrix and argument alone and return a new point.
 */
#include "platform/geom/Matrix.h"

#include <cmath>

#include "platform/geom/Point.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::geom {

using platform::rt::make;
using platform::rt::Ref;

void Matrix::rotate(double radians) {
  // A positive angle turns the x axis towards the y axis: for the identity and pi / 2, (1, 0) goes
  // to (0, 1). The translation is turned as well, since the rotation is about the origin.
  double cos = std::cos(radians), sin = std::sin(radians);
  setTo(a * cos - b * sin, a * sin + b * cos, c * cos - d * sin, c * sin + d * cos, tx * cos - ty * sin,
        tx * sin + ty * cos);
}

void Matrix::concat(const Matrix* m) {
  // The old translation goes through m too, so order matters: translate by 10 then scale by 2
  // gives tx = 20, while scale then translate gives 10. Passing this matrix as m squares it
  // correctly.
  setTo(a * m->a + b * m->c, a * m->b + b * m->d, c * m->a + d * m->c, c * m->b + d * m->d,
        tx * m->a + ty * m->c + m->tx, tx * m->b + ty * m->d + m->ty);
}

void Matrix::invert() {
  double det = a * d - b * c;
  // The test is for exactly zero; a tiny determinant still divides and gives very large terms.
  if (det == 0) {
    setTo(0, 0, 0, 0, -tx, -ty);
    return;
  }
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation is undone in the inverted axes. For a = 2, d = 4, tx = 10, ty = 8 the inverse
  // has a = 0.5, d = 0.25, tx = -5, ty = -2.
  setTo(ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty));
}

void Matrix::createGradientBox(double width, double height, double rotation, double txa, double tya) {
  // The unit gradient spans 1638.4 units; scale it to the box, turn it and
  // centre it on the box.
  double sx = width / 1638.4, sy = height / 1638.4;
  double cos = std::cos(rotation), sin = std::sin(rotation);
  // The terms that produce y use the height's scale, so a quarter turn spans the height exactly.
  // With width 200 and no turn, -819.2 maps to txa and 819.2 to txa + 200.
  setTo(cos * sx, sin * sy, -sin * sx, cos * sy, txa + width / 2, tya + height / 2);
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double txa, double tya) {
  double cos = std::cos(rotation), sin = std::sin(rotation);
  // scaleX multiplies both terms that produce x and scaleY both that produce y, so the scales act
  // along the axes after the turn.
  setTo(cos * scaleX, sin * scaleY, -sin * scaleX, cos * scaleY, txa, tya);
}

Ref<Point> Matrix::transformPoint(const Point* p) const {
  return make<Point>(p->x * a + p->y * c + tx, p->x * b + p->y * d + ty);
}

Ref<Point> Matrix::deltaTransformPoint(const Point* p) const {
  return make<Point>(p->x * a + p->y * c, p->x * b + p->y * d);
}

}  // namespace platform::geom

RT_REFLECT(platform::geom::Matrix, "openfl.geom.Matrix") {
  c.constructor<double, double, double, double, double, double>({1.0, 0.0, 0.0, 1.0, 0.0, 0.0});
  c.field("a", &Matrix::a);
  c.field("b", &Matrix::b);
  c.field("c", &Matrix::c);
  c.field("d", &Matrix::d);
  c.field("tx", &Matrix::tx);
  c.field("ty", &Matrix::ty);
  c.method("setTo", &Matrix::setTo);
  c.method("copyFrom", &Matrix::copyFrom);
  c.method("clone", &Matrix::clone);
  c.method("identity", &Matrix::identity);
  c.method("translate", &Matrix::translate);
  c.method("scale", &Matrix::scale);
  c.method("rotate", &Matrix::rotate);
  c.method("concat", &Matrix::concat);
  c.method("invert", &Matrix::invert);
  c.method("createGradientBox", &Matrix::createGradientBox, {0.0, 0.0, 0.0});
  c.method("createBox", &Matrix::createBox, {0.0, 0.0, 0.0});
  c.method("transformPoint", &Matrix::transformPoint);
  c.method("deltaTransformPoint", &Matrix::deltaTransformPoint);
  c.method("equals", &Matrix::equals);
}
