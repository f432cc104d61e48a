/*
 * Stores coordinates like a plain point and then passes the point itself to a callback. Each
 * setter writes first and calls second, so the callback reads the new value. Nothing compares old
 * and new, so setting the same value calls again.
 */
#include "engine/math/FlxCallbackPoint.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::math {

using platform::rt::Callable;
using platform::rt::Ref;
using platform::rt::Value;

FlxCallbackPoint::FlxCallbackPoint(Callable setXCallback, Callable setYCallback, Callable setXYCallback)
    : FlxPoint(0, 0),
      _setXCallback(std::move(setXCallback)),
      _setYCallback(std::move(setYCallback)),
      _setXYCallback(std::move(setXYCallback)) {
  // Only the x callback is spread to empty slots. Given a y or a both-callback alone, the x slot
  // stays empty and set_x() just stores.
  if (_setXCallback) {
    if (!_setYCallback) _setYCallback = _setXCallback;
    if (!_setXYCallback) _setXYCallback = _setXCallback;
  }
}

FlxPoint* FlxCallbackPoint::set(double xa, double ya) {
  FlxPoint::set(xa, ya);
  // One call covers both coordinates, where set_x() followed by set_y() would make two.
  if (_setXYCallback) _setXYCallback(Value(Ref<FlxPoint>(this)));
  return this;
}

double FlxCallbackPoint::set_x(double value) {
  x = value;
  if (_setXCallback) _setXCallback(Value(Ref<FlxPoint>(this)));
  return value;
}

double FlxCallbackPoint::set_y(double value) {
  y = value;
  if (_setYCallback) _setYCallback(Value(Ref<FlxPoint>(this)));
  return value;
}

void FlxCallbackPoint::destroy() {
  FlxPoint::destroy();
  // With the callbacks dropped, later setters only store their value.
  _setXCallback = nullptr;
  _setYCallback = nullptr;
  _setXYCallback = nullptr;
}

}  // namespace flixel::math

RT_REFLECT(flixel::math::FlxCallbackPoint, "flixel.math.FlxCallbackPoint") {
  c.constructor<platform::rt::Callable, platform::rt::Callable, platform::rt::Callable>();
  c.field("_setXCallback", &FlxCallbackPoint::_setXCallback);
  c.field("_setYCallback", &FlxCallbackPoint::_setYCallback);
  c.field("_setXYCallback", &FlxCallbackPoint::_setXYCallback);
  c.method("set", &FlxCallbackPoint::set, {0.0, 0.0});
  c.method("set_x", &FlxCallbackPoint::set_x);
  c.method("set_y", &FlxCallbackPoint::set_y);
  c.method("destroy", &FlxCallbackPoint::destroy);
  c.method("put", &FlxCallbackPoint::put);
}
