/*
 * Answers size and position queries for one node of the packing tree and turns its packed picture
 * into frames. Both frame requests go through one lookup, which caches the atlas bitmap, asks the
 * atlas for its frame collection and searches that by the node's key. A missing atlas, bitmap or
 * frame ends the lookup with null, which the callers pass on.
 */
#include "engine/graphics/atlas/FlxNode.h"

#include "engine/core/FlxG.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "platform/display/BitmapData.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::graphics::atlas {

using platform::rt::Ref;
using platform::rt::toInt32;

FlxNode::FlxNode(RectRef rectValue, FlxAtlas* owner, bool filledValue, std::string keyValue, bool rotatedValue)
    : rect(std::move(rectValue)), key(std::move(keyValue)), filled(filledValue), atlas(owner), rotated(rotatedValue) {}

// An exact fit counts. Sizes are compared as given, so the atlas border must already be in them,
// and neither `filled` nor the children are looked at.
bool FlxNode::canPlace(int32_t w, int32_t h) const { return rect && w <= rect->width && h <= rect->height; }

int32_t FlxNode::get_x() const { return rect ? toInt32(rect->x) : 0; }
int32_t FlxNode::get_y() const { return rect ? toInt32(rect->y) : 0; }
int32_t FlxNode::get_width() const { return rect ? toInt32(rect->width) : 0; }
int32_t FlxNode::get_height() const { return rect ? toInt32(rect->height) : 0; }

// The value is returned even when there is no rectangle to store it in; the getter then still
// reads 0.
int32_t FlxNode::set_width(int32_t value) {
  if (rect) rect->width = value;
  return value;
}

int32_t FlxNode::set_height(int32_t value) {
  if (rect) rect->height = value;
  return value;
}

Ref<frames::FlxFrame> FlxNode::atlasFrame() {
  FlxAtlas* owner = atlas.get();
  if (!owner || !owner->bitmapData || !FlxG::bitmap) return nullptr;
  // Caching comes before the request for the collection, because the frames hang on the cached
  // graphic of this bitmap.
  FlxG::bitmap->add(owner->bitmapData, false, owner->name);
  auto collection = owner->getAtlasFrames();
  return collection ? collection->getByName(key) : nullptr;
}

Ref<frames::FlxImageFrame> FlxNode::getImageFrame() {
  auto frame = atlasFrame();
  return frame ? frames::FlxImageFrame::fromFrame(frame) : nullptr;
}

Ref<frames::FlxTileFrames> FlxNode::getTileFrames(const PointRef& tileSize, const PointRef& tileSpacing,
                                                  const PointRef& tileBorder) {
  auto frame = atlasFrame();
  if (!frame) return nullptr;
  auto tiles = frames::FlxTileFrames::fromFrame(frame, tileSize, tileSpacing);
  // addBorder returns the general collection type, hence the cast back to tile frames.
  if (tiles && tileBorder) return tiles->addBorder(tileBorder).cast<frames::FlxTileFrames>();
  return tiles;
}

// Children are released, not destroyed in turn, so one still held elsewhere keeps its key and
// rectangle. Afterwards the getters read 0, canPlace refuses and frame requests give null, but
// `filled` keeps its value.
void FlxNode::destroy() {
  key.clear();
  left = nullptr;
  right = nullptr;
  // The rectangle goes with the node, not back to its pool.
  rect = nullptr;
  atlas = nullptr;
}

}  // namespace flixel::graphics::atlas

RT_REFLECT(flixel::graphics::atlas::FlxNode, "flixel.graphics.atlas.FlxNode") {
  using platform::rt::Value;
  c.constructor<FlxNode::RectRef, FlxAtlas*, bool, std::string, bool>({false, std::string(), false});
  c.field("left", &FlxNode::left);
  c.field("right", &FlxNode::right);
  c.field("rect", &FlxNode::rect);
  c.field("key", &FlxNode::key);
  c.field("filled", &FlxNode::filled);
  // Registered with a getter alone, as are x and y; width and height can also be set.
  c.property("atlas", &FlxNode::get_atlas);
  c.field("rotated", &FlxNode::rotated);
  c.property("x", &FlxNode::get_x);
  c.property("y", &FlxNode::get_y);
  c.property("width", &FlxNode::get_width, &FlxNode::set_width);
  c.property("height", &FlxNode::get_height, &FlxNode::set_height);
  c.property("isEmpty", &FlxNode::get_isEmpty);
  c.method("canPlace", &FlxNode::canPlace);
  c.method("getImageFrame", &FlxNode::getImageFrame);
  c.method("getTileFrames", &FlxNode::getTileFrames, {Value(), Value()});
  c.method("destroy", &FlxNode::destroy);
}
