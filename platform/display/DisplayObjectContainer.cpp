/*
 * Keeps the display tree consistent while listeners may change it in the middle of an operation.
 * Two links are maintained together: a container's strong list of children and each child's plain
 * `_parent` pointer, with `_stage` following the tree. Public insertions end up in addChildAt and
 * removals in removeChild, which send the events; reordering only permutes the list and sends
 * nothing. After a dispatch the code tests `_parent` or `_stage` again, since a listener may
 * already have moved the child.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/display/ArgumentError.h"
#include "platform/display/Event.h"
#include "platform/display/RangeError.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::display {

using platform::rt::Ref;

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children that outlive this container must not point at it, nor at a
  // stage they can no longer reach through it.
  for (auto& child : _children) {
    child->_parent = nullptr;
    if (child->_stage) child->setStageTree(nullptr, nullptr);
  }
}

int32_t DisplayObjectContainer::indexOf(const DisplayObject* child) const {
  for (size_t i = 0; i < _children.size(); ++i)
    if (_children[i].get() == child) return static_cast<int32_t>(i);
  return -1;
}

void DisplayObjectContainer::checkChild(const DisplayObject* child, const char* what) const {
  if (!child) throw ArgumentError(std::string(what) + ": the child must not be null");
  if (child->_parent != this) throw ArgumentError(std::string(what) + ": the object is not a child of this container");
}

Ref<DisplayObject> DisplayObjectContainer::addChild(const Ref<DisplayObject>& child) {
  int32_t end = get_numChildren();
  // Moving a child already here leaves the count unchanged, so its last valid position is one
  // lower: with 3 children the end is 2, not 3.
  if (child && child->_parent == this) end -= 1;
  return addChildAt(child, end);
}

Ref<DisplayObject> DisplayObjectContainer::addChildAt(const Ref<DisplayObject>& childRef, int32_t index) {
  // Holds the child through the listeners below, also when `childRef` names a list slot that is
  // erased on the way.
  Ref<DisplayObject> child = childRef;
  if (!child) throw ArgumentError("addChildAt: the child must not be null");
  if (child.get() == this) throw ArgumentError("addChildAt: an object cannot be added as a child of itself");
  if (child->_isStageRoot) throw ArgumentError("addChildAt: the stage cannot be added as a child");
  if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get()); asContainer && asContainer->contains(this))
    throw ArgumentError("addChildAt: an object cannot be added as a child of one of its descendants");

  // A child already here is only reordered, without events, and setChildIndex accepts 0..count-1
  // rather than 0..count.
  if (child->_parent == this) {
    setChildIndex(child, index);
    return child;
  }
  if (index < 0 || index > get_numChildren())
    throw RangeError("addChildAt: index " + std::to_string(index) + " is outside 0.." +
                     std::to_string(get_numChildren()));

  if (child->_parent) child->_parent->removeChild(child);
  if (child->_parent) {
    // A removal listener put it somewhere else; take it from there quietly.
    auto* old = child->_parent;
    old->_children.erase(old->_children.begin() + old->indexOf(child.get()));
    child->_parent = nullptr;
  }
  // Listeners run by the removal may have shrunk this list since the range check: index 3,
  // accepted with 3 children, becomes 2 if one has gone.
  index = std::min(index, get_numChildren());
  _children.insert(_children.begin() + index, child);
  // Set before the dispatch, so that "added" bubbles through the new ancestors.
  child->_parent = this;
  child->dispatchEvent(platform::rt::make<Event>(Event::ADDED, true));
  // If an "added" listener moved the child away, its stage events are no longer this container's
  // to send.
  if (_stage && child->_parent == this) enterStage(*child);
  return child;
}

void DisplayObjectContainer::enterStage(DisplayObject& child) {
  Stage* stage = _stage;
  std::vector<Ref<DisplayObject>> changed;
  // The list is filled before the events go out and holds strong references, so a listener that
  // drops an object cannot upset the loop; the stage test skips objects an earlier listener took
  // off.
  child.setStageTree(stage, &changed);
  for (auto& object : changed)
    if (object->_stage == stage) object->dispatchEvent(platform::rt::make<Event>(Event::ADDED_TO_STAGE));
}

// Only sends the events; removeChild clears the stage links afterwards. The subtree is gathered
// first, so listeners that change it do not disturb the walk.
void DisplayObjectContainer::leaveStage(DisplayObject& child) {
  Stage* stage = _stage;
  // Pre-order, the child first, while everything is still on the stage.
  std::vector<Ref<DisplayObject>> subtree;
  // An explicit stack replaces recursion. Children are pushed in reverse so the first one pops
  // first: a child P holding A and B, with C inside A, gives P, A, C, B.
  std::vector<DisplayObject*> pending{&child};
  while (!pending.empty()) {
    DisplayObject* o = pending.back();
    pending.pop_back();
    subtree.emplace_back(o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o))
      for (auto it = c->_children.rbegin(); it != c->_children.rend(); ++it) pending.push_back(it->get());
  }
  for (auto& object : subtree)
    if (object->_stage == stage) object->dispatchEvent(platform::rt::make<Event>(Event::REMOVED_FROM_STAGE));
}

Ref<DisplayObject> DisplayObjectContainer::removeChild(const Ref<DisplayObject>& childRef) {
  Ref<DisplayObject> child = childRef;
  if (!child || child->_parent != this) return nullptr;
  // A nested call for the same child from one of the listeners below finds the flag set, sends no
  // second round of events and goes on to the erase.
  if (!child->_leaving) {
    // A listener that moves the child while it leaves takes it straight out.
    struct Leaving {
      DisplayObject& object;
      explicit Leaving(DisplayObject& o) : object(o) { object._leaving = true; }
      // Runs on a listener's exception too, so the child cannot stay marked and miss its events on
      // a later removal.
      ~Leaving() { object._leaving = false; }
    } leaving(*child);
    child->dispatchEvent(platform::rt::make<Event>(Event::REMOVED, true));
    if (child->_parent == this && _stage) leaveStage(*child);
    // Listeners may have moved or removed it already.
    if (child->_parent != this) return child;
  }
  if (child->_stage == _stage && _stage) child->setStageTree(nullptr, nullptr);
  int32_t at = indexOf(child.get());
  if (at >= 0) _children.erase(_children.begin() + at);
  child->_parent = nullptr;
  return child;
}

Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int32_t index) {
  if (index < 0 || index >= get_numChildren())
    throw RangeError("removeChildAt: index " + std::to_string(index) + " is outside the " +
                     std::to_string(get_numChildren()) + " children");
  return removeChild(_children[static_cast<size_t>(index)]);
}

void DisplayObjectContainer::removeChildren(int32_t beginIndex, int32_t endIndex) {
  int32_t n = get_numChildren();
  if (n == 0 && beginIndex == 0) return;
  // With 5 children, begin 1 and the default end, the end is held to 4 and four children go.
  endIndex = std::min(endIndex, n - 1);
  if (beginIndex < 0 || beginIndex >= n || endIndex < beginIndex)
    throw RangeError("removeChildren: the range " + std::to_string(beginIndex) + ".." + std::to_string(endIndex) +
                     " is outside the " + std::to_string(n) + " children");
  // Copied because each removal shifts the positions and listeners may remove some children early;
  // removeChild ignores those.
  std::vector<Ref<DisplayObject>> doomed(_children.begin() + beginIndex, _children.begin() + endIndex + 1);
  for (auto& child : doomed) removeChild(child);
}

Ref<DisplayObject> DisplayObjectContainer::getChildAt(int32_t index) const {
  if (index < 0 || index >= get_numChildren()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

Ref<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
  for (auto& child : _children)
    if (child->get_name() == name) return child;
  return nullptr;
}

int32_t DisplayObjectContainer::getChildIndex(const Ref<DisplayObject>& child) const { return indexOf(child.get()); }

void DisplayObjectContainer::setChildIndex(const Ref<DisplayObject>& child, int32_t index) {
  checkChild(child.get(), "setChildIndex");
  if (index < 0 || index >= get_numChildren())
    throw RangeError("setChildIndex: index " + std::to_string(index) + " is outside the " +
                     std::to_string(get_numChildren()) + " children");
  int32_t from = indexOf(child.get());
  Ref<DisplayObject> hold = child;
  _children.erase(_children.begin() + from);
  // Inserted after the erase, so `index` is the final position: moving A to 2 in A, B, C, D gives
  // B, C, A, D.
  _children.insert(_children.begin() + index, hold);
}

void DisplayObjectContainer::swapChildren(const Ref<DisplayObject>& child1, const Ref<DisplayObject>& child2) {
  checkChild(child1.get(), "swapChildren");
  checkChild(child2.get(), "swapChildren");
  std::swap(_children[static_cast<size_t>(indexOf(child1.get()))], _children[static_cast<size_t>(indexOf(child2.get()))]);
}

void DisplayObjectContainer::swapChildrenAt(int32_t index1, int32_t index2) {
  int32_t n = get_numChildren();
  if (index1 < 0 || index1 >= n || index2 < 0 || index2 >= n)
    throw RangeError("swapChildrenAt: indices " + std::to_string(index1) + " and " + std::to_string(index2) +
                     " must lie within the " + std::to_string(n) + " children");
  std::swap(_children[static_cast<size_t>(index1)], _children[static_cast<size_t>(index2)]);
}

bool DisplayObjectContainer::contains(const Ref<DisplayObject>& child) const {
  // Climbs from the object through the parent links, so the cost follows its depth rather than the
  // size of this subtree; null gives false.
  for (const DisplayObject* o = child.get(); o; o = o->_parent)
    if (o == this) return true;
  return false;
}

void DisplayObjectContainer::renderContent(BitmapData& target, const DrawState& state) const {
  // A copy: drawing must not trip over listeners that change the list.
  std::vector<Ref<DisplayObject>> children = _children;
  for (auto& child : children) child->renderTransformed(target, state);
}

void DisplayObjectContainer::accumulateBounds(const geom::Matrix& toTarget, bool strokes, BoundsBox& box) const {
  for (auto& child : _children) {
    geom::Matrix m = child->matrix();
    // The child's matrix applies first, then the way to the target: a child moved by 10 in a
    // container scaled by 2 has its origin at 20.
    m.concat(&toTarget);
    child->accumulateBounds(m, strokes, box);
  }
}

}  // namespace platform::display

RT_REFLECT(platform::display::DisplayObjectContainer, "openfl.display.DisplayObjectContainer") {
  c.constructor<>();
  c.property("numChildren", &DisplayObjectContainer::get_numChildren);
  c.property("mouseEnabled", &DisplayObjectContainer::get_mouseEnabled, &DisplayObjectContainer::set_mouseEnabled);
  c.property("mouseChildren", &DisplayObjectContainer::get_mouseChildren, &DisplayObjectContainer::set_mouseChildren);
  c.method("addChild", &DisplayObjectContainer::addChild);
  c.method("addChildAt", &DisplayObjectContainer::addChildAt);
  c.method("removeChild", &DisplayObjectContainer::removeChild);
  c.method("removeChildAt", &DisplayObjectContainer::removeChildAt);
  // Repeats the header's default arguments; both have to change together.
  c.method("removeChildren", &DisplayObjectContainer::removeChildren, {0, 0x7FFFFFFF});
  c.method("getChildAt", &DisplayObjectContainer::getChildAt);
  c.method("getChildByName", &DisplayObjectContainer::getChildByName);
  c.method("getChildIndex", &DisplayObjectContainer::getChildIndex);
  c.method("setChildIndex", &DisplayObjectContainer::setChildIndex);
  c.method("swapChildren", &DisplayObjectContainer::swapChildren);
  c.method("swapChildrenAt", &DisplayObjectContainer::swapChildrenAt);
  c.method("contains", &DisplayObjectContainer::contains);
}
