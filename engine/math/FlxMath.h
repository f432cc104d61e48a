#pragma once
// Small numeric helpers: clamping, interpolating, wrapping and rounding,
// point-in-rectangle tests, distances and a fast sine. A weak point argument
// goes back to its pool once read.
//
// The sprite operations are templates over the sprite type: they read `x`,
// `y` and `origin` (a point); the pivot of a sprite is its position plus its
// origin. Touch operations read a pointer's `screenX` and `screenY`.

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/input/FlxPointer.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflect.h"

namespace platform::geom {
class Rectangle;
}

namespace flixel::math {

class FlxRect;

class FlxMath : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxMath, platform::rt::Object)
 public:
  // The smallest positive subnormal double.
  static constexpr double MIN_VALUE_FLOAT = 5e-324;
  static constexpr double MAX_VALUE_FLOAT = 1.79e+308;
  static constexpr int32_t MIN_VALUE_INT = -2147483647;
  static constexpr int32_t MAX_VALUE_INT = 2147483647;
  static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
  static constexpr double EPSILON = 0.0000001;

  // Lower bound first, so with min > max the result is max. An absent bound
  // does not limit.
  static double bound(double value, std::optional<double> min = std::nullopt,
                      std::optional<double> max = std::nullopt) {
    double lower = (min && value < *min) ? *min : value;
    return (max && lower > *max) ? *max : lower;
  }
  static bool inBounds(double value, std::optional<double> min, std::optional<double> max) {
    return (!min || value >= *min) && (!max || value <= *max);
  }
  static double lerp(double a, double b, double ratio) { return (b - a) * ratio + a; }
  // floor(value x 10^precision + 0.5) / 10^precision; halves go up.
  static double roundDecimal(double value, int32_t precision);
  static double remapToRange(double value, double start1, double stop1, double start2, double stop2);
  // Into min..max inclusive; throws "Mod by 0 Error." when max = min - 1.
  static int32_t wrap(int32_t value, int32_t min, int32_t max);
  // value + amount (32-bit), at most max; a sum at or below min gives min.
  static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
  static bool isOdd(double n) { return (platform::rt::toInt32(n) & 1) != 0; }
  static bool isEven(double n) { return (platform::rt::toInt32(n) & 1) == 0; }
  static int32_t numericComparison(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
  static bool equal(double a, double b, double diff = EPSILON) { return std::fabs(b - a) <= diff; }
  // -1 below 0, else 1 (0, -0 and NaN give 1).
  static int32_t signOf(double n) { return n < 0 ? -1 : 1; }
  static bool sameSign(double a, double b) { return signOf(a) == signOf(b); }
  static int32_t maxInt(int32_t a, int32_t b) { return a > b ? a : b; }
  static int32_t minInt(int32_t a, int32_t b) { return a > b ? b : a; }
  // -2147483648 stays as it is (32-bit wrap).
  static int32_t absInt(int32_t n) {
    return n < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(n)) : n;
  }
  static double sinh(double n) { return (std::exp(n) - std::exp(-n)) * 0.5; }
  // Polynomial sine, off by at most about 0.0011 on -pi..pi.
  static double fastSin(double n) {
    n *= 0.3183098862;
    if (n > 1) n -= platform::rt::toInt32(std::ceil(n)) & ~1;
    else if (n < -1) n += platform::rt::toInt32(std::ceil(-n)) & ~1;
    if (n > 0) return n * (3.1 + n * (0.5 + n * (-7.2 + n * 3.6)));
    return n * (3.1 - n * (0.5 + n * (7.2 + n * 3.6)));
  }
  static double fastCos(double n) { return fastSin(n + 1.570796327); }
  static double dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
  static double vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }
  // Digits after the "." of the number's text form; 0 without one.
  static int32_t getDecimals(double n);

  static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                 double rectHeight);
  // The rectangle is not released.
  static bool pointInFlxRect(double pointX, double pointY, const platform::rt::Ref<FlxRect>& rect);
  static bool pointInRectangle(double pointX, double pointY, const platform::geom::Rectangle* rect);

  template <class S>
  static double pivotX(const S& sprite) {
    return sprite->x + sprite->origin->x;
  }
  template <class S>
  static double pivotY(const S& sprite) {
    return sprite->y + sprite->origin->y;
  }

  template <class A, class B>
  static int32_t distanceBetween(const A& first, const B& second) {
    return lengthOf(pivotX(first) - pivotX(second), pivotY(first) - pivotY(second));
  }
  template <class A, class B>
  static bool isDistanceWithin(const A& first, const B& second, double distance, bool includeEqual = false) {
    return within(pivotX(first) - pivotX(second), pivotY(first) - pivotY(second), distance, includeEqual);
  }
  template <class S>
  static int32_t distanceToPoint(const S& sprite, const platform::rt::Ref<FlxPoint>& target) {
    double dx = pivotX(sprite) - target->x, dy = pivotY(sprite) - target->y;
    target->putWeak();
    return lengthOf(dx, dy);
  }
  template <class S>
  static bool isDistanceToPointWithin(const S& sprite, const platform::rt::Ref<FlxPoint>& target, double distance,
                                      bool includeEqual = false) {
    double dx = pivotX(sprite) - target->x, dy = pivotY(sprite) - target->y;
    target->putWeak();
    return within(dx, dy, distance, includeEqual);
  }
  // FlxG.mouse, or null before the game made one.
  static const flixel::input::FlxPointer* mouse();
  // An absent rect gives true; world or screen position of the mouse.
  static bool mouseInFlxRect(bool useWorldCoords, const platform::rt::Ref<FlxRect>& rect);
  // The mouse's screen position against the sprite's world pivot; 0 without a mouse.
  template <class S>
  static int32_t distanceToMouse(const S& sprite) {
    const auto* m = mouse();
    return m ? distanceToTouch(sprite, m) : 0;
  }
  template <class S>
  static bool isDistanceToMouseWithin(const S& sprite, double distance, bool includeEqual = false) {
    const auto* m = mouse();
    return m && isDistanceToTouchWithin(sprite, m, distance, includeEqual);
  }
  // Screen position of the touch against the sprite's world pivot.
  template <class S, class T>
  static int32_t distanceToTouch(const S& sprite, const T& touch) {
    return lengthOf(pivotX(sprite) - touch->screenX, pivotY(sprite) - touch->screenY);
  }
  template <class S, class T>
  static bool isDistanceToTouchWithin(const S& sprite, const T& touch, double distance, bool includeEqual = false) {
    return within(pivotX(sprite) - touch->screenX, pivotY(sprite) - touch->screenY, distance, includeEqual);
  }

 private:
  static int32_t lengthOf(double dx, double dy) { return platform::rt::toInt32(std::sqrt(dx * dx + dy * dy)); }
  // Squares only, no root.
  static bool within(double dx, double dy, double distance, bool includeEqual) {
    double d2 = dx * dx + dy * dy, limit = distance * distance;
    return includeEqual ? d2 <= limit : d2 < limit;
  }
};

}  // namespace flixel::math
