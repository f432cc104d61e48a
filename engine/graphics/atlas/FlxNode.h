#pragma once
// One rectangle of an atlas's packing tree: free space, a split into at
// most two children (`left` the first part, `right` the rest), or a packed
// picture known by its key. A picture of w x h pixels fills a node of
// (w + border) x (h + border), turned: (h + border) x (w + border), with the
// picture in the node's top-left corner. The node refers to its atlas
// weakly: the atlas owns the tree.

#include <cstdint>
#include <string>

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::graphics::frames {
class FlxFrame;
class FlxImageFrame;
class FlxTileFrames;
}  // namespace flixel::graphics::frames

namespace flixel::graphics::atlas {

class FlxAtlas;

class FlxNode : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxNode, flixel::util::IFlxDestroyable)
 public:
  using NodeRef = platform::rt::Ref<FlxNode>;
  using RectRef = platform::rt::Ref<flixel::math::FlxRect>;
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;

  FlxNode(RectRef rect, FlxAtlas* atlas, bool filled = false, std::string key = "", bool rotated = false);

  bool canPlace(int32_t width, int32_t height) const;
  // The picture's frame in the atlas as a single-frame collection; null
  // when the atlas has no frame of this key.
  platform::rt::Ref<frames::FlxImageFrame> getImageFrame();
  // The picture cut into tiles (less `border` on each side when given).
  platform::rt::Ref<frames::FlxTileFrames> getTileFrames(const PointRef& tileSize, const PointRef& tileSpacing = nullptr,
                                                        const PointRef& border = nullptr);
  void destroy() override;

  int32_t get_x() const;
  int32_t get_y() const;
  int32_t get_width() const;
  int32_t set_width(int32_t value);
  int32_t get_height() const;
  int32_t set_height(int32_t value);
  bool get_isEmpty() const { return !filled && !left && !right; }
  FlxAtlas* get_atlas() const { return atlas.get(); }

  NodeRef left;
  NodeRef right;
  RectRef rect;
  std::string key;
  bool filled = false;
  platform::rt::WeakRef<FlxAtlas> atlas;
  bool rotated = false;

 private:
  // The frame of `key` in the atlas's collection, with the atlas bitmap cached.
  platform::rt::Ref<frames::FlxFrame> atlasFrame();
};

}  // namespace flixel::graphics::atlas
