/*
 * Stores decoded bitmaps and sounds in two sorted maps keyed by asset id, so one id may have an
 * entry in both. Neither map ever holds a null, which keeps the has and get methods in agreement.
 * `enabled` is not consulted here: storing works either way, and Assets::getSound() checks the
 * flag.
 */
#include "platform/assets/AssetCache.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::assets {

platform::rt::Ref<display::BitmapData> AssetCache::getBitmapData(const std::string& id) const {
  // Uses find() because operator[] would insert a null entry for an unknown id.
  auto it = _bitmaps.find(id);
  return it == _bitmaps.end() ? nullptr : it->second;
}

void AssetCache::setBitmapData(const std::string& id, platform::rt::Ref<display::BitmapData> bitmap) {
  if (bitmap) {
    _bitmaps[id] = std::move(bitmap);
  } else {
    // Null removes the entry, so an older bitmap under this id goes too.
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

namespace {

// The maps are sorted: the ids with this prefix form one run from lower_bound.
template <class Map>
void eraseByPrefix(Map& map, const std::string& prefix) {
  // The match is on characters, not folders: "mods/a" takes "mods/a/x.png" and also "mods/ab.png".
  // End the prefix with a slash to keep to one folder.
  auto it = map.lower_bound(prefix);
  while (it != map.end() && it->first.compare(0, prefix.size(), prefix) == 0) it = map.erase(it);
}

}  // namespace

void AssetCache::clear(const std::string& prefix) {
  if (prefix.empty()) {
    _bitmaps.clear();
    _sounds.clear();
    return;
  }
  eraseByPrefix(_bitmaps, prefix);
  eraseByPrefix(_sounds, prefix);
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
  c.method("clear", &AssetCache::clear, {""});
  c.field("enabled", &AssetCache::enabled);
}
