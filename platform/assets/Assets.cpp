/*
 * Turns asset ids into file paths and loads text, bytes, bitmaps, sounds and fonts from them. Each
 * loader goes through getPath(), where libraryPath() swaps a library prefix for a folder and
 * ContentPath::resolve() has the last word; an empty path means the id was refused. Bitmaps and
 * sounds can be kept in the shared AssetCache by id, while fonts have a map of their own by path.
 * The root folder, the event dispatcher and both stores are statics made on first use.
 */
#include "platform/assets/Assets.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unordered_map>

#include "platform/assets/ContentPath.h"
#include "platform/display/Error.h"
#include "platform/display/Event.h"
#include "platform/display/EventDispatcher.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Trace.h"
#include "platform/text/Font.h"

namespace platform::assets {

using platform::rt::make;
using platform::rt::Ref;

namespace {

// Empty until set_rootDirectory(), the only writer, is called.
std::string& root() {
  static std::string folder;
  return folder;
}

const Ref<display::EventDispatcher>& dispatcher() {
  static Ref<display::EventDispatcher> events = make<display::EventDispatcher>();
  return events;
}

bool isFile(const std::string& path) {
  struct stat st {};
  // stat() follows links, so a link to a regular file counts. Folders and paths that cannot be
  // examined give false.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// `extension` must be in lower case, as only the path's letters are lowered: "Theme.OGG" matches
// ".ogg". An empty extension matches every path, which list() relies on.
bool hasExtension(const std::string& path, const std::string& extension) {
  if (path.size() < extension.size()) return false;
  for (size_t i = 0; i < extension.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(path[path.size() - extension.size() + i])) != extension[i]) return false;
  return true;
}

}  // namespace

std::string Assets::libraryPath(const std::string& id) {
  std::string_view path = ContentPath::pathPart(id);
  // Equal sizes mean nothing was cut off, so the id has no library prefix.
  if (path.size() == id.size()) return id;
  // Ids the game builds name the library's folder themselves; an absolute
  // path stays as it is, for the content rule to refuse.
  if (ContentPath::isConfined(path) || path.empty() || path.front() == '/') return std::string(path);
  // The extra 1 is the colon: "shared:images/x.png" has 19 characters and its path 12, which
  // leaves the first 6, "shared".
  std::string_view library(id.data(), id.size() - path.size() - 1);
  if (library == "preload" || library == "default") return "assets/" + std::string(path);
  return "assets/" + std::string(library) + "/" + std::string(path);
}

std::string Assets::getPath(const std::string& id) { return ContentPath::resolve(libraryPath(id), root()); }

bool Assets::exists(const std::string& id, AssetType type) {
  if (id.empty()) return false;
  std::string path = getPath(id);
  if (path.empty() || !isFile(path)) return false;
  // Audio is judged by its name alone, without opening the file, so true does not promise that it
  // decodes.
  if (type == AssetType::SOUND || type == AssetType::MUSIC) return hasExtension(path, ".ogg");
  // A font must be one FreeType can read: other ids are family names.
  return type != AssetType::FONT || text::Font::isFontFile(path);
}

Ref<text::Font> Assets::getFont(const std::string& id) {
  // Each file is read and registered once.
  static std::unordered_map<std::string, Ref<text::Font>> fonts;
  std::string path = getPath(id);
  if (path.empty()) {
    RT_TRACE("Font asset not found: \"" + id + "\"");
    return nullptr;
  }
  // Keyed by the resolved path, so different ids for one file share one Font. A hit returns before
  // the file is looked at again.
  auto it = fonts.find(path);
  if (it != fonts.end()) return it->second;
  Ref<text::Font> font = isFile(path) ? text::Font::fromFile(path) : nullptr;
  if (!font) {
    RT_TRACE("Font asset not found: \"" + id + "\"");
    return nullptr;
  }
  // Only successes are kept: a font that failed to load is tried again on the next call.
  fonts.emplace(path, font);
  return font;
}

std::string Assets::getText(const std::string& id) {
  std::string path = getPath(id);
  if (path.empty()) {
    RT_TRACE("Asset not found: \"" + id + "\"");
    return "";
  }
  if (!isFile(path)) {
    RT_TRACE("Asset not found: \"" + id + "\"");
    return "";
  }
  // A file that passed isFile() can still fail to be read, for instance for lack of permission, so
  // the error is turned into the empty result here.
  try {
    return platform::rt::FileSystem::getContent(path);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Asset \"" + id + "\" cannot be read: " + e.get_message());
    return "";
  }
}

std::vector<uint8_t> Assets::getBytes(const std::string& id) {
  std::string path = getPath(id);
  if (path.empty()) {
    RT_TRACE("Asset not found: \"" + id + "\"");
    return {};
  }
  if (!isFile(path)) {
    RT_TRACE("Asset not found: \"" + id + "\"");
    return {};
  }
  try {
    return platform::rt::FileSystem::getBytes(path);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Asset \"" + id + "\" cannot be read: " + e.get_message());
    return {};
  }
}

Ref<display::BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
  if (useCache) {
    // For bitmaps only `useCache` counts, not the cache's `enabled` flag. The key is the id as
    // given, so two ids that name one file are cached separately.
    if (auto cached = get_cache()->getBitmapData(id)) return cached;
  }
  std::string path = getPath(id);
  if (path.empty()) {
    RT_TRACE("Image asset not found: \"" + id + "\"");
    return nullptr;
  }
  if (!isFile(path)) {
    RT_TRACE("Image asset not found: \"" + id + "\"");
    return nullptr;
  }
  Ref<display::BitmapData> bitmap;
  try {
    bitmap = display::BitmapData::fromFile(path);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Image asset \"" + id + "\" is unusable: " + e.get_message());
    return nullptr;
  }
  // Reached only when decoding threw no error, so a broken image is not remembered and its file is
  // read again next time.
  if (useCache) get_cache()->setBitmapData(id, bitmap);
  return bitmap;
}

