/*
 * Checks the arithmetic of the geometry types with small hand-worked numbers, first through their
 * C++ methods and at the end through reflection by name. Matrix tests mostly push points through
 * expectMaps, so they compare where a point lands rather than the six matrix values. Several
 * checks build on state left by earlier lines of the same test, so reordering calls changes the
 * numbers expected after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Reflection.h"

using platform::geom::ColorTransform;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using platform::rt::make;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {
constexpr double kPi = std::numbers::pi;

// The tolerance absorbs rounding: the cosine of kPi / 2 comes out near 6e-17 rather than 0, so
// turned points miss whole numbers slightly.
void expectMaps(const Matrix& m, double x, double y, double ex, double ey, const char* what) {
  Point p(x, y);
  auto out = m.transformPoint(&p);
  EXPECT_NEAR(out->x, ex, 1e-9) << what;
  EXPECT_NEAR(out->y, ey, 1e-9) << what;
}
}  // namespace

TEST(Matrix, OperationsApplyAfterTheExistingTransform) {
  Matrix m;
  expectMaps(m, 3, 4, 3, 4, "identity");
  m.translate(10, 0);
  m.scale(2, 3);  // after the translation: (x + 10) * 2
  expectMaps(m, 1, 1, 22, 3, "translate then scale");
  m.rotate(kPi / 2);  // then a quarter turn: (x, y) -> (-y, x)
  expectMaps(m, 1, 1, -3, 22, "then rotate");
  m.identity();
  expectMaps(m, 5, 6, 5, 6, "identity again");

  Matrix first(2, 0, 0, 2, 1, 1), second(1, 0, 0, 1, 5, -5);
  first.concat(&second);  // first, then second
  expectMaps(first, 1, 1, 8, -2, "concat");

  Matrix skew(1, 2, 3, 4, 5, 6);
  auto copy = skew.clone();
  copy->invert();
  copy->concat(&skew);
  expectMaps(*copy, 7, -3, 7, -3, "inverse then matrix");
  // The determinant is zero, so there is no inverse; the expected result still carries the negated
  // translation, 3 becoming -3.
  Matrix singular(0, 0, 0, 0, 3, 4);
  singular.invert();
  EXPECT_EQ(singular.tx, -3);

  Matrix set;
  set.setTo(set.d, set.c, set.b, set.a, set.ty, set.tx);  // values read before any write
  EXPECT_EQ(set.a, 1);
  EXPECT_EQ(set.d, 1);
  Point p(1, 1);
  Matrix moved(1, 0, 0, 1, 5, 5);
  // The delta form leaves out the translation: x stays 1 where a full transform would give 1 + 5 =
  // 6.
  auto delta = moved.deltaTransformPoint(&p);
  EXPECT_EQ(delta->x, 1);
}

TEST(Matrix, GradientBoxSpansTheBoxAlongItsRotation) {
  struct Case {
    const char* name;
    double rotation;
    // Where the gradient's ends (-819.2, 0) and (819.2, 0) land.
    double startX, startY, endX, endY;
  };
  for (auto& c : std::vector<Case>{{"left to right", 0, 10, 45, 110, 45}, {"top to bottom", kPi / 2, 60, 20, 60, 70}}) {
    Matrix m;
    // The box's centre is (10 + 50, 20 + 25) = (60, 45). Unturned, the ends lie 50 to either side
    // of it; after a quarter turn they lie 25 above and below.
    m.createGradientBox(100, 50, c.rotation, 10, 20);
    expectMaps(m, -819.2, 0, c.startX, c.startY, c.name);
    expectMaps(m, 819.2, 0, c.endX, c.endY, c.name);
  }
  Matrix box;
  box.createBox(2, 3, 0, 4, 5);
  expectMaps(box, 1, 1, 6, 8, "box");
}

TEST(Rectangle, EdgesAndSetOperations) {
  Rectangle r(0, 0, 10, 10);
  // Moving the left edge holds the right one at 10, so the width shrinks to 10 - 2 = 8.
  r.set_left(2);
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.width, 8);
  EXPECT_EQ(r.get_right(), 10);
  r.set_bottom(4);
  EXPECT_EQ(r.height, 4);

  // The rectangle edge meets a only along the line x = 10, which has no area and so counts as no
  // intersection.
  Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10), edge(10, 0, 5, 5);
  auto common = a.intersection(&b);
  EXPECT_TRUE(common->equals(make<Rectangle>(5, 5, 5, 5).get()));
  EXPECT_TRUE(a.intersection(&edge)->isEmpty());
  EXPECT_FALSE(a.intersects(&edge));
  EXPECT_TRUE(a.intersects(&b));
  auto both = a.union_(&b);
  EXPECT_EQ(both->width, 15);
  Rectangle empty;
  EXPECT_TRUE(empty.union_(&a)->equals(&a));
  EXPECT_TRUE(a.contains(0, 0));
  EXPECT_FALSE(a.contains(10, 5));  // the right edge is outside
}

TEST(ColorTransform, ConcatAppliesTheSecondFirst) {
  ColorTransform outer(0.5, 1, 1, 1, 10, 0, 0, 0), inner(2, 1, 1, 0.5, 4, 0, 0, 0);
  outer.concat(&inner);
  // outer(inner(c)) = ((c * 2 + 4) * 0.5 + 10)
  EXPECT_EQ(outer.redMultiplier, 1);
  EXPECT_EQ(outer.redOffset, 12);
  EXPECT_EQ(outer.alphaMultiplier, 0.5);
  EXPECT_EQ(ColorTransform::applyChannel(100, outer.redMultiplier, outer.redOffset), 112);
  // Results are clamped to a byte: 250 + 10 = 260 gives 255, and 10 - 20 = -10 gives 0.
  EXPECT_EQ(ColorTransform::applyChannel(250, 1, 10), 255);
  EXPECT_EQ(ColorTransform::applyChannel(10, 1, -20), 0);

  ColorTransform tint;
  // Setting a colour zeroes the red multiplier and puts the channels into the offsets, so the
  // source colour no longer matters, while alpha keeps its multiplier of 1.
  tint.set_color(0x336699);
  EXPECT_EQ(tint.redMultiplier, 0);
  EXPECT_EQ(tint.greenOffset, 0x66);
  EXPECT_EQ(tint.get_color(), 0x336699);
  auto copy = tint.clone();
  EXPECT_EQ(copy->blueOffset, 0x99);
  EXPECT_EQ(copy->alphaMultiplier, 1);
}

TEST(Geometry, ReachableByName) {
  auto m = Reflection::createInstance("openfl.geom.Matrix");
  EXPECT_EQ(Reflection::getField(*m, "a").asFloat(), 1);
  Reflection::callMethod(*m, "scale", std::vector<Value>{2.0, 3.0});
  EXPECT_EQ(Reflection::getField(*m, "d").asFloat(), 3);
  auto t = Reflection::createInstance("openfl.geom.ColorTransform");
  EXPECT_EQ(Reflection::getField(*t, "greenMultiplier").asFloat(), 1);
  EXPECT_EQ(Reflection::getField(*t, "alphaOffset").asFloat(), 0);
  auto r = Reflection::createInstance("openfl.geom.Rectangle", std::vector<Value>{1.0, 2.0, 3.0, 4.0});
  // The bottom is y + height = 2 + 4; the point's length below is the root of 9 + 16.
  EXPECT_EQ(Reflection::getField(*r, "bottom").asFloat(), 6);
  auto p = Reflection::createInstance("openfl.geom.Point", std::vector<Value>{3.0, 4.0});
  EXPECT_EQ(Reflection::getField(*p, "length").asFloat(), 5);
}
