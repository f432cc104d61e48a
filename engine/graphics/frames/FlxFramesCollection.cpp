/*
 * Keeps the ordered frame list of a graphic and finds frames by position, name or object identity.
 * The atlas and sprite sheet methods clamp a region to the bitmap, fill in the sizes and end in
 * pushFrame, which files the frame; an empty frame goes straight into the list. framesHash answers
 * look-ups by name, while _positions caches where frame objects sit and is checked against the
 * public list before it is believed. Extra graphics are held by raising their use count, which
 * destroy or the destructor lowers again.
 */
#include "engine/graphics/frames/FlxFramesCollection.h"

#include <algorithm>

#include "engine/graphics/FlxGraphic.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace flixel::graphics::frames {

using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::util::FlxDestroyUtil;
using flixel::util::LabelValuePair;
using platform::rt::make;

// The collection takes over a given border point: destroy puts it back in the pool, so the caller
// must not. Without one it takes a point from the pool, so border is set until destroy.
FlxFramesCollection::FlxFramesCollection(FlxGraphic* parentGraphic, FlxFrameCollectionType collectionType,
                                         PointRef borderPoint)
    : parent(parentGraphic), type(std::move(collectionType)) {
  border = borderPoint ? borderPoint : FlxPoint::get();
  if (parentGraphic) parentGraphic->addFrameCollection(this);
}

// Covers a collection dropped without destroy, whose held graphics would otherwise keep a raised
// use count. After destroy the list is empty and this does nothing.
FlxFramesCollection::~FlxFramesCollection() { releaseHeldGraphics(); }

// Null and the parent itself are ignored. Holding the same graphic twice counts two uses, and
// release takes both back, because the list gets one entry per raise.
void FlxFramesCollection::holdGraphic(const platform::rt::Ref<FlxGraphic>& graphic) {
  if (!graphic || graphic.get() == parent.get()) return;
  graphic->set_useCount(graphic->get_useCount() + 1);
  _heldGraphics.push_back(graphic);
}

void FlxFramesCollection::releaseHeldGraphics() {
  // Moved out first: a graphic leaving the cache may destroy more.
  auto held = std::move(_heldGraphics);
  // Leaves the member in a known empty state before the counts drop, so a nested call finds
  // nothing to release a second time.
  _heldGraphics.clear();
  for (auto& graphic : held) graphic->set_useCount(graphic->get_useCount() - 1);
}

// An index outside the list, negative ones included, gives null rather than an error.
FlxFramesCollection::FrameRef FlxFramesCollection::getByIndex(int32_t index) const {
  if (index < 0 || index >= get_numFrames()) return nullptr;
  return frames[static_cast<size_t>(index)];
}

FlxFramesCollection::FrameRef FlxFramesCollection::getByName(const std::string& frameName) const {
  auto it = framesHash.find(frameName);
  return it == framesHash.end() ? nullptr : it->second;
}

// Goes through the name table and then the position table, so a named look-up normally avoids
// walking the list.
int32_t FlxFramesCollection::getIndexByName(const std::optional<std::string>& frameName) const {
  // The table holds the first frame of each name.
  if (frameName) {
    auto it = framesHash.find(*frameName);
    // A name missing from the table ends the search here; the list is not scanned for it, so a
    // frame put into the list by hand under a new name is not found.
    if (it == framesHash.end()) return -1;
    const int32_t at = getFrameIndex(it->second);
    if (at >= 0) return at;
  }
  // Reached without a name, or when the table's frame is no longer in the list. An empty optional
  // equals another empty one, which is how the first unnamed frame matches.
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i] && frames[i]->name == frameName) return static_cast<int32_t>(i);
  return -1;
}

// _positionsOf counts how many leading entries are already recorded. With 10 recorded and 4 more
// appended, only positions 10 to 13 are visited. emplace leaves an existing key alone, so a frame
// listed twice keeps its first position. A replacement that leaves the length unchanged goes
// unnoticed here; getFrameIndex catches it.
void FlxFramesCollection::followFrames() const {
  if (_positionsOf > frames.size()) {
    _positions.clear();
    _positionsOf = 0;
  }
  for (; _positionsOf < frames.size(); ++_positionsOf)
    _positions.emplace(frames[_positionsOf].get(), static_cast<int32_t>(_positionsOf));
}

// Linear search by object identity, the fallback when the position table gives no valid answer.
int32_t FlxFramesCollection::scanFor(const FlxFrame* frame) const {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].get() == frame) return static_cast<int32_t>(i);
  return -1;
}

int32_t FlxFramesCollection::getFrameIndex(const FrameRef& frameObj) const {
  if (!frameObj) return -1;
  followFrames();
  auto it = _positions.find(frameObj.get());
  // The stored position counts only if it is still inside the list and that slot still holds this
  // frame. Say A, B, C were recorded and A and C then swapped: the table says 0 for A, slot 0
  // holds C, so the scan finds A at 2 and the table is rebuilt.
  if (it != _positions.end() && static_cast<size_t>(it->second) < frames.size() &&
      frames[static_cast<size_t>(it->second)] == frameObj)
    return it->second;
  // Not in the table, or the list changed under it: the list decides, and
  // a frame found where the table did not say fills the table again.
  const int32_t at = scanFor(frameObj.get());
  if (at >= 0) {
    _positions.clear();
    _positionsOf = 0;
    followFrames();
  }
  return at;
}

