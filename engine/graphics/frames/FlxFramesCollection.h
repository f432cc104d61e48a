#pragma once
// The frames cut from one cached graphic, in the order they were added (the
// position is the index animations use), with a table from names to frames.
// A collection registers itself with its graphic when it is made; the
// graphic owns it from then on and destroys it with itself. The collection
// refers to its graphic weakly.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFrameCollectionType.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::graphics {
class FlxGraphic;
}

namespace flixel::graphics::frames {

class FlxFramesCollection : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxFramesCollection, flixel::util::IFlxDestroyable)
 public:
  using FrameRef = platform::rt::Ref<FlxFrame>;
  using RectRef = platform::rt::Ref<flixel::math::FlxRect>;
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;

  FlxFramesCollection(FlxGraphic* parent, FlxFrameCollectionType type, PointRef border = nullptr);
  ~FlxFramesCollection() override;

  int32_t get_numFrames() const { return static_cast<int32_t>(frames.size()); }

  FrameRef getByIndex(int32_t index) const;
  FrameRef getByName(const std::string& name) const;
  // Position of the first frame of exactly this name; no name matches the
  // first unnamed frame. -1 when there is none.
  int32_t getIndexByName(const std::optional<std::string>& name) const;
  // Position of this very frame object, -1 when absent. A hash look-up:
  // an animation of n frames from an atlas of m would otherwise cost n × m.
  int32_t getFrameIndex(const FrameRef& frame) const;

  // The first frame of a name wins: pushing another returns the first.
  FrameRef pushFrame(const FrameRef& frameObj);
  // The region rect becomes the frame's own (clamped in place); the two
  // points go back to their pool.
  FrameRef addAtlasFrame(const RectRef& frame, const PointRef& sourceSize, const PointRef& offset,
                         std::optional<std::string> name = std::nullopt, int32_t angle = FlxFrameAngle::ANGLE_0,
                         bool flipX = false, bool flipY = false);
  FrameRef addSpriteSheetFrame(const RectRef& region);
  // A frame with nothing to draw; not named and its matrices not cached.
  FrameRef addEmptyFrame(const RectRef& size);
  // Clamps the rect in place to the parent's bitmap.
  RectRef checkFrame(const RectRef& frame, const std::optional<std::string>& name = std::nullopt) const;

  virtual platform::rt::Ref<FlxFramesCollection> addBorder(const PointRef& border);
  // Keeps one use of a graphic that frames of this collection are cut from
  // besides its parent (baked frames have a graphic each), so the cache's
  // clean-ups leave it while the collection lives; destroy lets it go.
  void holdGraphic(const platform::rt::Ref<FlxGraphic>& graphic);
  void destroy() override;
  std::string toString() const;

  FlxGraphic* get_parent() const { return parent.get(); }

  std::vector<FrameRef> frames;
  std::unordered_map<std::string, FrameRef> framesHash;
  platform::rt::WeakRef<FlxGraphic> parent;
  FlxFrameCollectionType type;
  PointRef border;

 protected:
  // False for a collection that only lists frames another one owns.
  bool _ownsFrames = true;

 private:
  void releaseHeldGraphics();
  // The positions table brought up to the list: frames appended since it
  // was filled are added, a shorter list fills it again.
  void followFrames() const;
  int32_t scanFor(const FlxFrame* frame) const;

  std::vector<platform::rt::Ref<FlxGraphic>> _heldGraphics;
  // Each frame object's first position, filled on the first look-up. The
  // list is public and may change in place, so an answer is checked against
  // it and a wrong one refills the table.
  mutable std::unordered_map<const FlxFrame*, int32_t> _positions;
  mutable size_t _positionsOf = 0;
};

}  // namespace flixel::graphics::frames
