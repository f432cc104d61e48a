/*
 * Sorts objects into a tree of rectangles and compares those that share a node. `load` sends
 * objects through `placeObject`, which puts their edges in statics that `addObject` reads on its
 * way down; `addToList` stores the object where the descent ends. `execute` then visits the nodes
 * and lets `overlapNode` compare hulls and call the callbacks. Since the current object, its
 * bounds and the callbacks are static, a test runs in the order `recycle`, `load`, `execute`,
 * `destroy`, one tree at a time.
 */
#include "engine/system/FlxQuadTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxObject.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system {

using flixel::FlxObject;
using platform::rt::Ref;

int32_t FlxQuadTree::divisions = 6;
int32_t FlxQuadTree::_min = 0;
int32_t FlxQuadTree::_list = A_LIST;
bool FlxQuadTree::_useBothLists = false;
Ref<FlxObject> FlxQuadTree::_object;
double FlxQuadTree::_objectLeftEdge = 0;
double FlxQuadTree::_objectTopEdge = 0;
double FlxQuadTree::_objectRightEdge = 0;
double FlxQuadTree::_objectBottomEdge = 0;
platform::rt::Callable FlxQuadTree::_processingCallback;
platform::rt::Callable FlxQuadTree::_notifyCallback;
Ref<FlxLinkedList> FlxQuadTree::_iterator;
double FlxQuadTree::_objectHullX = 0;
double FlxQuadTree::_objectHullY = 0;
double FlxQuadTree::_objectHullWidth = 0;
double FlxQuadTree::_objectHullHeight = 0;
double FlxQuadTree::_checkObjectHullX = 0;
double FlxQuadTree::_checkObjectHullY = 0;
double FlxQuadTree::_checkObjectHullWidth = 0;
double FlxQuadTree::_checkObjectHullHeight = 0;
Ref<FlxQuadTree> FlxQuadTree::_cachedTreesHead;
int32_t FlxQuadTree::_NUM_CACHED_QUAD_TREES = 0;

namespace {

enum Quadrant { NORTH_WEST, NORTH_EAST, SOUTH_EAST, SOUTH_WEST };

// Checked on loading and again during the test, since a callback may have changed an object in
// between.
bool canCollide(FlxObject* o) { return o && o->get_exists() && o->allowCollisions > 0; }

}  // namespace

// -- Nodes -------------------------------------------------------------------------

Ref<FlxQuadTree> FlxQuadTree::recycle(double x, double y, double width, double height, FlxQuadTree* parent) {
  Ref<FlxQuadTree> node;
  if (_cachedTreesHead) {
    node = std::move(_cachedTreesHead);
    _cachedTreesHead = std::move(node->next);
    _NUM_CACHED_QUAD_TREES--;
  } else {
    node = platform::rt::make<FlxQuadTree>(x, y, width, height);
  }
  // Runs for new nodes too: the constructor sets only the rectangle and leaves the lists null.
  node->reset(x, y, width, height, parent);
  return node;
}

void FlxQuadTree::clearCache() {
  Ref<FlxQuadTree> node = std::move(_cachedTreesHead);
  // Unlinks one node at a time, so a long cache is not freed through nested destructors.
  while (node) {
    Ref<FlxQuadTree> following = std::move(node->next);
    node = std::move(following);
  }
  _NUM_CACHED_QUAD_TREES = 0;
}

void FlxQuadTree::reset(double xa, double ya, double widthA, double heightA, FlxQuadTree* parent) {
  exists = true;
  set(xa, ya, widthA, heightA);
  // Head and tail start as the same empty node. An empty list is thus a head whose object is null,
  // which is what `copyList` and `execute` test for.
  _headA = _tailA = FlxLinkedList::recycle();
  _headB = _tailB = FlxLinkedList::recycle();
  if (parent) {
    // An object listed in a node that can subdivide covers that whole node, so it belongs in each
    // child as well. This copy serves children made after the object was listed; `addToList`
    // serves those that already exist.
    copyList(parent->_headA, _tailA);
    copyList(parent->_headB, _tailB);
  } else {
    // Set by a root only and shared by its descendants. For 640 by 480 with 6 divisions it is
    // floor(1120 / 12) = 93, so nodes 640, 320 and 160 wide can still split, while those of 80 by
    // 60 cannot.
    _min = static_cast<int32_t>(std::floor((widthA + heightA) / (2.0 * divisions)));
  }
  _canSubdivide = widthA > _min || heightA > _min;
  _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
  _leftEdge = x;
  _rightEdge = x + width;
  _halfWidth = width / 2;
  _midpointX = _leftEdge + _halfWidth;
  _topEdge = y;
  _bottomEdge = y + height;
  _halfHeight = height / 2;
  _midpointY = _topEdge + _halfHeight;
}

