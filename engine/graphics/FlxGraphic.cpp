/*
 * Wraps a bitmap together with its cache key, its asset source and the frame collections cut from
 * it, and tracks when it may go. The static from... builders derive a cache key, return the cached
 * graphic if there is one, and otherwise obtain a bitmap and pass it to createGraphic. Bitmaps
 * enter through set_bitmap, which keeps a file-wide count of holders per bitmap, and destroy
 * disposes the pixels when that count runs out. Lowering the use count to zero takes a graphic
 * that is not persistent out of the cache. After a dump or an asset reload, undump fetches the
 * bitmap again from the remembered asset class or key.
 */
#include "engine/graphics/FlxGraphic.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"

namespace flixel::graphics {

using flixel::graphics::frames::FlxAtlasFrames;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFrameCollectionType;
using flixel::graphics::frames::FlxFramesCollection;
using flixel::graphics::frames::FlxFrameType;
using flixel::graphics::frames::FlxImageFrame;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::system::FlxAssets;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

// Read by the constructor when no persist value is given, so a change affects graphics built
// later, not existing ones.
bool FlxGraphic::defaultPersist = false;

namespace {

// How many live graphics hold each bitmap: a bitmap shared by two graphics
// (an uncached graphic of a cached graphic's bitmap) is disposed only when
// the last of them is destroyed.
std::unordered_map<const BitmapData*, int32_t>& bitmapHolders() {
  // The keys are plain pointers that own nothing. Every hold therefore needs its release before
  // the bitmap is freed, or a later bitmap at the same address would inherit the old count.
  static std::unordered_map<const BitmapData*, int32_t> holders;
  return holders;
}

// The map's operator[] starts an unknown bitmap at 0, so the first hold makes it 1. Null is
// skipped here and in releaseBitmap.
void holdBitmap(const BitmapData* bitmap) {
  if (bitmap) ++bitmapHolders()[bitmap];
}

// True when no other graphic holds the bitmap any more.
bool releaseBitmap(const BitmapData* bitmap) {
  if (!bitmap) return false;
  auto& holders = bitmapHolders();
  auto it = holders.find(bitmap);
  // A bitmap that was never counted has no other holder, so it is reported as free.
  if (it == holders.end()) return true;
  // With two holders the count goes from 2 to 1 and the answer is false. The second release
  // reaches 0, drops the entry and answers true.
  if (--it->second > 0) return false;
  holders.erase(it);
  return true;
}

// Dereferences without a check, so FlxG::bitmap must be set. Code that may run without it tests
// the pointer first, as cached does.
flixel::system::frontEnds::BitmapFrontEnd& cache() { return *FlxG::bitmap; }

}  // namespace

FlxGraphic::FlxGraphic(std::string keyValue, BitmapRef bitmapValue, std::optional<bool> persistValue) {
  _destroyOnNoUse = true;
  isDumped = false;
  unique = false;
  width = height = _useCount = 0;
  key = std::move(keyValue);
  persist = persistValue.value_or(defaultPersist);
  // Goes through the setter so that the holder count and the size are kept. With a null bitmap the
  // setter does nothing and the size stays 0 x 0.
  set_bitmap(std::move(bitmapValue));
  shader = make<tile::FlxGraphicsShader>();
}

// Skipped after destroy, which has already released the bitmap; a second release would take away
// another graphic's hold.
FlxGraphic::~FlxGraphic() {
  // A graphic dropped without destroy still lets go of its bitmap.
  if (!_destroyed && bitmap) releaseBitmap(bitmap.get());
}

FlxGraphic::GraphicRef FlxGraphic::cached(const std::string& cacheKey) {
  return FlxG::bitmap ? cache().get(cacheKey) : nullptr;
}

FlxGraphic::GraphicRef FlxGraphic::fromAssetKey(const std::string& source, bool isUnique, const std::string& userKey,
                                                bool useCache) {
  // Without the cache no key is generated and no asset source is remembered, so
  // getBitmapFromSystem finds nothing for such a graphic.
  if (!useCache) {
    BitmapRef bmp = FlxAssets::getBitmapData(source);
    if (!bmp) return nullptr;
    return createGraphic(bmp, userKey, isUnique, false);
  }
  std::string cacheKey = cache().generateKey(source, userKey, isUnique);
  if (auto found = cached(cacheKey)) return found;
  BitmapRef bmp = FlxAssets::getBitmapData(source);
  if (!bmp) return nullptr;
  GraphicRef graphic = createGraphic(bmp, cacheKey, isUnique, true);
  // Remembered so that the bitmap can be fetched again after a dump or a reload.
  graphic->assetsKey = source;
  return graphic;
}

FlxGraphic::GraphicRef FlxGraphic::fromBitmapData(const BitmapRef& source, bool isUnique,
                                                  const std::string& userKey, bool useCache) {
  if (!source) return nullptr;
  if (!useCache) return createGraphic(source, userKey, isUnique, false);
  // The bitmap may already belong to a cached graphic. Its key becomes the base of the new one,
  // and its asset source is copied below so that the new graphic can be reloaded too.
  std::string existingKey = cache().findKeyForBitmap(source);
  std::string cacheKey = cache().generateKey(existingKey, userKey, isUnique);
  if (auto found = cached(cacheKey)) return found;
  GraphicRef existing = existingKey.empty() ? nullptr : cached(existingKey);
  GraphicRef graphic = createGraphic(source, cacheKey, isUnique, true);
  if (existing) {
    graphic->assetsKey = existing->assetsKey;
    graphic->assetsClass = existing->assetsClass;
  }
  return graphic;
}

FlxGraphic::GraphicRef FlxGraphic::fromClass(const platform::rt::ClassInfo* source, bool isUnique,
                                             const std::string& userKey, bool useCache) {
  if (!source) return nullptr;
  if (!useCache) {
    BitmapRef bmp = FlxAssets::getBitmapFromClass(source);
    if (!bmp) return nullptr;
    return createGraphic(bmp, userKey, isUnique, false);
  }
  std::string cacheKey = cache().generateKey(cache().getKeyForClass(source), userKey, isUnique);
  if (auto found = cached(cacheKey)) return found;
  BitmapRef bmp = FlxAssets::getBitmapFromClass(source);
  if (!bmp) return nullptr;
  GraphicRef graphic = createGraphic(bmp, cacheKey, isUnique, true);
  graphic->assetsClass = source;
  return graphic;
}

FlxGraphic::GraphicRef FlxGraphic::fromFrame(const Ref<FlxFrame>& source, bool isUnique, const std::string& userKey,
                                             bool useCache) {
  if (!source) return nullptr;
  FlxGraphic* owner = source->parent.get();
  // A frame named "run" of a graphic with key "hero" gives "hero:run". An unnamed frame uses its
  // rectangle's text instead, and one with neither uses "null".
  std::string systemKey = (owner ? owner->key : std::string()) + ":" +
                          (source->name ? *source->name : (source->frame ? source->frame->toString() : "null"));
  std::string cacheKey = cache().generateKey(systemKey, userKey, isUnique);
  if (auto found = cached(cacheKey)) return found;
  BitmapRef bmp = source->paint();
  GraphicRef graphic = createGraphic(bmp, cacheKey, isUnique, useCache);
  if (auto image = FlxImageFrame::fromGraphic(graphic)) {
    // The painted graphic has a single image frame, which takes over the source's name.
    if (auto f = image->get_frame()) f->name = source->name;
  }
  return graphic;
}

FlxGraphic::GraphicRef FlxGraphic::fromFrames(const CollectionRef& source, bool isUnique,
                                              const std::string& userKey) {
  if (!source) return nullptr;
  return fromGraphic(GraphicRef(source->parent.get()), isUnique, userKey);
}

FlxGraphic::GraphicRef FlxGraphic::fromGraphic(const GraphicRef& source, bool isUnique, const std::string& userKey) {
  // A request that is not unique gets the source itself back, and userKey plays no part. A null
  // source comes back as null.
  if (!isUnique || !source) return source;
  std::string cacheKey = cache().generateKey(source->key, userKey, true);
  GraphicRef graphic = createGraphic(source->bitmap, cacheKey, true, true);
  graphic->unique = true;
  graphic->assetsClass = source->assetsClass;
  graphic->assetsKey = source->assetsKey;
  return cache().addGraphic(graphic);
}

FlxGraphic::GraphicRef FlxGraphic::fromRectangle(int32_t w, int32_t h, uint32_t color, bool isUnique,
                                                 const std::string& userKey) {
  // The colour is written as a signed number: 10 x 20 in 0xFFFF0000 gives "10x20:-65536".
  std::string systemKey =
      std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(static_cast<int32_t>(color));
  std::string cacheKey = cache().generateKey(systemKey, userKey, isUnique);
  if (auto found = cached(cacheKey)) return found;
  auto bmp = make<BitmapData>(w, h, true, color);
  // The bitmap has just been made and nobody shares it, so no clone is needed even for a unique
  // request; uniqueness is expressed in the key alone.
  return createGraphic(bmp, cacheKey, false, true);
}

FlxGraphic::BitmapRef FlxGraphic::getBitmap(const BitmapRef& bmp, bool isUnique) {
  return isUnique && bmp ? bmp->clone() : bmp;
}

FlxGraphic::GraphicRef FlxGraphic::createGraphic(BitmapRef bmp, const std::string& cacheKey, bool isUnique,
                                                 bool useCache) {
  bmp = getBitmap(bmp, isUnique);
  // An uncached graphic gets an empty key, whatever cacheKey says, and its `unique` flag stays
  // false. The empty key is what later keeps set_destroyOnNoUse from looking for it in the cache.
  if (!useCache) return make<FlxGraphic>("", bmp);
  auto graphic = make<FlxGraphic>(cacheKey, bmp);
  graphic->unique = isUnique;
  cache().addGraphic(graphic);
  return graphic;
}

void FlxGraphic::destroy() {
  if (_destroyed) {
    shader = nullptr;
    return;
  }
  // Set before anything is torn down: from here on set_bitmap and addFrameCollection refuse new
  // content, and a nested destroy returns early.
  _destroyed = true;
  // The (disposed) bitmap object stays: late readers see an empty bitmap.
  if (bitmap && releaseBitmap(bitmap.get())) bitmap->dispose();
  shader = nullptr;
  key.clear();
  assetsKey.clear();
  assetsClass = nullptr;
  _imageFrame = nullptr;
  // Moved out first: destroying a collection must not see a half-emptied table.
  auto collections = std::move(frameCollections);
  auto types = std::move(frameCollectionTypes);
  frameCollections.clear();
  frameCollectionTypes.clear();
  // Follows the order in which the types were first used, as recorded by getFramesCollections.
  for (auto& t : types) {
    auto it = collections.find(t);
    if (it != collections.end()) flixel::util::FlxDestroyUtil::destroyArray(it->second);
  }
}

void FlxGraphic::undump() {
  set_bitmap(getBitmapFromSystem());
  isDumped = false;
}

void FlxGraphic::onContext() {
  if (isDumped) undump();
}

void FlxGraphic::onAssetsReload() {
  if (get_canBeDumped()) undump();
}

// The class wins over the key when both are set; with neither the result is null. A unique graphic
// takes a clone, so that changes to its pixels don't reach the bitmap the asset system handed out.
FlxGraphic::BitmapRef FlxGraphic::getBitmapFromSystem() {
  BitmapRef result;
  if (assetsClass) result = FlxAssets::getBitmapFromClass(assetsClass);
  else if (!assetsKey.empty()) result = FlxAssets::getBitmapData(assetsKey);
  if (result && unique) result = result->clone();
  return result;
}

void FlxGraphic::addFrameCollection(FlxFramesCollection* collection) {
  // A destroyed graphic takes no more collections, since a second destroy would not clean them up.
  if (!collection || _destroyed) return;
  getFramesCollections(collection->type).push_back(CollectionRef(collection));
}

void FlxGraphic::removeFrameCollection(FlxFramesCollection* collection) {
  if (!collection) return;
  auto it = frameCollections.find(collection->type);
  if (it == frameCollections.end()) return;
  auto& list = it->second;
  // Duplicates are not filtered on adding, so every occurrence of the collection is erased here.
  list.erase(std::remove(list.begin(), list.end(), collection), list.end());
}

FlxGraphic::CollectionList& FlxGraphic::getFramesCollections(const FlxFrameCollectionType& type) {
  auto it = frameCollections.find(type);
  if (it != frameCollections.end()) return it->second;
  // The type list and the table must grow together: destroy walks the list, and a table entry
  // without its type would be passed over.
  frameCollectionTypes.push_back(type);
  return frameCollections[type];
}

Ref<FlxFrame> FlxGraphic::getEmptyFrame(const Ref<FlxPoint>& size) {
  auto f = make<FlxFrame>(this);
  f->type = FlxFrameType::EMPTY;
  f->set_frame(FlxRect::get());
  f->sourceSize->set(size->x, size->y);
  // Comes after the size has been read, because a weak point goes back to its pool here and may be
  // reused.
  size->putWeak();
  return f;
}

Ref<FlxImageFrame> FlxGraphic::get_imageFrame() {
  // Built on first use with the size the graphic has at that moment; later calls return the same
  // object.
  if (!_imageFrame) _imageFrame = FlxImageFrame::fromRectangle(GraphicRef(this), FlxRect::get(0, 0, width, height));
  return _imageFrame;
}

Ref<FlxAtlasFrames> FlxGraphic::get_atlasFrames() { return FlxAtlasFrames::findFrame(GraphicRef(this)); }

int32_t FlxGraphic::set_useCount(int32_t value) {
  // Going from 1 to 0 removes the graphic from the cache, unless it is persistent or
  // _destroyOnNoUse is off.
  if (value <= 0 && _destroyOnNoUse && !persist && FlxG::bitmap) {
    GraphicRef keepAlive(this);
    cache().remove(keepAlive);
  }
  return _useCount = value;
}

bool FlxGraphic::set_destroyOnNoUse(bool value) {
  // Switching the flag on for a graphic that is already unused removes it at once, as no further
  // count change may come. An empty key means it is uncached or destroyed, so there is nothing to
  // remove.
  if (value && _useCount <= 0 && !key.empty() && !persist && FlxG::bitmap) {
    GraphicRef keepAlive(this);
    cache().remove(keepAlive);
  }
  return _destroyOnNoUse = value;
}

FlxGraphic::BitmapRef FlxGraphic::set_bitmap(BitmapRef value) {
  // Null is ignored and leaves the current bitmap in place. A destroyed graphic takes no hold,
  // because nothing would release it again.
  if (!value || _destroyed) return value;
  // Setting the same bitmap again must not count it twice, but the size below is still read anew
  // in case it changed.
  if (value != bitmap) {
    // The old bitmap is let go but not disposed, even when this was its last holder.
    if (bitmap) releaseBitmap(bitmap.get());
    holdBitmap(value.get());
  }
  bitmap = value;
  width = value->get_width();
  height = value->get_height();
  return value;
}

}  // namespace flixel::graphics

