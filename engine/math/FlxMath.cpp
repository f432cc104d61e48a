/*
 * Holds the helpers defined outside the header, for rounding, remapping, integer wrapping and
 * rectangle tests, and registers the whole class for scripts. Integer sums go through add32(),
 * sub32() and mul32(), so they wrap at 32 bits. The rectangle tests count all four edges as
 * inside. mouse() is where FlxG is read, and the header's mouse templates go through it, so they
 * need to know only FlxPointer.
 */
#include "engine/math/FlxMath.h"

#include <string>

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/core/FlxSprite.h"
#include "engine/input/touch/FlxTouch.h"
#include "engine/math/FlxRect.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::math {

using platform::rt::Ref;

// With precision 1, 1.25 becomes floor(12.5 + 0.5) / 10 = 1.3 and -1.25 becomes floor(-12.5 + 0.5)
// / 10 = -1.2. A negative precision skips the loop and acts like 0.
double FlxMath::roundDecimal(double value, int32_t precision) {
  double mult = 1;
  for (int32_t i = 0; i < precision; ++i) mult *= 10;
  return std::floor(value * mult + 0.5) / mult;
}

// Linear and not clamped: from 0..10 to 100..200, 5 gives 150 and 15 gives 250. An empty source
// range (start1 equal to stop1) divides by zero and gives infinity or NaN.
double FlxMath::remapToRange(double value, double start1, double stop1, double start2, double stop2) {
  return ((stop2 - start2) / (stop1 - start1)) * (value - start1) + start2;
}

namespace {
// 32-bit arithmetic that wraps instead of overflowing.
int32_t add32(int32_t a, int32_t b) {
  // Signed overflow is undefined in C++ while unsigned arithmetic is modulo 2^32, so the sum is
  // made unsigned: 2147483647 + 1 gives -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
}  // namespace

int32_t FlxMath::wrap(int32_t value, int32_t min, int32_t max) {
  // Both ends belong to the range, hence the + 1: 0..4 holds 5 values.
  int32_t range = add32(sub32(max, min), 1);
  if (value < min) {
    // Lifts a value below min by enough whole ranges that the remainder is not taken of a negative
    // number. For -7 in 0..4, 7 / 5 + 1 = 2.4 is cut to 2, and -7 + 2 * 5 = 3 is the result. The
    // division is in double, so a zero range gets past this line and is left to imod().
    double steps = static_cast<double>(sub32(min, value)) / range + 1;
    value = add32(value, mul32(platform::rt::toInt32(steps), range));
  }
  return add32(min, platform::rt::imod(sub32(value, min), range));
}

int32_t FlxMath::maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min) {
  int32_t sum = add32(value, amount);
  // The upper limit is tested first: 95 + 10 with max 100 gives 100, and 5 - 8 with min 0 gives 0.
  if (sum > max) return max;
  if (sum <= min) return min;
  return sum;
}

int32_t FlxMath::getDecimals(double n) {
  std::string text = platform::rt::formatFloat(n);
  auto dot = text.find('.');
  // For the text "1.25" the dot is at 1, so 4 - 1 - 1 = 2 digits.
  return dot == std::string::npos ? 0 : static_cast<int32_t>(text.size() - dot - 1);
}

bool FlxMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                 double rectHeight) {
  // Rectangles that share an edge both contain the points on it; a negative width or height
  // contains none.
  return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY && pointY <= rectY + rectHeight;
}

// The rect is read without a check, so it must not be null; mouseInFlxRect() tests for that before
// calling.
bool FlxMath::pointInFlxRect(double pointX, double pointY, const Ref<FlxRect>& rect) {
  return pointInCoordinates(pointX, pointY, rect->x, rect->y, rect->width, rect->height);
}

// The pointer is borrowed from FlxG, so fetch it afresh for each use. Turning a FlxMouse into a
// FlxPointer needs the full FlxMouse type, which is why its header is included here.
const flixel::input::FlxPointer* FlxMath::mouse() { return flixel::FlxG::mouse.get(); }

bool FlxMath::mouseInFlxRect(bool useWorldCoords, const Ref<FlxRect>& rect) {
  // Comes before the mouse test, so an absent rect gives true even when there is no mouse.
  if (!rect) return true;
  const auto* m = mouse();
  if (!m) return false;
  return useWorldCoords ? pointInFlxRect(m->x, m->y, rect) : pointInFlxRect(m->screenX, m->screenY, rect);
}

