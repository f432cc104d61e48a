/*
 * Steers an object through a list of points by rewriting its velocity on each update. start stores
 * the nodes and settings, and restart picks the first node and the direction. update then reads
 * the object's position into the shared _point, lets advancePath choose the next node once the
 * current one is within a step, and has calculateVelocity aim at it. The object is held weakly, so
 * it is locked anew wherever it is needed. onEnd closes the path and cancel also stops the object.
 */
#include "engine/util/FlxPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxObject.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

using flixel::FlxObject;
using flixel::math::FlxPoint;
using platform::rt::Ref;

FlxPath::PointRef FlxPath::_point;

FlxPath::FlxPath(std::vector<PointRef> nodes) : _nodes(std::move(nodes)) {}

// Without a list the present nodes are kept. setProperties has to run before restart, which reads
// the mode to choose the starting end.
FlxPath* FlxPath::start(std::optional<std::vector<PointRef>> nodes, double speedA, int32_t mode, bool autoRotate,
                        bool nodesAsReference) {
  // A copy of the list and the list itself hold the same point objects.
  (void)nodesAsReference;
  if (nodes) _nodes = std::move(*nodes);
  setProperties(speedA, mode, autoRotate);
  if (!_nodes.empty()) restart();
  return this;
}

// Direction comes from the mode, not from the sign of the speed: -50 is stored as 50. nodeIndex
// and _inc are left alone, so a new mode gets its own starting node and direction only through
// restart.
FlxPath* FlxPath::setProperties(double speedA, int32_t mode, bool autoRotate) {
  speed = std::fabs(speedA);
  _mode = mode;
  _autoRotate = autoRotate;
  return this;
}

FlxPath* FlxPath::restart() {
  finished = false;
  _firstUpdate = true;
  active = !_nodes.empty();
  if (!active) return this;
  // With four nodes the backward modes begin at index 3 and count down; the others, YOYO included,
  // begin at 0 and count up.
  if (_mode & (BACKWARD | LOOP_BACKWARD)) {
    nodeIndex = static_cast<int32_t>(_nodes.size()) - 1;
    _inc = -1;
  } else {
    nodeIndex = 0;
    _inc = 1;
  }
  return this;
}

FlxPath* FlxPath::reset() {
  autoCenter = true;
  return this;
}

// Places the object on the given node and heads for the one after it: setNode(2) on five forward
// nodes leaves nodeIndex at 3. The inner max keeps the upper bound at 0 for an empty list, as
// std::clamp needs a low bound no greater than the high one.
FlxPath* FlxPath::setNode(int32_t index) {
  nodeIndex = std::clamp(index, 0, std::max(0, static_cast<int32_t>(_nodes.size()) - 1));
  advancePath();
  return this;
}

// The optional doubles as a flag: once restored it is emptied, so a second call, as when cancel
// follows onEnd, does nothing.
void FlxPath::restoreImmovable() {
  if (!_wasObjectImmovable) return;
  if (auto target = object.lock()) target->set_immovable(*_wasObjectImmovable);
  _wasObjectImmovable.reset();
}

FlxPath* FlxPath::cancel() {
  onEnd();
  if (auto target = object.lock()) target->velocity->set(0, 0);
  return this;
}

// Marks the path as over but leaves the velocity untouched and does not call onComplete.
FlxPath* FlxPath::onEnd() {
  finished = true;
  active = false;
  restoreImmovable();
  return this;
}

// -- Nodes ---------------------------------------------------------------------------

FlxPath::PointRef FlxPath::takePoint(double x, double y) {
  PointRef point = FlxPoint::get(x, y);
  _ownPoints.push_back(point.get());
  return point;
}

bool FlxPath::owns(const FlxPoint* point) const {
  return std::find(_ownPoints.begin(), _ownPoints.end(), point) != _ownPoints.end();
}

// Called when a node is handed to the caller, so that destroy no longer returns that point to the
// pool.
void FlxPath::disown(const FlxPoint* point) {
  auto it = std::find(_ownPoints.begin(), _ownPoints.end(), point);
  if (it != _ownPoints.end()) _ownPoints.erase(it);
}

