/*
 * Builds collections around one frame of a graphic and reuses a matching one already filed there.
 * The builders search the graphic's IMAGE collections first and make a new collection on a miss;
 * the base constructor registers it, so a later search can find it. Frames with pixels match by
 * region and border, empty ones by size alone. The bordered route pads the bitmap, caches it under
 * a key of its own, wraps the whole of it and then adds the border to that frame.
 */
#include "engine/graphics/frames/FlxImageFrame.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::graphics::frames {

using flixel::math::FlxMath;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// A missing rectangle equals nothing, not even another missing one.
bool sameRect(const FlxRect* a, const FlxRect* b) {
  return a && b && FlxMath::equal(a->x, b->x) && FlxMath::equal(a->y, b->y) && FlxMath::equal(a->width, b->width) &&
         FlxMath::equal(a->height, b->height);
}

}  // namespace

FlxImageFrame::FlxImageFrame(FlxGraphic* parentGraphic, PointRef borderPoint)
    : FlxFramesCollection(parentGraphic, FlxFrameCollectionType::IMAGE, std::move(borderPoint)) {}

// Without a region the whole graphic is used. When a new collection is made, the caller's region
// becomes the frame's own and may be changed, so it must not be reused or pooled; when an existing
// one is returned, the region stays with the caller.
FlxImageFrame::ImageRef FlxImageFrame::fromGraphic(const GraphicRef& graphic, const RectRef& region) {
  if (!graphic) return nullptr;
  RectRef wanted = region ? region : FlxRect::get(0, 0, graphic->width, graphic->height);
  if (ImageRef found = findFrame(graphic, wanted)) {
    // Only the rectangle taken from the pool here is put back; a region passed in belongs to the
    // caller.
    if (!region) wanted->put();
    return found;
  }
  auto collection = make<FlxImageFrame>(graphic.get());
  if (region) {
    // Zero means up to the bitmap's edge: with a graphic 100 wide and x at 30, the width becomes
    // 70. The result is written into the caller's rectangle.
    if (region->width == 0) region->width = graphic->width - region->x;
    if (region->height == 0) region->height = graphic->height - region->y;
  }
  collection->addSpriteSheetFrame(wanted);
  return collection;
}

// A source that yields no graphic gives null, through the check in fromGraphic.
FlxImageFrame::ImageRef FlxImageFrame::fromRectangle(const flixel::system::FlxGraphicSource& source,
                                                     const RectRef& region) {
  GraphicRef graphic = FlxG::bitmap->add(source, false);
  return fromGraphic(graphic, region);
}

FlxImageFrame::ImageRef FlxImageFrame::fromImage(const flixel::system::FlxGraphicSource& source) {
  return fromRectangle(source, nullptr);
}

// Takes the region of an existing frame as an image of its own. Null comes back for a missing
// frame, one without a region, or one whose graphic has gone. Only the region carries over: the
// source's name, angle, mirroring and offset do not.
FlxImageFrame::ImageRef FlxImageFrame::fromFrame(const FrameRef& source) {
  if (!source || !source->frame) return nullptr;
  GraphicRef graphic(source->parent.get());
  if (!graphic) return nullptr;
  if (ImageRef found = findFrame(graphic, source->frame)) return found;
  auto collection = make<FlxImageFrame>(graphic.get());
  const RectRef& r = source->frame;
  // A fresh rectangle, because the new frame keeps the one it is given and clamps it in place;
  // passing the source's own would tie the two frames together.
  collection->addSpriteSheetFrame(FlxRect::get(r->x, r->y, r->width, r->height));
  return collection;
}

// The rectangle is only read for its size, so it stays with the caller, whichever way the
// collection is obtained.
FlxImageFrame::ImageRef FlxImageFrame::fromEmptyFrame(const GraphicRef& graphic, const RectRef& frameRect) {
  if (!graphic || !frameRect) return nullptr;
  if (ImageRef found = findEmptyFrame(graphic, frameRect)) return found;
  auto collection = make<FlxImageFrame>(graphic.get());
  collection->addEmptyFrame(frameRect);
  return collection;
}

// borderPoint must not be null, since addBorder reads its coordinates.
FlxImageFrame::ImageRef FlxImageFrame::fromBitmapAddSpacesAndBorders(const flixel::system::FlxGraphicSource& source,
                                                                     const PointRef& borderPoint,
                                                                     const RectRef& region) {
  GraphicRef graphic = FlxG::bitmap->add(source, false);
  if (!graphic) return nullptr;
  // The key is derived from the source graphic's key together with the border and region, so the
  // padded bitmap is built only when the cache has no entry for that combination.
  std::string key = FlxG::bitmap->getKeyWithSpacesAndBorders(graphic->key, nullptr, nullptr, borderPoint, region);
  GraphicRef bordered = FlxG::bitmap->get(key);
  if (!bordered) {
    auto bmp = flixel::util::FlxBitmapDataUtil::addSpacesAndBorders(graphic->bitmap.get(), nullptr, nullptr,
                                                                    borderPoint, region);
    // Stored under the same key that was looked up, which lets the next call with these arguments
    // skip the padding.
    bordered = FlxG::bitmap->add(flixel::system::FlxGraphicSource(bmp), false, key);
  }
  // The collection made here covers the padded bitmap in full; the one returned is a second
  // collection on the same graphic, with the border applied.
  ImageRef whole = fromGraphic(bordered);
  if (!whole) return nullptr;
  return whole->addBorder(borderPoint).cast<FlxImageFrame>();
}

