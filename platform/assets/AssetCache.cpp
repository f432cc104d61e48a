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

platform::rt::Ref<media::Sound> AssetCache::getSound(const std::string& id) const {
  auto it = _sounds.find(id);
  return it == _sounds.end() ? nullptr : it->second;
}

void AssetCache::setSound(const std::string& id, platform::rt::Ref<media::Sound> sound) {
  if (sound) {
    _sounds[id] = std::move(sound);
  } else {
    _sounds.erase(id);
  }
}

}  // namespace platform::assets

RT_REFLECT(platform::assets::AssetCache, "openfl.utils.AssetCache") {
  c.constructor<>();
  c.method("hasBitmapData", &AssetCache::hasBitmapData);
  c.method("getBitmapData", &AssetCache::getBitmapData);
  c.method("setBitmapData", &AssetCache::setBitmapData);
  c.method("removeBitmapData", &AssetCache::removeBitmapData);
  c.method("hasSound", &AssetCache::hasSound);
  c.method("getSound", &AssetCache::getSound);
  c.method("setSound", &AssetCache::setSound);
  c.method("removeSound", &AssetCache::removeSound);
  c.method("clear", &AssetCache::clear);
  c.field("enabled", &AssetCache::enabled);
}