// An index past the end appends: 7 in a list of three lands at position 3. Callers reject negative
// values first, since the cast would turn them into huge ones and append as well.
void FlxPath::insertAt(PointRef point, int32_t index) {
  if (static_cast<size_t>(index) >= _nodes.size())
    _nodes.push_back(std::move(point));
  else
    _nodes.insert(_nodes.begin() + index, std::move(point));
}

FlxPath* FlxPath::add(double x, double y) {
  _nodes.push_back(takePoint(x, y));
  return this;
}

FlxPath* FlxPath::addAt(double x, double y, int32_t index) {
  if (index < 0) return this;
  insertAt(takePoint(x, y), index);
  return this;
}

// By default the coordinates are copied into a pooled point, so later changes to node do not move
// the path. With asReference the path follows such changes.
FlxPath* FlxPath::addPoint(const PointRef& node, bool asReference) {
  if (!node) return this;
  _nodes.push_back(asReference ? node : takePoint(node->x, node->y));
  return this;
}

FlxPath* FlxPath::addPointAt(const PointRef& node, int32_t index, bool asReference) {
  if (!node || index < 0) return this;
  insertAt(asReference ? node : takePoint(node->x, node->y), index);
  return this;
}

FlxPath::PointRef FlxPath::remove(const PointRef& node) {
  auto it = std::find(_nodes.begin(), _nodes.end(), node);
  if (it == _nodes.end()) return nullptr;
  PointRef removed = *it;
  _nodes.erase(it);
  disown(removed.get());
  return removed;
}

FlxPath::PointRef FlxPath::removeAt(int32_t index) {
  if (_nodes.empty()) return nullptr;
  int32_t count = static_cast<int32_t>(_nodes.size());
  // Negative indices count from the end and out-of-range ones are clamped: with four nodes, -1
  // removes index 3, -9 removes index 0 and 10 removes index 3.
  if (index < 0) index = std::max(0, count + index);
  if (index >= count) index = count - 1;
  PointRef removed = _nodes[index];
  _nodes.erase(_nodes.begin() + index);
  disown(removed.get());
  return removed;
}

FlxPath::PointRef FlxPath::head() const { return _nodes.empty() ? nullptr : _nodes.front(); }

FlxPath::PointRef FlxPath::tail() const { return _nodes.empty() ? nullptr : _nodes.back(); }

std::vector<FlxPath::PointRef> FlxPath::set_nodes(std::vector<PointRef> nodes) {
  _nodes = std::move(nodes);
  return _nodes;
}

Ref<FlxObject> FlxPath::set_object(Ref<FlxObject> value) {
  object = value;
  return value;
}

// -- Moving ------------------------------------------------------------------------------

FlxPath::PointRef FlxPath::advancePath(bool snap) {
  Ref<FlxObject> target = object.lock();
  int32_t count = static_cast<int32_t>(_nodes.size());
  // With autoCenter the object's middle lands on the node: a node at x 100 and a width of 32 give
  // x 84. An axis flag leaves the other coordinate as it is.
  if (snap && target && nodeIndex >= 0 && nodeIndex < count) {
    const PointRef& node = _nodes[nodeIndex];
    if (!(_mode & VERTICAL_ONLY)) target->set_x(node->x - (autoCenter ? target->get_width() * 0.5 : 0));
    if (!(_mode & HORIZONTAL_ONLY)) target->set_y(node->y - (autoCenter ? target->get_height() * 0.5 : 0));
  }

  nodeIndex += _inc;
  bool complete = false;
  // FORWARD is zero and cannot be tested as a bit, so it is handled by the final branch. FORWARD
  // and BACKWARD end the path and stay on their last node, while the looping modes and YOYO carry
  // on.
  if (_mode & BACKWARD) {
    if (nodeIndex < 0) {
      nodeIndex = 0;
      complete = true;
      onEnd();
    }
  } else if (_mode & LOOP_FORWARD) {
    if (nodeIndex >= count) {
      nodeIndex = 0;
      complete = true;
    }
  } else if (_mode & LOOP_BACKWARD) {
    if (nodeIndex < 0) {
      nodeIndex = std::max(0, count - 1);
      complete = true;
    }
  } else if (_mode & YOYO) {
    // Turning round skips the end node just reached: with four nodes, index 4 becomes 2 on the way
    // back and -1 becomes 1 on the way out. A single node stays at 0.
    if (_inc > 0 && nodeIndex >= count) {
      nodeIndex = std::max(0, count - 2);
      _inc = -_inc;
      complete = true;
    } else if (_inc <= 0 && nodeIndex < 0) {
      nodeIndex = count < 2 ? std::max(0, count - 1) : 1;
      _inc = -_inc;
      complete = true;
    }
  } else if (nodeIndex >= count) {
    nodeIndex = count - 1;
    complete = true;
    onEnd();
  }

  // Runs after the index and finished are settled, so a callback may restart the path. It may also
  // change the nodes, hence the fresh size check below instead of count.
  if (complete && onComplete) onComplete(Ref<FlxPath>(this));
  if (nodeIndex < 0 || nodeIndex >= static_cast<int32_t>(_nodes.size())) return nullptr;
  return _nodes[nodeIndex];
}

