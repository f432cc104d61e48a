#pragma once
// The asset library, file-backed: an asset id is a file path relative to the
// asset root (the working folder, normally the game folder), optionally
// prefixed by a library name and a colon. A prefixed path that already
// starts in a content folder ("shared:assets/shared/x.png") names the same
// file as the path alone; any other is inside its library's folder:
// "preload" and "default" are "assets/", a library X is "assets/X/"
// ("shared:images/x.png" is "assets/shared/images/x.png"). Ids come from content, so
// they resolve only inside the content roots (ContentPath): an id that
// would leave them is refused with a trace line and reads as missing.
//
// A missing or unreadable asset is reported with a trace line and gives the
// empty result (empty text or bytes, a null bitmap); callers that care ask
// `exists` first.
//
// The library's "change" event (assets reloaded) has no trigger on this
// platform; notifyChange() sends it, for tests and tools.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/assets/AssetType.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/text/Font.h"

namespace platform::assets {

class Assets : public platform::rt::Object {
  RT_DECLARE_CLASS(Assets, platform::rt::Object)
 public:
  // True when the id names a readable regular file; for FONT, one that is
  // a font file; for SOUND and MUSIC, an Ogg Vorbis file (".ogg").
  static bool exists(const std::string& id, AssetType type = AssetType::BINARY);
  static std::string getText(const std::string& id);
  static std::vector<uint8_t> getBytes(const std::string& id);
  // A new decoded bitmap on each call, unless useCache takes it from (and
  // keeps it in) the library's cache. Null for a missing or broken image.
  static platform::rt::Ref<display::BitmapData> getBitmapData(const std::string& id, bool useCache = false);
  // The font file an id names, registered under its family (`fontName`);
  // null for a missing or broken font.
  static platform::rt::Ref<text::Font> getFont(const std::string& id);
  // The sound an id names, decoded (a silent sound of length 0 when it does
  // not decode); kept in the library's cache while the cache is enabled and
  // useCache is set. Null for a missing file.
  static platform::rt::Ref<media::Sound> getSound(const std::string& id, bool useCache = true);
  // The ids of the given type under "assets/" and "mods/" of the root,
  // sorted (SOUND and MUSIC: the ".ogg" files; IMAGE: ".png"; else all).
  static std::vector<std::string> list(AssetType type);
  // The file an id names; empty for an id ContentPath refuses.
  static std::string getPath(const std::string& id);
  // The id with its library turned into a folder: a path under the asset
  // root, not yet checked (getPath checks it).
  static std::string libraryPath(const std::string& id);

  static const platform::rt::Ref<AssetCache>& get_cache();

  static void addEventListener(const std::string& type, const platform::rt::Callable& listener,
                               bool useCapture = false, int32_t priority = 0, bool useWeakReference = false);
  static void removeEventListener(const std::string& type, const platform::rt::Callable& listener,
                                  bool useCapture = false);
  static bool hasEventListener(const std::string& type);
  // Sends "change" to the listeners.
  static void notifyChange();

  // Where relative ids are looked up; empty means the working folder.
  static const std::string& get_rootDirectory();
  static std::string set_rootDirectory(const std::string& folder);
};

}  // namespace platform::assets
