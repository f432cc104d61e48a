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
std::vector<Ref<FlxQuadTree>> FlxQuadTree::_cachedTrees;

namespace {

struct Hull {
  double x, y, width, height;
};

// The rectangle an object swept since the previous frame.
Hull hullOf(FlxObject* o) {
  double lx = o->last ? o->last->x : o->x;
  double ly = o->last ? o->last->y : o->y;
  return {std::min(o->x, lx), std::min(o->y, ly), o->get_width() + std::fabs(o->x - lx),
          o->get_height() + std::fabs(o->y - ly)};
}

bool canCollide(FlxObject* o) { return o && o->get_exists() && o->allowCollisions > 0; }

}  // namespace

Ref<FlxQuadTree> FlxQuadTree::recycle(double x, double y, double width, double height, FlxQuadTree* parent) {
  Ref<FlxQuadTree> node;
  if (!_cachedTrees.empty()) {
    node = std::move(_cachedTrees.back());
    _cachedTrees.pop_back();
  } else {
    node = platform::rt::make<FlxQuadTree>(x, y, width, height);
  }
  node->reset(x, y, width, height, parent);
  return node;
}

void FlxQuadTree::reset(double xa, double ya, double widthA, double heightA, FlxQuadTree* parent) {
  exists = true;
  set(xa, ya, widthA, heightA);
  _listA.clear();
  _listB.clear();
  if (parent) {
    _listA = parent->_listA;
    _listB = parent->_listB;
  }
}

void FlxQuadTree::load(flixel::FlxBasic* objectOrGroup1, flixel::FlxBasic* objectOrGroup2,
                       platform::rt::Callable notifyCallback, platform::rt::Callable processCallback) {
  add(objectOrGroup1, A_LIST);
  _useBothLists = objectOrGroup2 != nullptr;
  if (objectOrGroup2) add(objectOrGroup2, B_LIST);
  _notifyCallback = std::move(notifyCallback);
  _processingCallback = std::move(processCallback);
}

void FlxQuadTree::add(flixel::FlxBasic* objectOrGroup, int32_t list) {
  if (!objectOrGroup) return;
  if (auto* group = flixel::group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
    for (int32_t i = 0; i < group->get_length(); ++i) {
      flixel::FlxBasic* member = group->memberAt(i);
      if (!member || !member->get_exists()) continue;
      if (flixel::group::FlxTypedGroupBase::resolveGroup(member))
        add(member, list);
      else if (auto* object = dynamic_cast<FlxObject*>(member); canCollide(object))
        (list == A_LIST ? _listA : _listB).emplace_back(object);
    }
    return;
  }
  if (auto* object = dynamic_cast<FlxObject*>(objectOrGroup); canCollide(object))
    (list == A_LIST ? _listA : _listB).emplace_back(object);
}

bool FlxQuadTree::execute() {
  bool overlapProcessed = false;
  for (size_t i = 0; i < _listA.size(); ++i) {
    Ref<FlxObject> object = _listA[i];
    if (!canCollide(object.get())) continue;
    if (_useBothLists) {
      for (size_t j = 0; j < _listB.size(); ++j) overlapProcessed |= overlapPair(object, _listB[j]);
    } else {
      for (size_t j = i + 1; j < _listA.size(); ++j) overlapProcessed |= overlapPair(object, _listA[j]);
    }
  }
  return overlapProcessed;
}

bool FlxQuadTree::overlapPair(const Ref<FlxObject>& object, const Ref<FlxObject>& other) {
  if (other == object || !canCollide(other.get())) return false;
  Hull a = hullOf(object.get()), b = hullOf(other.get());
  if (!(a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y && a.y < b.y + b.height)) return false;
  if (_processingCallback && !_processingCallback(object, other).truthy()) return false;
  if (_notifyCallback) _notifyCallback(object, other);
  return true;
}

void FlxQuadTree::destroy() {
  if (!exists) return;
  _listA.clear();
  _listB.clear();
  _notifyCallback = nullptr;
  _processingCallback = nullptr;
  exists = false;
  _cachedTrees.push_back(Ref<FlxQuadTree>(this));
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxQuadTree, "flixel.system.FlxQuadTree") {
  c.constructor<double, double, double, double>({0.0, 0.0, 0.0, 0.0});
  c.constant("A_LIST", A_LIST);
  c.constant("B_LIST", B_LIST);
  c.staticField("divisions", &FlxQuadTree::divisions);
  c.staticMethod("recycle", &FlxQuadTree::recycle, {nullptr});
  c.field("exists", &FlxQuadTree::exists);
  c.method("load", &FlxQuadTree::load, {nullptr, nullptr, nullptr});
  c.method("add", &FlxQuadTree::add);
  c.method("execute", &FlxQuadTree::execute);
  c.method("destroy", &FlxQuadTree::destroy);
}