// Expects readPosition to have filled _point. Angles count from straight up: 0 is up, 90 right,
// 180 down and -90 left. With an axis flag the velocity on the other axis is not touched.
void FlxPath::calculateVelocity(const PointRef& node, bool horizontalOnly, bool verticalOnly) {
  Ref<FlxObject> target = object.lock();
  if (!target || !node) return;
  FlxPoint& v = *target->velocity;
  if (horizontalOnly || _point->y == node->y) {
    v.set_x(_point->x < node->x ? speed : -speed);
    angle = v.x < 0 ? -90 : 90;
    if (!horizontalOnly) v.set_y(0);
  } else if (verticalOnly || _point->x == node->x) {
    v.set_y(_point->y < node->y ? speed : -speed);
    angle = v.y < 0 ? 0 : 180;
    if (!verticalOnly) v.set_x(0);
  } else {
    angle = _point->angleBetween(node);
    // An upward vector of length speed is turned to the heading, so diagonal travel is no faster
    // than straight travel.
    v.set(0, -speed);
    v.rotate(FlxPoint::weak(0, 0), angle);
  }
}

void FlxPath::readPosition(FlxObject* target) {
  _point->set(target->x, target->y);
  if (autoCenter) _point->add(target->get_width() * 0.5, target->get_height() * 0.5);
}

void FlxPath::update(double elapsed) {
  // Held for the whole step: an onComplete may drop the last other reference.
  Ref<FlxPath> self(this);
  Ref<FlxObject> target = object.lock();
  if (!target) return;
  if (_firstUpdate) {
    // The old value must be saved before it is overwritten, because restoreImmovable puts it back
    // when the path ends.
    _wasObjectImmovable = target->get_immovable();
    target->set_immovable(true);
    _firstUpdate = false;
  }

  // No node to head for (an emptied or shortened list): the path is over.
  if (nodeIndex < 0 || nodeIndex >= static_cast<int32_t>(_nodes.size())) {
    cancel();
    return;
  }
  readPosition(target.get());
  PointRef node = _nodes[nodeIndex];
  double dx = node->x - _point->x, dy = node->y - _point->y;
  double distance = (_mode & HORIZONTAL_ONLY) ? std::fabs(dx)
                    : (_mode & VERTICAL_ONLY) ? std::fabs(dy)
                                              : std::sqrt(dx * dx + dy * dy);
  // A node closer than one step counts as reached, which avoids overshooting it: at speed 100 and
  // 0.016 seconds the step is 1.6, so a node 1.5 away is snapped to. At speed 0 this is never
  // true.
  if (distance < speed * elapsed) node = advancePath();

  // Locked again because onComplete may have unlinked the object.
  target = object.lock();
  if (!target || speed == 0) return;
  if (node) {
    // Read again since advancePath may have moved the object. If it already stands on the node,
    // calculateVelocity would take its equal-y branch and send it left at full speed.
    readPosition(target.get());
    if (_point->equals(node))
      target->velocity->set(0, 0);
    else
      calculateVelocity(node, (_mode & HORIZONTAL_ONLY) != 0, (_mode & VERTICAL_ONLY) != 0);
  }
  // Spin is cleared so that the object's own rotation does not turn it away from the heading.
  if (_autoRotate) {
    target->angularVelocity = 0;
    target->angularAcceleration = 0;
    target->set_angle(angle);
  }
  // onEnd inside advancePath does not stop the object, so any velocity set above is cleared here.
  if (finished) cancel();
}

