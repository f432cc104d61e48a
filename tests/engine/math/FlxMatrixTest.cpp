/*
 * Checks matrix rotation in quarter turns, the numeric range type and the pooled label and value
 * pair. Matrix turns change the object in place, so the cases start from fresh matrices and
 * compare all six coefficients exactly. The range and matrix types are also created by name
 * through Reflection. The pair test depends on the shared pool handing out the most recently
 * returned object first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/FlxMatrix.h"
#include "engine/util/FlxRange.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/Reflection.h"

using flixel::math::FlxMatrix;
using flixel::util::LabelValuePair;
using flixel::util::helpers::FlxRange;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {
struct Coefficients {
  double a, b, c, d, tx, ty;
};
// Exact comparison suits these turns, which merely swap and negate values. 0 and -0 compare equal,
// which the trigonometric variant needs.
void expectMatrix(const FlxMatrix& m, Coefficients e, const char* what) {
  EXPECT_EQ(m.a, e.a) << what;
  EXPECT_EQ(m.b, e.b) << what;
  EXPECT_EQ(m.c, e.c) << what;
  EXPECT_EQ(m.d, e.d) << what;
  EXPECT_EQ(m.tx, e.tx) << what;
  EXPECT_EQ(m.ty, e.ty) << what;
}
}  // namespace

TEST(FlxMatrix, QuarterAndHalfTurns) {
  // The method is held as a member pointer, so one loop can drive the three turns.
  struct Case {
    const char* name;
    FlxMatrix* (FlxMatrix::*turn)();
    Coefficients expected;
  };
  // From (a, b, c, d, tx, ty) = (1, 2, 3, 4, 5, 6).
  for (auto& c : std::vector<Case>{{"+90", &FlxMatrix::rotateByPositive90, {-2, 1, -4, 3, -6, 5}},
                                   {"-90", &FlxMatrix::rotateByNegative90, {2, -1, 4, -3, 6, -5}},
                                   {"180", &FlxMatrix::rotateBy180, {-1, -2, -3, -4, -5, -6}}}) {
    FlxMatrix m(1, 2, 3, 4, 5, 6);
    (m.*c.turn)();
    expectMatrix(m, c.expected, c.name);
  }

  FlxMatrix id;
  expectMatrix(id, {1, 0, 0, 1, 0, 0}, "default");
  // The positive turn maps each pair (x, y) to (-y, x): the x axis goes to (0, 1), which is
  // clockwise when y points down.
  id.rotateByPositive90();
  EXPECT_EQ(id.transformX(1, 0), 0);
  EXPECT_EQ(id.transformY(1, 0), 1);
  EXPECT_EQ(id.transformX(0, 1), -1);
  EXPECT_EQ(id.transformY(0, 1), 0);
  FlxMatrix neg;
  neg.rotateByNegative90();
  EXPECT_EQ(neg.transformY(1, 0), -1);

  // The offset turns along with the axes: (5, 0) becomes (0, 5).
  FlxMatrix shifted(1, 0, 0, 1, 5, 0);
  shifted.rotateByPositive90();
  EXPECT_EQ(shifted.tx, 0);
  EXPECT_EQ(shifted.ty, 5);

  FlxMatrix viaTrig(1, 2, 3, 4, 5, 6), viaTurn(1, 2, 3, 4, 5, 6);
  // The arguments are cosine, then sine, so (0, 1) is a quarter turn. Swapping them would leave
  // the matrix unrotated.
  viaTrig.rotateWithTrig(0, 1);
  viaTurn.rotateByPositive90();
  expectMatrix(viaTrig, {viaTurn.a, viaTurn.b, viaTurn.c, viaTurn.d, viaTurn.tx, viaTurn.ty}, "trig(0, 1)");
  FlxMatrix half(1, 2, 3, 4, 5, 6);
  half.rotateWithTrig(-1, 0);
  expectMatrix(half, {-1, -2, -3, -4, -5, -6}, "trig(-1, 0)");  // equal up to the sign of zero

  FlxMatrix t(1, 0, 4, 1, 10, 0);
  // Computed as a * x + c * y + tx: 1 * 2 + 4 * 3 + 10 = 24.
  EXPECT_EQ(t.transformX(2, 3), 24);
  EXPECT_EQ(t.a, 1);  // unchanged
}

TEST(FlxMatrix, ReachableByName) {
  // Only the first coefficient is passed; the others take their identity defaults.
  auto m = Reflection::createInstance("flixel.math.FlxMatrix", std::vector<Value>{2.0}).cast<FlxMatrix>();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->a, 2);
  EXPECT_EQ(m->d, 1);
  Reflection::callMethod(*m, "translate", std::vector<Value>{1.0, 2.0});  // inherited from the display kit
  // The order matters: the offset (1, 2) is set first and then turned to (-2, 1). The old a of 2
  // ends up in b, so transformY(1, 0) gives 2 + 1 = 3.
  Reflection::callMethod(*m, "rotateByPositive90");
  EXPECT_EQ(Reflection::getField(*m, "tx").asFloat(), -2);
  EXPECT_EQ(Reflection::callMethod(*m, "transformY", std::vector<Value>{1.0, 0.0}).asFloat(), 3);
}

TEST(FlxRange, DefaultsSetAndEquality) {
  // With one argument the end follows the start.
  FlxRange<int32_t> single(3);
  EXPECT_EQ(single.start, 3);
  EXPECT_EQ(single.end, 3);
  EXPECT_TRUE(single.active);
  single.active = false;
  // set() leaves the active flag as it was.
  single.set(1, 2);
  EXPECT_FALSE(single.active);
  EXPECT_EQ(single.end, 2);
  // A single argument moves the end too, rather than keeping the earlier 2.
  single.set(7);
  EXPECT_EQ(single.end, 7);

  FlxRange<int32_t> a(1, 5), b(1, 5), c(1, 6);
  b.active = false;
  // Equality looks at start and end; the differing active flags do not count.
  EXPECT_TRUE(a.equals(&b));
  EXPECT_FALSE(a.equals(&c));
  EXPECT_EQ(a.toString(), "(start: 1 | end: 5)");

  auto byName = Reflection::createInstance("flixel.util.helpers.FlxRange_Int", std::vector<Value>{4});
  EXPECT_EQ(Reflection::getField(*byName, "end").asInt(), 4);
  FlxRange<double> f(0.5, 1.25);
  EXPECT_EQ(f.end, 1.25);
}

TEST(LabelValuePair, PooledPairsGoBackOnceAndCleared) {
  auto pair = LabelValuePair::weak("x", 1);
  EXPECT_EQ(pair->label, "x");
  EXPECT_EQ(pair->value.asInt(), 1);
  // Measured while the pair is out, so one return must raise the length by exactly one however
  // many objects earlier tests left behind.
  int before = LabelValuePair::_pool->get_length();
  pair->put();
  // The second call finds the pair already pooled and does nothing. Storing it twice would let two
  // users receive the same object.
  pair->put();
  EXPECT_EQ(LabelValuePair::_pool->get_length(), before + 1);
  EXPECT_EQ(pair->label, "");
  // The value is dropped on return, so a pooled pair does not keep an old object alive.
  EXPECT_TRUE(pair->value.isNull());
  // The last pair returned is the first handed out, so this is the same object with new contents.
  EXPECT_EQ(LabelValuePair::weak("y", 2.5), pair);
  EXPECT_EQ(LabelValuePair::_pool->get_class().get_name(), "FlxPool_flixel_util_LabelValuePair");
  pair->put();
}