void FlxQuadTree::append(Ref<FlxLinkedList>& tail, const Ref<FlxObject>& object) {
  // The empty first node is filled before another is linked. `tail` comes by reference because it
  // has to move on to the new last node.
  if (tail->object) {
    Ref<FlxLinkedList> node = FlxLinkedList::recycle();
    tail->next = node;
    tail = std::move(node);
  }
  tail->object = object;
}

void FlxQuadTree::copyList(const Ref<FlxLinkedList>& from, Ref<FlxLinkedList>& tail) {
  if (!from->object) return;
  for (FlxLinkedList* node = from.get(); node; node = node->next.get()) append(tail, node->object);
}

// -- Loading -----------------------------------------------------------------------

void FlxQuadTree::load(flixel::FlxBasic* objectOrGroup1, flixel::FlxBasic* objectOrGroup2,
                       platform::rt::Callable notifyCallback, platform::rt::Callable processCallback) {
  add(objectOrGroup1, A_LIST);
  // Without a second argument, list B stays empty and `execute` compares list A with itself.
  if (objectOrGroup2) {
    add(objectOrGroup2, B_LIST);
    _useBothLists = true;
  } else {
    _useBothLists = false;
  }
  _notifyCallback = std::move(notifyCallback);
  _processingCallback = std::move(processCallback);
}

// Walks groups recursively, putting the members of nested groups in the same list. Members are
// skipped when they do not exist, but a group passed in directly is walked whatever its own flag
// says.
void FlxQuadTree::add(flixel::FlxBasic* objectOrGroup, int32_t list) {
  if (!objectOrGroup) return;
  _list = list;
  if (auto* group = flixel::group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
    for (int32_t i = 0; i < group->get_length(); ++i) {
      flixel::FlxBasic* member = group->memberAt(i);
      if (!member || !member->get_exists()) continue;
      if (flixel::group::FlxTypedGroupBase::resolveGroup(member))
        add(member, list);
      else if (auto* object = dynamic_cast<FlxObject*>(member))
        placeObject(object);
    }
    return;
  }
  if (auto* object = dynamic_cast<FlxObject*>(objectOrGroup)) placeObject(object);
}

// Publishes the object and its edges in statics, so they must all be set before `addObject` starts
// the descent.
void FlxQuadTree::placeObject(FlxObject* object) {
  if (!canCollide(object)) return;
  _object = Ref<FlxObject>(object);
  _objectLeftEdge = object->x;
  _objectTopEdge = object->y;
  _objectRightEdge = object->x + object->get_width();
  _objectBottomEdge = object->y + object->get_height();
  addObject();
}

Ref<FlxQuadTree>& FlxQuadTree::childAt(int32_t quadrant) {
  switch (quadrant) {
    case NORTH_WEST: return _northWestTree;
    case NORTH_EAST: return _northEastTree;
    case SOUTH_EAST: return _southEastTree;
    default: return _southWestTree;
  }
}

void FlxQuadTree::addToChild(int32_t quadrant) {
  Ref<FlxQuadTree>& child = childAt(quadrant);
  if (!child) {
    // Children are made on first use, so areas without objects cost no nodes. West and north start
    // at this node's edge, east and south at its midpoint.
    double left = (quadrant == NORTH_WEST || quadrant == SOUTH_WEST) ? _leftEdge : _midpointX;
    double top = (quadrant == NORTH_WEST || quadrant == NORTH_EAST) ? _topEdge : _midpointY;
    child = recycle(left, top, _halfWidth, _halfHeight, this);
  }
  child->addObject();
}

