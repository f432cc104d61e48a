/*
 * Plays a chain of quadratic curves as one tween. addPoint collects the points, setMotion has
 * updatePath measure the curves and lay them out on a 0 to 1 scale, and update finds the curve
 * that holds the current `scale` and places the object on it. The points come from a pool and go
 * back to it in destroy.
 */
#include "engine/tweens/motion/QuadPath.h"

#include "engine/tweens/motion/QuadMotion.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace flixel::tweens::motion {

using flixel::math::FlxPoint;
using flixel::util::FlxDestroyUtil;

QuadPath* QuadPath::addPoint(double px, double py) {
  // Marks the length tables as stale; updatePath rebuilds them only while this is set.
  _updateCurve = true;
  _points.push_back(FlxPoint::get(px, py));
  return this;
}

QuadPath::PointRef QuadPath::getPoint(int32_t index) {
  if (_points.empty()) throw platform::rt::Error("No points have been added to the path yet.");
  int32_t count = static_cast<int32_t>(_points.size());
  // Wraps in both directions. With 5 points, index 5 gives point 0, and index -1 gives (-1 + 5) %
  // 5 = 4, where a plain remainder would stay negative.
  return _points[((index % count) + count) % count];
}

double QuadPath::getCurveLength(const PointRef& start, const PointRef& control, const PointRef& end) {
  return QuadMotion::curveLength(start->x, start->y, control->x, control->y, end->x, end->y);
}

void QuadPath::updatePath() {
  if (_points.size() < 3 || _points.size() % 2 == 0)
    throw platform::rt::Error(
        "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
  if (!_updateCurve) return;
  _updateCurve = false;
  _distance = 0;
  // Neighbouring curves share a point, so 5 points make 2 curves.
  _numSegs = static_cast<int32_t>(_points.size() - 1) / 2;
  _curveD.assign(_numSegs, 0);
  for (int32_t j = 0; j < _numSegs; ++j) {
    _curveD[j] = getCurveLength(_points[2 * j], _points[2 * j + 1], _points[2 * j + 2]);
    _distance += _curveD[j];
  }
  // Holds the share of the path at which each curve starts, plus a closing 1. Lengths 30 and 10
  // give 0, 0.75, 1.
  _curveT.assign(1, 0);
  double sum = 0;
  for (int32_t j = 0; j < _numSegs; ++j) {
    sum += _curveD[j];
    _curveT.push_back(_distance > 0 ? sum / _distance : static_cast<double>(j + 1) / _numSegs);
  }
  // Rounding may leave the last share a little off 1, and the path would then not end exactly on
  // its last point.
  _curveT.back() = 1;
}

QuadPath* QuadPath::setMotion(double timeOrSpeed, bool byDuration) {
  // Must come first: the speed branch reads `_distance`, and start() reads `_numSegs` to pick the
  // last curve when running backward.
  updatePath();
  duration = byDuration ? timeOrSpeed : _distance / timeOrSpeed;
  start();
  return this;
}

QuadPath* QuadPath::start() {
  _index = backward ? _numSegs - 1 : 0;
  FlxTween::start();
  return this;
}

void QuadPath::update(double elapsed) {
  Motion::update(elapsed);
  // Tables that were not built yet, or that the point list no longer covers, leave `x`, `y`
  // unchanged instead of being indexed.
  if (_numSegs < 1 || _curveT.size() < static_cast<size_t>(_numSegs) + 1 ||
      _points.size() < static_cast<size_t>(2 * _numSegs + 1)) {
    postUpdate();
    return;
  }
  double td, tt;
  if (!backward) {
    while (_index < _numSegs - 1 && scale > _curveT[_index + 1]) _index++;
    // One long step may pass several curves in the loop above. With shares 0, 0.75, 1 and a scale
    // of 0.9, t is (0.9 - 0.75) / 0.25 = 0.6.
    td = _curveT[_index];
    tt = _curveT[_index + 1] - td;
    _a = _points[2 * _index];
    _b = _points[2 * _index + 1];
    _c = _points[2 * _index + 2];
  } else {
    while (_index > 0 && scale < _curveT[_index]) _index--;
    // Backward, the curve is walked from its end, so `tt` is negative: for the same shares and
    // scale, t is (0.9 - 1) / -0.25 = 0.4, counted from the end point.
    td = _curveT[_index + 1];
    tt = _curveT[_index] - td;
    _a = _points[2 * _index + 2];
    _b = _points[2 * _index + 1];
    _c = _points[2 * _index];
  }
  // A curve without length has no share to divide by and jumps to its far point.
  double t = tt != 0 ? (scale - td) / tt : 1;
  double u = 1 - t;
  x = u * u * _a->x + 2 * u * t * _b->x + t * t * _c->x;
  y = u * u * _a->y + 2 * u * t * _b->y + t * t * _c->y;
  // Repeats the call made inside Motion::update, which still used the old position.
  postUpdate();
}

void QuadPath::destroy() {
  Motion::destroy();
  FlxDestroyUtil::putArray(_points);
  // The curve's points are points of the list, already back in the pool.
  _a = nullptr;
  _b = nullptr;
  _c = nullptr;
}

}  // namespace flixel::tweens::motion

RT_REFLECT(flixel::tweens::motion::QuadPath, "flixel.tweens.motion.QuadPath") {
  using M = flixel::tweens::motion::QuadPath;
  using platform::rt::Value;
  c.constructor<flixel::tweens::TweenOptions, platform::rt::Ref<flixel::tweens::FlxTweenManager>>({Value(), Value()});
  c.field("_points", &M::_points);
  c.field("_distance", &M::_distance);
  c.field("_index", &M::_index);
  c.field("_numSegs", &M::_numSegs);
  c.field("_updateCurve", &M::_updateCurve);
  c.field("_curveD", &M::_curveD);
  c.field("_curveT", &M::_curveT);
  c.method("addPoint", &M::addPoint, {Value(0.0), Value(0.0)});
  c.method("getPoint", &M::getPoint);
  c.method("updatePath", &M::updatePath);
  c.method("getCurveLength", &M::getCurveLength);
  c.method("setMotion", &M::setMotion, {Value(true)});
}