void FlxPath::destroy() {
  // Points must go back before either list is cleared. Entries can be null because start and
  // set_nodes take lists unchecked.
  for (const PointRef& node : _nodes)
    if (node && owns(node.get())) node->put();
  _nodes.clear();
  _ownPoints.clear();
  object = nullptr;
  onComplete = nullptr;
}

}  // namespace flixel::util

// Created at static initialisation because readPosition and calculateVelocity use it without a
// null check.
RT_STATIC_INIT(FlxPath_scratch, -40) { flixel::util::FlxPath::_point = flixel::math::FlxPoint::get(); }

RT_REFLECT(flixel::util::FlxPath, "flixel.util.FlxPath") {
  using P = flixel::util::FlxPath;
  using platform::rt::Value;
  c.constructor<std::vector<P::PointRef>>({Value()});
  c.constant("FORWARD", Value(P::FORWARD));
  c.constant("BACKWARD", Value(P::BACKWARD));
  c.constant("LOOP_FORWARD", Value(P::LOOP_FORWARD));
  c.constant("LOOP_BACKWARD", Value(P::LOOP_BACKWARD));
  c.constant("YOYO", Value(P::YOYO));
  c.constant("HORIZONTAL_ONLY", Value(P::HORIZONTAL_ONLY));
  c.constant("VERTICAL_ONLY", Value(P::VERTICAL_ONLY));
  c.staticField("_point", &P::_point);
  c.property("nodes", &P::get_nodes, &P::set_nodes, &P::_nodes);
  c.field("speed", &P::speed);
  c.field("angle", &P::angle);
  c.field("autoCenter", &P::autoCenter);
  c.field("active", &P::active);
  c.field("onComplete", &P::onComplete);
  c.field("nodeIndex", &P::nodeIndex);
  c.field("finished", &P::finished);
  c.field("_mode", &P::_mode);
  c.field("_inc", &P::_inc);
  c.field("_autoRotate", &P::_autoRotate);
  c.field("_wasObjectImmovable", &P::_wasObjectImmovable);
  c.field("_firstUpdate", &P::_firstUpdate);
  c.property("object", &P::get_object, &P::set_object);
  // Its object lets go of it (FlxObject::set_path) by writing null.
  c.nullable("object");
  // The empty first value stands for no list, which makes start keep the present nodes. The
  // defaults repeat those in the header.
  c.method("start", &P::start, {Value(), Value(100.0), Value(P::FORWARD), Value(false), Value(false)});
  c.method("setProperties", &P::setProperties, {Value(100.0), Value(P::FORWARD), Value(false)});
  c.method("restart", &P::restart);
  c.method("reset", &P::reset);
  c.method("setNode", &P::setNode);
  c.method("cancel", &P::cancel);
  c.method("onEnd", &P::onEnd);
  c.method("add", &P::add);
  c.method("addAt", &P::addAt);
  c.method("addPoint", &P::addPoint, {Value(false)});
  c.method("addPointAt", &P::addPointAt, {Value(false)});
  c.method("remove", &P::remove);
  c.method("removeAt", &P::removeAt);
  c.method("head", &P::head);
  c.method("tail", &P::tail);
  c.method("advancePath", &P::advancePath, {Value(true)});
  c.method("calculateVelocity", &P::calculateVelocity);
  c.method("update", &P::update);
  c.method("destroy", &P::destroy);
}