// Stops here when the node is too small to split or the object covers all of it, goes into one
// child when the object fits strictly inside, and otherwise into each child it overlaps. An object
// wholly outside a root that can split overlaps no quadrant and lands in no list.
void FlxQuadTree::addObject() {
  if (!_canSubdivide || (_leftEdge >= _objectLeftEdge && _rightEdge <= _objectRightEdge &&
                         _topEdge >= _objectTopEdge && _bottomEdge <= _objectBottomEdge)) {
    addToList();
    return;
  }

  // In a node from 0 to 640 the midpoint is 320: an object from 300 to 316 fits the west half, one
  // from 310 to 326 fits neither. The tests are strict, so an object that ends exactly at 320
  // falls through to the overlap checks, which still place it in the west only.
  if (_objectLeftEdge > _leftEdge && _objectRightEdge < _midpointX) {
    if (_objectTopEdge > _topEdge && _objectBottomEdge < _midpointY) return addToChild(NORTH_WEST);
    if (_objectTopEdge > _midpointY && _objectBottomEdge < _bottomEdge) return addToChild(SOUTH_WEST);
  }
  if (_objectLeftEdge > _midpointX && _objectRightEdge < _rightEdge) {
    if (_objectTopEdge > _topEdge && _objectBottomEdge < _midpointY) return addToChild(NORTH_EAST);
    if (_objectTopEdge > _midpointY && _objectBottomEdge < _bottomEdge) return addToChild(SOUTH_EAST);
  }

  // Straddles quadrant borders: into every quadrant it overlaps.
  auto overlapsQuadrant = [this](double left, double top) {
    return _objectRightEdge > left && _objectLeftEdge < left + _halfWidth && _objectBottomEdge > top &&
           _objectTopEdge < top + _halfHeight;
  };
  if (overlapsQuadrant(_leftEdge, _topEdge)) addToChild(NORTH_WEST);
  if (overlapsQuadrant(_midpointX, _topEdge)) addToChild(NORTH_EAST);
  if (overlapsQuadrant(_midpointX, _midpointY)) addToChild(SOUTH_EAST);
  if (overlapsQuadrant(_leftEdge, _midpointY)) addToChild(SOUTH_WEST);
}

void FlxQuadTree::addToList() {
  append(_list == A_LIST ? _tailA : _tailB, _object);
  // A node that cannot split has no children, so there is nothing to pass on.
  if (!_canSubdivide) return;
  for (int32_t quadrant : {NORTH_WEST, NORTH_EAST, SOUTH_EAST, SOUTH_WEST})
    if (Ref<FlxQuadTree>& child = childAt(quadrant)) child->addToList();
}

// -- Testing -------------------------------------------------------------------------

bool FlxQuadTree::execute() {
  bool overlapProcessed = false;
  if (_headA->object) {
    for (FlxLinkedList* iterator = _headA.get(); iterator; iterator = iterator->next.get()) {
      _object = iterator->object;
      // With one list, an object meets just those after it, so a pair is not met again in reverse.
      // With two lists, each object of A goes through B from its head.
      _iterator = _useBothLists ? _headB : iterator->next;
      if (canCollide(_object.get()) && _iterator && _iterator->object && overlapNode()) overlapProcessed = true;
    }
  }
  for (int32_t quadrant : {NORTH_WEST, NORTH_EAST, SOUTH_EAST, SOUTH_WEST})
    if (Ref<FlxQuadTree>& child = childAt(quadrant))
      if (child->execute()) overlapProcessed = true;
  return overlapProcessed;
}

