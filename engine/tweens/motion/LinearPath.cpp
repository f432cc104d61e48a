/*
 * Adding points builds a list of running lengths, which updatePath turns into shares of the whole
 * from 0 to 1. An update compares scale with those shares to find the current segment, then places
 * the point between its two ends. setMotion computes the shares before it starts the run, and
 * _index remembers the segment between updates, so a step need not search from the beginning.
 */
#include "engine/tweens/motion/LinearPath.h"

#include <cmath>

#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"

namespace flixel::tweens::motion {

using flixel::math::FlxPoint;
using flixel::util::FlxDestroyUtil;

LinearPath* LinearPath::addPoint(double px, double py) {
  if (_last) {
    distance += std::hypot(px - _last->x, py - _last->y);
    size_t at = points.size();
    if (_pointD.size() <= at) _pointD.resize(at + 1, 0);
    // The slot of the first point stays 0; points (0,0), (3,4) and (3,9) give 0, 5, 10 and later
    // the shares 0, 0.5, 1.
    _pointD[at] = distance;
  }
  _last = FlxPoint::get(px, py);
  points.push_back(_last);
  return this;
}

LinearPath::PointRef LinearPath::getPoint(int32_t index) {
  if (points.empty()) throw platform::rt::Error("No points have been added to the path yet.");
  int32_t count = static_cast<int32_t>(points.size());
  // The remainder keeps the sign in C++, hence the second round: with 4 points, -1 stays -1 at
  // first and then becomes 3.
  return points[((index % count) + count) % count];
}

void LinearPath::updatePath() {
  if (points.size() < 2) throw platform::rt::Error("A LinearPath must have at least 2 points to operate.");
  // Equal sizes mean the shares are up to date, as addPoint lengthens only _pointD.
  if (_pointD.size() == _pointT.size()) return;
  _pointT.resize(_pointD.size());
  size_t last = _pointD.size() - 1;
  for (size_t i = 0; i < _pointD.size(); ++i)
    _pointT[i] = distance > 0 ? _pointD[i] / distance : static_cast<double>(i) / static_cast<double>(last);
}

LinearPath* LinearPath::setMotion(double timeOrSpeed, bool byDuration) {
  updatePath();
  duration = byDuration ? timeOrSpeed : distance / timeOrSpeed;
  start();
  return this;
}

LinearPath* LinearPath::start() {
  _index = backward ? static_cast<int32_t>(points.size()) - 1 : 0;
  FlxTween::start();
  return this;
}

// A share not yet computed (a point added after set-up) reads as 0.
double LinearPath::shareAt(int32_t i) const {
  return i >= 0 && static_cast<size_t>(i) < _pointT.size() ? _pointT[i] : 0;
}

void LinearPath::update(double elapsed) {
  Motion::update(elapsed);
  int32_t count = static_cast<int32_t>(points.size());
  if (count < 2) return;
  double td, tt;
  // Within a run _index moves one way only, past several segments in a step if need be, and stops
  // where a next point still exists. A scale that falls back before the segment or exceeds 1
  // continues the line of the current segment.
  if (!backward) {
    while (_index < count - 2 && scale > shareAt(_index + 1)) _index++;
    _prevPoint = points[_index];
    _nextPoint = points[_index + 1];
    td = shareAt(_index);
    tt = shareAt(_index + 1) - td;
  } else {
    while (_index > 1 && scale < shareAt(_index - 1)) _index--;
    _prevPoint = points[_index];
    _nextPoint = points[_index - 1];
    td = shareAt(_index);
    // Backward both differences are negative: between the shares 1 and 0.5, scale 0.75 gives -0.25
    // / -0.5 = 0.5.
    tt = shareAt(_index - 1) - td;
  }
  // A segment of no length is already passed.
  double t = tt != 0 ? (scale - td) / tt : 1;
  x = _prevPoint->x + (_nextPoint->x - _prevPoint->x) * t;
  y = _prevPoint->y + (_nextPoint->y - _prevPoint->y) * t;
  postUpdate();
}

void LinearPath::destroy() {
  Motion::destroy();
  FlxDestroyUtil::putArray(points);
  // The segment ends are points of the list, already back in the pool.
  _last = nullptr;
  _prevPoint = nullptr;
  _nextPoint = nullptr;
}

}  // namespace flixel::tweens::motion

RT_REFLECT(flixel::tweens::motion::LinearPath, "flixel.tweens.motion.LinearPath") {
  using M = flixel::tweens::motion::LinearPath;
  using platform::rt::Value;
  c.constructor<flixel::tweens::TweenOptions, platform::rt::Ref<flixel::tweens::FlxTweenManager>>({Value(), Value()});
  c.field("distance", &M::distance);
  c.field("points", &M::points);
  c.field("_pointD", &M::_pointD);
  c.field("_pointT", &M::_pointT);
  c.field("_index", &M::_index);
  c.method("addPoint", &M::addPoint, {Value(0.0), Value(0.0)});
  c.method("getPoint", &M::getPoint);
  c.method("updatePath", &M::updatePath);
  c.method("setMotion", &M::setMotion, {Value(true)});
}