// Returns the frame that ends up in the collection, which may not be the one passed in, so callers
// should go on with the result. Unnamed frames are not checked for duplicates and are always
// appended. Region, source size and offset must be set beforehand, since the placement matrices
// are cached here.
FlxFramesCollection::FrameRef FlxFramesCollection::pushFrame(const FrameRef& frameObj) {
  if (!frameObj) return nullptr;
  if (frameObj->name) {
    auto it = framesHash.find(*frameObj->name);
    if (it != framesHash.end()) return it->second;
  }
  frames.push_back(frameObj);
  frameObj->cacheFrameMatrix();
  if (frameObj->name) framesHash.emplace(*frameObj->name, frameObj);
  return frameObj;
}

FlxFramesCollection::FrameRef FlxFramesCollection::addAtlasFrame(const RectRef& region, const PointRef& size,
                                                                 const PointRef& offsetPoint,
                                                                 std::optional<std::string> frameName,
                                                                 int32_t angle, bool flipX, bool flipY) {
  // Looking the name up first avoids building a frame that pushFrame would turn down.
  if (frameName) {
    auto it = framesHash.find(*frameName);
    if (it != framesHash.end()) return it->second;
  }
  auto f = make<FlxFrame>(parent.get(), angle, flipX, flipY);
  f->name = std::move(frameName);
  // Size and offset are copied by value into the frame's own points, which is why the passed ones
  // can go back to the pool below and must not be used by the caller afterwards.
  f->sourceSize->set(size->x, size->y);
  f->offset->set(offsetPoint->x, offsetPoint->y);
  f->set_frame(checkFrame(region, f->name));
  size->put();
  offsetPoint->put();
  return pushFrame(f);
}

FlxFramesCollection::FrameRef FlxFramesCollection::addSpriteSheetFrame(const RectRef& region) {
  auto f = make<FlxFrame>(parent.get());
  f->set_frame(checkFrame(region));
  // Read after checkFrame has clamped the region in place, so the source size is the part that
  // lies inside the bitmap, not the size first asked for.
  f->sourceSize->set(region->width, region->height);
  f->offset->set(0, 0);
  return pushFrame(f);
}

// Only the width and height of the given rectangle are read. The frame bypasses pushFrame, so it
// never enters the name table.
FlxFramesCollection::FrameRef FlxFramesCollection::addEmptyFrame(const RectRef& size) {
  auto f = make<FlxFrame>(parent.get());
  f->type = FlxFrameType::EMPTY;
  f->set_frame(FlxRect::get());
  f->sourceSize->set(size->width, size->height);
  frames.push_back(f);
  return f;
}

// Clamps the edges rather than the size. In a 100 by 50 bitmap, x 90, y -5, width 20, height 20
// has edges 90, -5, 110, 15, which become 90, 0, 100, 15: a region at (90, 0) of 10 by 15. A
// region wholly outside shrinks to zero size, and so does any region once the parent has gone.
FlxFramesCollection::RectRef FlxFramesCollection::checkFrame(const RectRef& region,
                                                             const std::optional<std::string>&) const {
  FlxGraphic* graphic = parent.get();
  double w = graphic ? graphic->width : 0, h = graphic ? graphic->height : 0;
  auto clamp = [](double v, double hi) { return std::min(std::max(v, 0.0), hi); };
  double left = clamp(region->x, w), top = clamp(region->y, h);
  double right = clamp(region->x + region->width, w), bottom = clamp(region->y + region->height, h);
  region->set(left, top, right - left, bottom - top);
  return region;
}

// The base class has no border handling of its own; calling this on a type that does not override
// it throws.
platform::rt::Ref<FlxFramesCollection> FlxFramesCollection::addBorder(const PointRef&) {
  throw platform::rt::Error("To be overriden in subclasses");
}

void FlxFramesCollection::destroy() {
  releaseHeldGraphics();
  // A collection that merely lists another's frames drops its references and leaves the frames
  // intact for their owner.
  if (_ownsFrames) FlxDestroyUtil::destroyArray(frames);
  else frames.clear();
  border = FlxDestroyUtil::put(border);
  framesHash.clear();
  _positions.clear();
  _positionsOf = 0;
  parent.reset();
}

std::string FlxFramesCollection::toString() const {
  return flixel::util::FlxStringUtil::getDebugString(
      {LabelValuePair::weak("frames", platform::rt::toValue(frames)), LabelValuePair::weak("type", type.toString())});
}

}  // namespace flixel::graphics::frames

RT_REFLECT(flixel::graphics::frames::FlxFramesCollection, "flixel.graphics.frames.FlxFramesCollection") {
  c.field("frames", &FlxFramesCollection::frames);
  c.property("numFrames", &FlxFramesCollection::get_numFrames);
  c.property("parent", &FlxFramesCollection::get_parent);
  c.field("border", &FlxFramesCollection::border);
  c.method("getByIndex", &FlxFramesCollection::getByIndex);
  c.method("holdGraphic", &FlxFramesCollection::holdGraphic);
  c.method("getByName", &FlxFramesCollection::getByName);
  c.method("getIndexByName", &FlxFramesCollection::getIndexByName);
  c.method("getFrameIndex", &FlxFramesCollection::getFrameIndex);
  c.method("pushFrame", &FlxFramesCollection::pushFrame);
  // The defaults fill the last four parameters: no name, angle 0 and no mirroring.
  c.method("addAtlasFrame", &FlxFramesCollection::addAtlasFrame,
           {platform::rt::Value(), 0, false, false});
  c.method("addSpriteSheetFrame", &FlxFramesCollection::addSpriteSheetFrame);
  c.method("addEmptyFrame", &FlxFramesCollection::addEmptyFrame);
  c.method("checkFrame", &FlxFramesCollection::checkFrame, {platform::rt::Value()});
  c.method("addBorder", &FlxFramesCollection::addBorder);
  c.method("destroy", &FlxFramesCollection::destroy);
  c.method("toString", &FlxFramesCollection::toString);
}