// Paints the frame into a bitmap first, so the padding works on the finished picture rather than
// on its region in the atlas.
FlxImageFrame::ImageRef FlxImageFrame::fromFrameAddSpacesAndBorders(const FrameRef& source, const PointRef& borderPoint) {
  if (!source) return nullptr;
  return fromBitmapAddSpacesAndBorders(flixel::system::FlxGraphicSource(source->paint()), borderPoint);
}

FlxImageFrame::ImageRef FlxImageFrame::findFrame(const GraphicRef& graphic, const RectRef& frameRect,
                                                 const PointRef& frameBorder) {
  if (!graphic) return nullptr;
  for (auto& collection : graphic->getFramesCollections(FlxFrameCollectionType::IMAGE)) {
    auto image = collection.cast<FlxImageFrame>();
    if (!image) continue;
    // A collection may have no frame, for instance one that addBorder made without a source frame,
    // hence the null test. Empty frames are left to findEmptyFrame, since their region says
    // nothing about their size.
    FrameRef f = image->get_frame();
    if (f && f->type != FlxFrameType::EMPTY && image->equals(frameRect, frameBorder)) return image;
  }
  return nullptr;
}

FlxImageFrame::ImageRef FlxImageFrame::findEmptyFrame(const GraphicRef& graphic, const RectRef& frameRect) {
  if (!graphic || !frameRect) return nullptr;
  for (auto& collection : graphic->getFramesCollections(FlxFrameCollectionType::IMAGE)) {
    auto image = collection.cast<FlxImageFrame>();
    if (!image) continue;
    FrameRef f = image->get_frame();
    // The size is compared exactly here, and the rectangle's position plays no part.
    if (f && f->type == FlxFrameType::EMPTY && f->sourceSize->x == frameRect->width &&
        f->sourceSize->y == frameRect->height)
      return image;
  }
  return nullptr;
}

// A null border counts as (0, 0), so a collection with a border is not matched by a search that
// names none. The collection's own border is null after destroy, and then nothing matches.
bool FlxImageFrame::equals(const RectRef& rect, const PointRef& borderPoint) const {
  FrameRef f = get_frame();
  if (!f || !sameRect(f->frame.get(), rect.get())) return false;
  double bx = borderPoint ? borderPoint->x : 0, by = borderPoint ? borderPoint->y : 0;
  return border && FlxMath::equal(border->x, bx) && FlxMath::equal(border->y, by);
}

// The frame is reduced by the extra border alone, while the collection records the sum. With
// border (1, 1) and extra (2, 2), setBorderTo gets (2, 2) and the result carries (3, 3). This
// collection keeps its own frame and border.
Ref<FlxFramesCollection> FlxImageFrame::addBorder(const PointRef& extra) {
  FlxGraphic* graphic = parent.get();
  FrameRef f = get_frame();
  PointRef combined = FlxPoint::get(border->x + extra->x, border->y + extra->y);
  // The reduced frame is made first: an earlier bordered collection holds
  // the reduced rectangle, not this one's.
  FrameRef reduced = f ? f->setBorderTo(extra) : nullptr;
  if (reduced) {
    if (ImageRef found = findFrame(GraphicRef(graphic), reduced->frame, combined)) {
      // The collection found has a frame and border of its own, so the ones prepared here are
      // given up. Otherwise the new collection takes both, and its destroy returns the point to
      // the pool.
      reduced->destroy();
      combined->put();
      return found;
    }
  }
  auto result = make<FlxImageFrame>(graphic, combined);
  // Without a frame to reduce, the result carries the combined border but has no frame.
  if (reduced) result->pushFrame(reduced);
  return result;
}

void FlxImageFrame::destroy() { FlxFramesCollection::destroy(); }

}  // namespace flixel::graphics::frames

// Where braces follow a function, they supply its last argument when the caller leaves it out: a
// null region or a null border.
RT_REFLECT(flixel::graphics::frames::FlxImageFrame, "flixel.graphics.frames.FlxImageFrame") {
  c.property("frame", &FlxImageFrame::get_frame);
  c.staticMethod("fromGraphic", &FlxImageFrame::fromGraphic, {platform::rt::Value()});
  c.staticMethod("fromRectangle", &FlxImageFrame::fromRectangle, {platform::rt::Value()});
  c.staticMethod("fromImage", &FlxImageFrame::fromImage);
  c.staticMethod("fromFrame", &FlxImageFrame::fromFrame);
  c.staticMethod("fromEmptyFrame", &FlxImageFrame::fromEmptyFrame);
  c.staticMethod("fromBitmapAddSpacesAndBorders", &FlxImageFrame::fromBitmapAddSpacesAndBorders,
                 {platform::rt::Value()});
  c.staticMethod("fromFrameAddSpacesAndBorders", &FlxImageFrame::fromFrameAddSpacesAndBorders);
  c.staticMethod("findFrame", &FlxImageFrame::findFrame, {platform::rt::Value()});
  c.staticMethod("findEmptyFrame", &FlxImageFrame::findEmptyFrame);
  c.method("equals", &FlxImageFrame::equals, {platform::rt::Value()});
  c.method("addBorder", &FlxImageFrame::addBorder);
  c.method("destroy", &FlxImageFrame::destroy);
}