Ref<media::Sound> Assets::getSound(const std::string& id, bool useCache) {
  // Settled once, so the lookup and the store below follow the same decision.
  bool cached = useCache && get_cache()->enabled;
  if (cached)
    if (auto sound = get_cache()->getSound(id)) return sound;
  std::string path = getPath(id);
  if (path.empty() || !isFile(path)) {
    RT_TRACE("Sound asset not found: \"" + id + "\"");
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  try {
    bytes = platform::rt::FileSystem::getBytes(path);
  } catch (const platform::rt::Error& e) {
    // There is no return here: `bytes` stays empty and fromBytes() is still called, so a file that
    // exists but cannot be read is treated like one that does not decode.
    RT_TRACE("Sound asset \"" + id + "\" cannot be read: " + e.get_message());
  }
  Ref<media::Sound> sound = media::Sound::fromBytes(std::move(bytes), id);
  if (cached) get_cache()->setSound(id, sound);
  return sound;
}

namespace {

// Below this many folders a scan stops: real trees are a few deep.
constexpr int kDeepestFolder = 32;

// The ids under `folder`, through ContentPath's listing: links that leave
// the roots or loop are passed over, and folders reached through links are
// not entered (one folder linked twice would be listed twice, a folder
// linked inside itself without end).
void listInto(const std::string& base, const std::string& folder, const char* extension, int depth,
              std::vector<std::string>& ids) {
  for (const ContentPath::Entry& entry : ContentPath::listFolder(folder, base)) {
    // `base` is left out of the id, so the result is relative to the root, such as
    // "assets/images/x.png", and can be passed to the loaders without a library prefix.
    const std::string id = folder + "/" + entry.name;
    if (!entry.folder) {
      // Linked files are listed like others; the link test below concerns folders only.
      if (hasExtension(id, extension)) ids.push_back(id);
    } else if (!entry.link && depth < kDeepestFolder) {
      // The top folder has depth 0, so the files of a folder at depth 32 are still listed, but
      // folders inside it are not entered.
      listInto(base, id, extension, depth + 1, ids);
    }
  }
}

}  // namespace

std::vector<std::string> Assets::list(AssetType type) {
  std::vector<std::string> ids;
  // Types not named here, such as FONT and TEXT, get the empty extension and so every file,
  // whatever its kind.
  const char* extension = type == AssetType::SOUND || type == AssetType::MUSIC ? ".ogg"
                          : type == AssetType::IMAGE                          ? ".png"
                                                                              : "";
  for (const char* top : {"assets", "mods"}) listInto(root(), top, extension, 0, ids);
  // Sorting the joined list makes the order independent of how the folders were read.
  std::sort(ids.begin(), ids.end());
  return ids;
}

const Ref<AssetCache>& Assets::get_cache() {
  // Never destroyed: graphics held by other statics (the engine's bitmap
  // cache) are released after this function's statics at exit, and each
  // release still tells the cache to forget its image.
  static const Ref<AssetCache>& cache = *new Ref<AssetCache>(make<AssetCache>());
  return cache;
}

void Assets::addEventListener(const std::string& type, const platform::rt::Callable& listener, bool useCapture,
                              int32_t priority, bool useWeakReference) {
  dispatcher()->addEventListener(type, listener, useCapture, priority, useWeakReference);
}

void Assets::removeEventListener(const std::string& type, const platform::rt::Callable& listener, bool useCapture) {
  dispatcher()->removeEventListener(type, listener, useCapture);
}

bool Assets::hasEventListener(const std::string& type) { return dispatcher()->hasEventListener(type); }

void Assets::notifyChange() { dispatcher()->dispatch(display::Event::CHANGE); }

const std::string& Assets::get_rootDirectory() { return root(); }

// A lone "/" is kept, since stripping it would leave the empty string, which means the working
// folder. The argument is returned as given: "game/" is stored as "game" but comes back as
// "game/".
std::string Assets::set_rootDirectory(const std::string& folder) {
  root() = folder;
  while (root().size() > 1 && root().back() == '/') root().pop_back();
  return folder;
}

}  // namespace platform::assets

RT_REFLECT(platform::assets::Assets, "openfl.utils.Assets") {
  using platform::rt::Value;
  // Function pointers do not carry default arguments, so the defaults are repeated in this list
  // and must be kept equal to the header's: useCache, for example, is false for bitmaps but true
  // for sounds.
  c.staticMethod("exists", &Assets::exists, {Value(static_cast<int32_t>(platform::assets::AssetType::BINARY))});
  c.staticMethod("getText", &Assets::getText);
  c.staticMethod("getBitmapData", &Assets::getBitmapData, {false});
  c.staticMethod("getPath", &Assets::getPath);
  c.staticMethod("libraryPath", &Assets::libraryPath);
  c.staticMethod("getSound", &Assets::getSound, {true});
  c.staticMethod("list", &Assets::list);
  c.staticMethod("getFont", &Assets::getFont);
  c.staticProperty("cache", &Assets::get_cache);
  c.staticMethod("addEventListener", &Assets::addEventListener, {false, 0, false});
  c.staticMethod("removeEventListener", &Assets::removeEventListener, {false});
  c.staticMethod("hasEventListener", &Assets::hasEventListener);
  c.staticProperty("rootDirectory", &Assets::get_rootDirectory, &Assets::set_rootDirectory);
}
