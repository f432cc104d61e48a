#pragma once
// The asset library's own cache of decoded bitmaps and sounds, by asset id.
// Bitmaps land here only when asked for with useCache; the engine's bitmap
// cache and the game's memory clean-up remove entries (singly or by id
// prefix) so that the next load reads the file again. Sounds are kept while
// `enabled` is on.

#include <map>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::assets {

class AssetCache : public platform::rt::Object {
  RT_DECLARE_CLASS(AssetCache, platform::rt::Object)
 public:
  AssetCache() = default;

  bool hasBitmapData(const std::string& id) const { return _bitmaps.count(id) != 0; }
  platform::rt::Ref<display::BitmapData> getBitmapData(const std::string& id) const;
  void setBitmapData(const std::string& id, platform::rt::Ref<display::BitmapData> bitmap);
  bool removeBitmapData(const std::string& id) { return _bitmaps.erase(id) != 0; }
  bool hasSound(const std::string& id) const { return _sounds.count(id) != 0; }
  platform::rt::Ref<media::Sound> getSound(const std::string& id) const;
  void setSound(const std::string& id, platform::rt::Ref<media::Sound> sound);
  bool removeSound(const std::string& id) { return _sounds.erase(id) != 0; }
  // Every bitmap and sound whose id begins with `prefix` (all of them for
  // an empty one).
  void clear(const std::string& prefix = "");

  bool enabled = true;

 private:
  std::map<std::string, platform::rt::Ref<display::BitmapData>> _bitmaps;
  std::map<std::string, platform::rt::Ref<media::Sound>> _sounds;
};

}  // namespace platform::assets