bool FlxMath::pointInRectangle(double pointX, double pointY, const platform::geom::Rectangle* rect) {
  return pointX >= rect->x && pointX <= rect->get_right() && pointY >= rect->y && pointY <= rect->get_bottom();
}

}  // namespace flixel::math

RT_REFLECT(flixel::math::FlxMath, "flixel.math.FlxMath") {
  c.constant("MIN_VALUE_FLOAT", MIN_VALUE_FLOAT);
  c.constant("MAX_VALUE_FLOAT", MAX_VALUE_FLOAT);
  c.constant("MIN_VALUE_INT", MIN_VALUE_INT);
  c.constant("MAX_VALUE_INT", MAX_VALUE_INT);
  c.constant("SQUARE_ROOT_OF_TWO", SQUARE_ROOT_OF_TWO);
  c.constant("EPSILON", EPSILON);
  // A function pointer does not carry C++ default arguments, so the braced values below repeat
  // those in the header; change both together.
  c.staticMethod("bound", &FlxMath::bound);
  c.staticMethod("inBounds", &FlxMath::inBounds);
  c.staticMethod("lerp", &FlxMath::lerp);
  c.staticMethod("roundDecimal", &FlxMath::roundDecimal);
  c.staticMethod("remapToRange", &FlxMath::remapToRange);
  c.staticMethod("wrap", &FlxMath::wrap);
  c.staticMethod("maxAdd", &FlxMath::maxAdd, {0});
  c.staticMethod("isOdd", &FlxMath::isOdd);
  c.staticMethod("isEven", &FlxMath::isEven);
  c.staticMethod("numericComparison", &FlxMath::numericComparison);
  c.staticMethod("equal", &FlxMath::equal, {EPSILON});
  c.staticMethod("signOf", &FlxMath::signOf);
  c.staticMethod("sameSign", &FlxMath::sameSign);
  c.staticMethod("maxInt", &FlxMath::maxInt);
  c.staticMethod("minInt", &FlxMath::minInt);
  c.staticMethod("absInt", &FlxMath::absInt);
  c.staticMethod("sinh", &FlxMath::sinh);
  c.staticMethod("fastSin", &FlxMath::fastSin);
  c.staticMethod("fastCos", &FlxMath::fastCos);
  c.staticMethod("dotProduct", &FlxMath::dotProduct);
  c.staticMethod("mouseInFlxRect", &FlxMath::mouseInFlxRect);
  // Scripts reach the pointer forms with sprites and touches.
  using SpriteRef = platform::rt::Ref<flixel::FlxSprite>;
  using TouchRef = platform::rt::Ref<flixel::input::touch::FlxTouch>;
  // Inside, the template passes a plain FlxPointer on to distanceToTouch(), which needs only
  // screenX and screenY.
  c.staticMethod("distanceToMouse", &FlxMath::distanceToMouse<SpriteRef>);
  c.staticMethod("isDistanceToMouseWithin", &FlxMath::isDistanceToMouseWithin<SpriteRef>, {false});
  c.staticMethod("distanceToTouch", &FlxMath::distanceToTouch<SpriteRef, TouchRef>);
  c.staticMethod("isDistanceToTouchWithin", &FlxMath::isDistanceToTouchWithin<SpriteRef, TouchRef>, {false});
  c.staticMethod("vectorLength", &FlxMath::vectorLength);
  c.staticMethod("getDecimals", &FlxMath::getDecimals);
  c.staticMethod("pointInCoordinates", &FlxMath::pointInCoordinates);
  c.staticMethod("pointInFlxRect", &FlxMath::pointInFlxRect);
  c.staticMethod("pointInRectangle", &FlxMath::pointInRectangle);
  // Scripts reach the sprite forms with sprites.
  using SpriteRef = platform::rt::Ref<flixel::FlxSprite>;
  c.staticMethod("distanceBetween", &FlxMath::distanceBetween<SpriteRef, SpriteRef>);
  c.staticMethod("isDistanceWithin", &FlxMath::isDistanceWithin<SpriteRef, SpriteRef>, {false});
  c.staticMethod("distanceToPoint", &FlxMath::distanceToPoint<SpriteRef>);
  c.staticMethod("isDistanceToPointWithin", &FlxMath::isDistanceToPointWithin<SpriteRef>, {false});
}
