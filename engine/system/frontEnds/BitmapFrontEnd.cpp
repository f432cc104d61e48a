/*
 * Keeps graphics in a map from string key to counted reference and manages their lifetime. Sources
 * enter through add and create, which pass them to FlxGraphic's factories, while addGraphic writes
 * the map entry itself. Key making rests on get: generateKey picks a name and getUniqueKey tests
 * candidates against the map. Bulk operations copy the keys first and look each one up again,
 * because destroying one graphic may remove others. The white pixel frame is held beside the map
 * and is rebuilt after its graphic has been destroyed.
 */
#include "engine/system/frontEnds/BitmapFrontEnd.h"

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/system/FlxAssets.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Numbers.h"

namespace flixel::system::frontEnds {

using flixel::graphics::FlxGraphic;
using platform::rt::formatFloat;
using platform::rt::make;
using platform::rt::Ref;

// The map is still empty here, so reset only leaves the white pixel unset; it is made on first
// read.
BitmapFrontEnd::BitmapFrontEnd() {
  _lastUniqueKeyIndex = 0;
  reset();
}

// A graphic released with the cache may release others (a baked atlas holds
// a use of each frame's graphic), and their last use asks this cache to drop
// them: the entries are moved out first, so those calls meet an empty map
// instead of one half torn down.
BitmapFrontEnd::~BitmapFrontEnd() {
  auto graphics = std::move(_cache);
  // A moved-from map is valid but its contents are unspecified, so clear is what guarantees that
  // it is empty before the graphics are released.
  _cache.clear();
  graphics.clear();
}

int32_t BitmapFrontEnd::get_maxTextureSize() const { return FlxAssets::maxTextureSize(); }

Ref<flixel::graphics::frames::FlxFrame> BitmapFrontEnd::get_whitePixel() {
  // A reset destroyed the graphic behind an earlier frame: make a new one.
  if (_whitePixel && !_whitePixel->parent.get()) _whitePixel = nullptr;
  // A graphic without a key counts as gone too. The check above has already ruled out a null
  // parent, so reading the key is valid here.
  if (_whitePixel && _whitePixel->parent->key.empty()) _whitePixel = nullptr;
  if (!_whitePixel) {
    auto bmp = make<platform::display::BitmapData>(10, 10, true, 0xFFFFFFFF);
    GraphicRef graphic = add(FlxGraphicSource(bmp), true, "whitePixels");
    // Persistence keeps the graphic through removeIfNoUse, clearUnused and clearCache; only reset
    // or an explicit removal takes it away.
    graphic->persist = true;
    _whitePixel = graphic->get_imageFrame()->get_frame();
  }
  return _whitePixel;
}

// Compares identity and never creates the white pixel, so the answer is false for every graphic
// until get_whitePixel has been called.
bool BitmapFrontEnd::isEngineGraphic(const GraphicRef& graphic) const {
  return graphic && _whitePixel && _whitePixel->parent.get() == graphic.get();
}

// Uses find rather than operator[], so asking for an unknown key does not insert an empty entry. A
// key mapped to null looks absent to checkCache as well.
BitmapFrontEnd::GraphicRef BitmapFrontEnd::get(const std::string& key) const {
  auto it = _cache.find(key);
  return it == _cache.end() ? nullptr : it->second;
}

bool BitmapFrontEnd::checkCache(const std::string& key) const { return get(key) != nullptr; }

// An entry already under the same key is replaced without its graphic being destroyed. The key is
// read once, so changing it on the graphic later does not move the entry.
BitmapFrontEnd::GraphicRef BitmapFrontEnd::addGraphic(const GraphicRef& graphic) {
  if (graphic) _cache[graphic->key] = graphic;
  return graphic;
}

BitmapFrontEnd::GraphicRef BitmapFrontEnd::add(const FlxGraphicSource& graphic, bool unique, const std::string& key) {
  if (graphic.isNull()) return nullptr;
  // The source is tried as a graphic, then as a bitmap, and only then read as text for an asset
  // key.
  if (auto g = graphic.get_graphic()) return FlxGraphic::fromGraphic(g, unique, key);
  if (auto bmp = graphic.get_bitmapData()) return FlxGraphic::fromBitmapData(bmp, unique, key);
  return FlxGraphic::fromAssetKey(graphic.toString(), unique, key);
}

BitmapFrontEnd::GraphicRef BitmapFrontEnd::create(int32_t width, int32_t height, uint32_t color, bool unique,
                                                  const std::string& key) {
  return FlxGraphic::fromRectangle(width, height, color, unique, key);
}

// Erasing from the map during a range loop over it would invalidate the iterator in use, so the
// walks run over this copy instead.
std::vector<std::string> BitmapFrontEnd::snapshotKeys() const {
  std::vector<std::string> keys;
  keys.reserve(_cache.size());
  for (auto& entry : _cache) keys.push_back(entry.first);
  return keys;
}

std::string BitmapFrontEnd::findKeyForBitmap(const BitmapRef& bmd) const {
  // Without this test a null bitmap would match any graphic whose own bitmap is null. The map is
  // unordered, so which key is found first is unspecified when several graphics share a bitmap.
  if (!bmd) return "";
  for (auto& entry : _cache)
    if (entry.second && entry.second->bitmap == bmd) return entry.first;
  return "";
}

std::string BitmapFrontEnd::getKeyForClass(const platform::rt::ClassInfo* source) const {
  return source ? source->get_name() : "";
}

// With unique false, a non-empty key is returned even if it is already cached, which lets callers
// find the existing graphic. With both keys empty the result comes from the "pixels" base.
std::string BitmapFrontEnd::generateKey(const std::string& systemKey, const std::string& userKey, bool unique) {
  std::string key = userKey.empty() ? systemKey : userKey;
  if (unique || key.empty()) key = getUniqueKey(key);
  return key;
}

// With the counter at 4 and "pixels" taken, the result is "pixels5"; a taken "hero" asked for next
// gives "hero6". Nothing is reserved: a free base is returned again on each call until a graphic
// is cached under it.
std::string BitmapFrontEnd::getUniqueKey(const std::string& baseKey) {
  std::string base = baseKey.empty() ? "pixels" : baseKey;
  if (!checkCache(base)) return base;
  int32_t i = _lastUniqueKeyIndex;
  std::string candidate;
  do {
    ++i;
    candidate = base + std::to_string(i);
  } while (checkCache(candidate));
  _lastUniqueKeyIndex = i;
  return candidate;
}

std::string BitmapFrontEnd::getKeyWithSpacesAndBorders(const std::string& key, const Ref<flixel::math::FlxPoint>& frameSize,
                                                       const Ref<flixel::math::FlxPoint>& frameSpacing,
                                                       const Ref<flixel::math::FlxPoint>& frameBorder,
                                                       const Ref<flixel::math::FlxRect>& region) {
  // Only the parts given are appended, in a fixed order with the region first, so equal settings
  // always build the same key. The labels keep a spacing from being mistaken for a border with the
  // same numbers.
  std::string result = key;
  if (region)
    result += "_Region:" + formatFloat(region->x) + "_" + formatFloat(region->y) + "_" + formatFloat(region->width) +
              "_" + formatFloat(region->height);
  if (frameSize) result += "_FrameSize:" + formatFloat(frameSize->x) + "_" + formatFloat(frameSize->y);
  if (frameSpacing) result += "_Spaces:" + formatFloat(frameSpacing->x) + "_" + formatFloat(frameSpacing->y);
  if (frameBorder) result += "_Border:" + formatFloat(frameBorder->x) + "_" + formatFloat(frameBorder->y);
  return result;
}

void BitmapFrontEnd::removeKey(const std::string& key) {
  if (key.empty()) return;
  FlxAssets::forgetCachedBitmap(key);
  _cache.erase(key);
}

void BitmapFrontEnd::remove(const GraphicRef& graphic) {
  if (!graphic) return;
  // The argument may refer to the map entry that removeKey erases. This copy keeps the graphic
  // alive until destroy, along with its key string, which removeKey receives by reference.
  GraphicRef keep = graphic;
  if (!keep->key.empty()) removeKey(keep->key);
  keep->destroy();
}

void BitmapFrontEnd::removeByKey(const std::string& key) {
  if (key.empty()) return;
  // Fetched before the key goes, since afterwards the map could no longer supply the graphic to
  // destroy.
  GraphicRef graphic = get(key);
  removeKey(key);
  if (graphic) graphic->destroy();
}

void BitmapFrontEnd::removeIfNoUse(const GraphicRef& graphic) {
  if (graphic && graphic->get_useCount() == 0 && !graphic->persist) remove(graphic);
}

// Stricter than clearCache: a graphic must also be marked to be destroyed when it has no use, so
// unused graphics without that mark stay.
void BitmapFrontEnd::clearUnused() {
  for (auto& key : snapshotKeys()) {
    // Destroying an earlier graphic may have dropped this entry, in which case the lookup gives
    // null and the key is skipped.
    GraphicRef graphic = get(key);
    if (graphic && graphic->get_useCount() <= 0 && !graphic->persist && graphic->get_destroyOnNoUse())
      removeByKey(key);
  }
}

void BitmapFrontEnd::dumpCache() {
  for (auto& key : snapshotKeys())
    if (GraphicRef graphic = get(key); graphic && graphic->get_canBeDumped()) graphic->dump();
}

void BitmapFrontEnd::undumpCache() {
  for (auto& key : snapshotKeys())
    if (GraphicRef graphic = get(key); graphic && graphic->isDumped) graphic->undump();
}

void BitmapFrontEnd::clearCache() {
  for (auto& key : snapshotKeys()) {
    GraphicRef graphic = get(key);
    if (graphic && !graphic->persist && graphic->get_useCount() <= 0) {
      removeKey(key);
      graphic->destroy();
    }
  }
}

// Ignores use counts and persistence, so anyone still holding one of these graphics is left with a
// destroyed one. The unique key counter is not set back.
void BitmapFrontEnd::reset() {
  for (auto& key : snapshotKeys()) {
    GraphicRef graphic = get(key);
    removeKey(key);
    if (graphic) graphic->destroy();
  }
  // Its graphic is gone; the next read makes a new white frame.
  _whitePixel = nullptr;
}

void BitmapFrontEnd::onContext() {
  for (auto& key : snapshotKeys())
    if (GraphicRef graphic = get(key); graphic && graphic->isDumped) graphic->onContext();
}

void BitmapFrontEnd::onAssetsReload(platform::rt::Ref<platform::rt::Object>) {
  for (auto& key : snapshotKeys())
    if (GraphicRef graphic = get(key); graphic && graphic->get_canBeDumped()) graphic->onAssetsReload();
}

}  // namespace flixel::system::frontEnds

