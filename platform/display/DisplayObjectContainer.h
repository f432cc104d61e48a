#pragma once
// A display object with an ordered list of children, drawn first to last
// (the last on top). The container holds its children; each child points
// back at it with a plain link.
//
// Adding a child that has another parent moves it. The child receives
// "added" (bubbling) once it is in the list and, when the container is on a
// stage, it and its descendants receive "addedToStage". Removing sends
// "removed" (bubbling) and, on a stage, "removedFromStage" to the child and
// its descendants before it leaves.
//
// Misuse throws: a null child or an object added under itself or one of its
// descendants (ArgumentError), a position outside the list (RangeError).
// Asking about an object that is not a child is not an error: removeChild
// does nothing and gives null, getChildIndex gives -1, getChildAt outside
// the list gives null.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class DisplayObjectContainer : public DisplayObject {
  RT_DECLARE_CLASS(DisplayObjectContainer, DisplayObject)
 public:
  DisplayObjectContainer() = default;
  ~DisplayObjectContainer() override;

  int32_t get_numChildren() const { return static_cast<int32_t>(_children.size()); }
  platform::rt::Ref<DisplayObject> addChild(const platform::rt::Ref<DisplayObject>& child);
  platform::rt::Ref<DisplayObject> addChildAt(const platform::rt::Ref<DisplayObject>& child, int32_t index);
  platform::rt::Ref<DisplayObject> removeChild(const platform::rt::Ref<DisplayObject>& child);
  platform::rt::Ref<DisplayObject> removeChildAt(int32_t index);
  // Removes the children at positions begin..end (both included; end is
  // held to the last child).
  void removeChildren(int32_t beginIndex = 0, int32_t endIndex = 0x7FFFFFFF);
  platform::rt::Ref<DisplayObject> getChildAt(int32_t index) const;
  platform::rt::Ref<DisplayObject> getChildByName(const std::string& name) const;
  int32_t getChildIndex(const platform::rt::Ref<DisplayObject>& child) const;
  void setChildIndex(const platform::rt::Ref<DisplayObject>& child, int32_t index);
  void swapChildren(const platform::rt::Ref<DisplayObject>& child1, const platform::rt::Ref<DisplayObject>& child2);
  void swapChildrenAt(int32_t index1, int32_t index2);
  // True for this container itself and for any of its descendants.
  bool contains(const platform::rt::Ref<DisplayObject>& child) const;

  // Whether the object and its children may take mouse events; kept for
  // callers (the stage sends pointer events to itself only).
  bool get_mouseEnabled() const { return _mouseEnabled; }
  bool set_mouseEnabled(bool value) { return _mouseEnabled = value; }
  bool get_mouseChildren() const { return _mouseChildren; }
  bool set_mouseChildren(bool value) { return _mouseChildren = value; }

  // The children in drawing order (for the renderer).
  const std::vector<platform::rt::Ref<DisplayObject>>& children() const { return _children; }

  void renderContent(BitmapData& target, const DrawState& state) const override;
  void accumulateBounds(const geom::Matrix& toTarget, bool strokes, BoundsBox& box) const override;

 private:
  friend class DisplayObject;

  int32_t indexOf(const DisplayObject* child) const;
  void checkChild(const DisplayObject* child, const char* what) const;
  void enterStage(DisplayObject& child);
  void leaveStage(DisplayObject& child);

  std::vector<platform::rt::Ref<DisplayObject>> _children;
  bool _mouseEnabled = true;
  bool _mouseChildren = true;
};

}  // namespace platform::display