RT_REFLECT(flixel::graphics::FlxGraphic, "flixel.graphics.FlxGraphic") {
  c.constructor<std::string, FlxGraphic::BitmapRef, std::optional<bool>>({platform::rt::Value()});
  c.staticField("defaultPersist", &FlxGraphic::defaultPersist);
  c.field("key", &FlxGraphic::key);
  c.property("bitmap", &FlxGraphic::get_bitmap, &FlxGraphic::set_bitmap, &FlxGraphic::bitmap);
  c.field("width", &FlxGraphic::width);
  c.field("height", &FlxGraphic::height);
  c.field("assetsKey", &FlxGraphic::assetsKey);
  c.field("persist", &FlxGraphic::persist);
  c.property("destroyOnNoUse", &FlxGraphic::get_destroyOnNoUse, &FlxGraphic::set_destroyOnNoUse,
             &FlxGraphic::_destroyOnNoUse);
  c.field("isDumped", &FlxGraphic::isDumped);
  c.property("canBeDumped", &FlxGraphic::get_canBeDumped);
  c.field("shader", &FlxGraphic::shader);
  c.property("useCount", &FlxGraphic::get_useCount, &FlxGraphic::set_useCount, &FlxGraphic::_useCount);
  c.property("imageFrame", &FlxGraphic::get_imageFrame);
  c.property("atlasFrames", &FlxGraphic::get_atlasFrames);
  c.field("unique", &FlxGraphic::unique);
  c.method("destroy", &FlxGraphic::destroy);
  c.method("dump", &FlxGraphic::dump);
  c.method("undump", &FlxGraphic::undump);
  c.method("onContext", &FlxGraphic::onContext);
  c.method("onAssetsReload", &FlxGraphic::onAssetsReload);
  c.method("getBitmapFromSystem", &FlxGraphic::getBitmapFromSystem);
  c.method("getEmptyFrame", &FlxGraphic::getEmptyFrame);
  // Function pointers don't carry C++ default arguments, so the defaults are listed here for the
  // trailing parameters: isUnique, userKey and useCache. They have to be kept in step with the
  // parameter order.
  c.staticMethod("fromAssetKey", &FlxGraphic::fromAssetKey, {false, "", true});
  c.staticMethod("fromBitmapData", &FlxGraphic::fromBitmapData, {false, "", true});
  c.staticMethod("fromFrame", &FlxGraphic::fromFrame, {false, "", true});
  c.staticMethod("fromFrames", &FlxGraphic::fromFrames, {false, ""});
  c.staticMethod("fromGraphic", &FlxGraphic::fromGraphic, {false, ""});
  c.staticMethod("fromRectangle", &FlxGraphic::fromRectangle, {false, ""});
  c.staticMethod("getBitmap", &FlxGraphic::getBitmap, {false});
  c.staticMethod("createGraphic", &FlxGraphic::createGraphic, {false, true});
}