// The braces hold defaults for trailing parameters and repeat those declared in the header, so a
// change to one has to be made in both.
RT_REFLECT(flixel::system::frontEnds::BitmapFrontEnd, "flixel.system.frontEnds.BitmapFrontEnd") {
  c.constructor<>();
  c.property("maxTextureSize", &BitmapFrontEnd::get_maxTextureSize);
  c.property("whitePixel", &BitmapFrontEnd::get_whitePixel);
  c.method("isEngineGraphic", &BitmapFrontEnd::isEngineGraphic);
  c.method("get", &BitmapFrontEnd::get);
  c.method("checkCache", &BitmapFrontEnd::checkCache);
  c.method("addGraphic", &BitmapFrontEnd::addGraphic);
  c.method("add", &BitmapFrontEnd::add, {false, ""});
  c.method("create", &BitmapFrontEnd::create, {false, ""});
  c.method("findKeyForBitmap", &BitmapFrontEnd::findKeyForBitmap);
  c.method("generateKey", &BitmapFrontEnd::generateKey, {false});
  c.method("getKeyWithSpacesAndBorders", &BitmapFrontEnd::getKeyWithSpacesAndBorders,
           {platform::rt::Value(), platform::rt::Value(), platform::rt::Value(), platform::rt::Value()});
  c.method("removeKey", &BitmapFrontEnd::removeKey);
  c.method("remove", &BitmapFrontEnd::remove);
  c.method("removeByKey", &BitmapFrontEnd::removeByKey);
  c.method("removeIfNoUse", &BitmapFrontEnd::removeIfNoUse);
  c.method("clearUnused", &BitmapFrontEnd::clearUnused);
  c.method("dumpCache", &BitmapFrontEnd::dumpCache);
  c.method("undumpCache", &BitmapFrontEnd::undumpCache);
  c.method("getUniqueKey", &BitmapFrontEnd::getUniqueKey, {"pixels"});
  c.method("clearCache", &BitmapFrontEnd::clearCache);
  c.method("reset", &BitmapFrontEnd::reset);
  c.method("onContext", &BitmapFrontEnd::onContext);
  c.method("onAssetsReload", &BitmapFrontEnd::onAssetsReload);
}
