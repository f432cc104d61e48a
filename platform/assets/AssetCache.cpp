#include "platform/assets/AssetCache.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::assets {

platform::rt::Ref<display::BitmapData> AssetCache::getBitmapData(const std::string& id) const {
  auto it = _bitmaps.find(id);
  return it == _bitmaps.end() ? nullptr : it->second;
}

void AssetCache::setBitmapData(const std::string& id, platform::rt::Ref<display::BitmapData> bitmap) {
  if (bitmap) {
    _bitmaps[id] = std::move(bitmap);
  } else {
    _bitmaps.erase(id);
  }
}

void AssetCache::clear(const std::string& prefix) {
  if (prefix.empty()) {
    _bitmaps.clear();
    return;
  }
  // The map is sorted: the ids with this prefix form one run from lower_bound.
  auto it = _bitmaps.lower_bound(prefix);
  while (it != _bitmaps.end() && it->first.compare(0, prefix.size(), prefix) == 0) it = _bitmaps.erase(it);
}

}  // namespace platform::assets

RT_REFLECT(platform::assets::AssetCache, "openfl.utils.AssetCache") {
  c.constructor<>();
  c.method("hasBitmapData", &AssetCache::hasBitmapData);
  c.method("getBitmapData", &AssetCache::getBitmapData);
  c.method("setBitmapData", &AssetCache::setBitmapData);
  c.method("removeBitmapData", &AssetCache::removeBitmapData);
  c.method("clear", &AssetCache::clear, {""});
}