bool FlxQuadTree::overlapNode() {
  // Held: a callback may drop either object from its group.
  Ref<FlxObject> object = _object;
  double lastX = object->last ? object->last->x : object->x;
  double lastY = object->last ? object->last->y : object->y;
  // The hull spans the last and the current position. With a last x of 10, an x of 30 and a width
  // of 16, it starts at 10 and is 16 + 20 = 36 wide.
  _objectHullX = std::min(object->x, lastX);
  _objectHullY = std::min(object->y, lastY);
  _objectHullWidth = object->get_width() + std::fabs(object->x - lastX);
  _objectHullHeight = object->get_height() + std::fabs(object->y - lastY);

  bool overlapProcessed = false;
  while (_iterator) {
    Ref<FlxObject> checkObject = _iterator->object;
    // An object found in both lists, or twice in one, would otherwise be tested against itself.
    if (!checkObject || checkObject == object || !canCollide(checkObject.get())) {
      _iterator = _iterator->next;
      continue;
    }
    double checkLastX = checkObject->last ? checkObject->last->x : checkObject->x;
    double checkLastY = checkObject->last ? checkObject->last->y : checkObject->y;
    _checkObjectHullX = std::min(checkObject->x, checkLastX);
    _checkObjectHullY = std::min(checkObject->y, checkLastY);
    _checkObjectHullWidth = checkObject->get_width() + std::fabs(checkObject->x - checkLastX);
    _checkObjectHullHeight = checkObject->get_height() + std::fabs(checkObject->y - checkLastY);

    // Strict comparisons: hulls that only touch at an edge do not overlap.
    if (_objectHullX + _objectHullWidth > _checkObjectHullX &&
        _objectHullX < _checkObjectHullX + _checkObjectHullWidth &&
        _objectHullY + _objectHullHeight > _checkObjectHullY &&
        _objectHullY < _checkObjectHullY + _checkObjectHullHeight) {
      // A missing processing callback counts as agreement. Its answer decides both the
      // notification and the return value.
      if (!_processingCallback || _processingCallback(object, checkObject).truthy()) {
        overlapProcessed = true;
        if (_notifyCallback) _notifyCallback(object, checkObject);
      }
    }
    // Checked again because a callback may have run since, and `destroy` sets this static to null.
    if (_iterator) _iterator = _iterator->next;
  }
  return overlapProcessed;
}

// -- Release -------------------------------------------------------------------------

void FlxQuadTree::destroy() {
  // Parking a node twice would link the cache to itself.
  if (!exists) return;
  // Holds the node while its links are dropped, then becomes the cache's reference to it.
  Ref<FlxQuadTree> self(this);
  // Destroying a head parks the chain up to its tail, so the tail calls find a parked node and do
  // nothing.
  for (Ref<FlxLinkedList>* list : {&_headA, &_headB, &_tailA, &_tailB})
    if (*list) (*list)->destroy();
  for (Ref<FlxQuadTree>* child : {&_northWestTree, &_northEastTree, &_southWestTree, &_southEastTree})
    if (*child) (*child)->destroy();
  _headA = _headB = _tailA = _tailB = nullptr;
  _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
  // These statics outlive the tree; clearing them keeps an ended test from holding on to its last
  // object and callbacks.
  _object = nullptr;
  _iterator = nullptr;
  _processingCallback = nullptr;
  _notifyCallback = nullptr;
  exists = false;
  next = std::move(_cachedTreesHead);
  _cachedTreesHead = std::move(self);
  _NUM_CACHED_QUAD_TREES++;
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxQuadTree, "flixel.system.FlxQuadTree") {
  using Q = flixel::system::FlxQuadTree;
  c.constructor<double, double, double, double>({0.0, 0.0, 0.0, 0.0});
  c.constant("A_LIST", Q::A_LIST);
  c.constant("B_LIST", Q::B_LIST);
  c.staticField("divisions", &Q::divisions);
  c.staticField("_min", &Q::_min);
  c.staticField("_NUM_CACHED_QUAD_TREES", &Q::_NUM_CACHED_QUAD_TREES);
  // The default goes to the last parameter, `parent`; the three given for `load` likewise cover
  // all but its first.
  c.staticMethod("recycle", &Q::recycle, {nullptr});
  c.staticMethod("clearCache", &Q::clearCache);
  c.field("exists", &Q::exists);
  c.field("_canSubdivide", &Q::_canSubdivide);
  c.field("_northWestTree", &Q::_northWestTree);
  c.field("_northEastTree", &Q::_northEastTree);
  c.field("_southEastTree", &Q::_southEastTree);
  c.field("_southWestTree", &Q::_southWestTree);
  c.field("next", &Q::next);
  c.method("reset", &Q::reset, {nullptr});
  c.method("load", &Q::load, {nullptr, nullptr, nullptr});
  c.method("add", &Q::add);
  c.method("execute", &Q::execute);
  c.method("destroy", &Q::destroy);
}
