#include "Paths.h"

#include <algorithm>
#include <unordered_set>

#include "ModsList.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxGraphicSource.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/AssetType.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPath.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/media/Sound.h"
#include "platform/text/FontLibrary.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxAtlasFrames;
using platform::assets::Assets;
using platform::assets::AssetType;
using platform::assets::ContentPath;
using platform::rt::FileSystem;
using platform::rt::make;
using platform::rt::Ref;

std::string Paths::SOUND_EXT = "ogg";
std::string Paths::VIDEO_EXT = "mp4";
// Names directly under "mods/" that hold loose content; getModDirectories passes over them so that
// "mods/images" is not listed as a mod.
std::vector<std::string> Paths::ignoreModFolders = {
    "characters", "custom_events", "custom_notetypes", "data",  "songs",   "music",   "sounds",
    "videos",     "images",        "stages",           "weeks", "fonts",   "scripts", "achievements"};
std::string Paths::currentModDirectory;
// While this is unset, getPath skips the level and shared libraries unless the caller names a
// library.
std::optional<std::string> Paths::currentLevel;

// Keyed by the asset key, not by the file, so one key stands for one picture whichever folder it
// came from.
std::unordered_map<std::string, Paths::GraphicRef> Paths::currentTrackedAssets;
// Keyed by the file path as returnSound resolved it, so the same key under two mods gives two
// entries.
std::unordered_map<std::string, Paths::SoundRef> Paths::currentTrackedSounds;
// Holds picture keys, sound keys and sound files together and may repeat an entry; the clean-ups
// just ask whether a string is in it.
std::vector<std::string> Paths::localTrackedAssets;
// Picture keys or sound files that both clean-ups leave alone, whether or not they are in use.
std::vector<std::string> Paths::dumpExclusions;

namespace {

const char* const MISSING_IMAGE_TRACE = "oh no its returning null NOOOO";
constexpr int32_t MISSING_SIZE = 16;

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The asset service's kind for a type name; any other name asks for any kind.
AssetType assetType(const std::string& type) {
  return platform::assets::assetTypeFromName(type).value_or(AssetType::BINARY);
}

// The file `path` names inside the content folders, or empty.
std::string confined(const std::string& path) { return ContentPath::resolve(path, ""); }

// A ".." part, a leading "/", a backslash or a NUL.
bool leavesContent(std::string_view key) {
  bool escapes = (!key.empty() && key.front() == '/') || key.find('\0') != std::string_view::npos ||
                 key.find('\\') != std::string_view::npos;
  // Compares whole parts: "a/../b" is caught at its second part, while "a..b" passes. The bound is
  // "<=" so that an empty last part ends the loop in the normal way.
  for (size_t start = 0; !escapes && start <= key.size();) {
    // With no further slash find gives npos, which min turns into the end of the key.
    size_t end = std::min(key.find('/', start), key.size());
    if (key.substr(start, end - start) == "..") escapes = true;
    start = end + 1;
  }
  return escapes;
}

Paths::GraphicRef makeMissingGraphic() {
  // A magenta and black chequer: plainly a missing picture, even sizes so
  // that callers cutting it into halves or quarters get whole cells.
  auto bitmap = make<platform::display::BitmapData>(MISSING_SIZE, MISSING_SIZE, true, 0xFF000000u);
  // The bitmap starts out black, so just the magenta cells are painted. Cells are 8 pixels wide:
  // (0, 0) sums to 0 and is magenta, (8, 0) sums to 1 and stays black, (8, 8) sums to 2 and is
  // magenta again.
  for (int32_t y = 0; y < MISSING_SIZE; ++y)
    for (int32_t x = 0; x < MISSING_SIZE; ++x)
      if (((x / 8) + (y / 8)) % 2 == 0) bitmap->setPixel32(x, y, 0xFFFF00FFu);
  // Not in the bitmap cache, so no clean-up walks over it; persistent and
  // kept when unused, so no sprite's release destroys it.
  auto graphic = make<FlxGraphic>("Paths.missingImage", bitmap, true);
  graphic->set_destroyOnNoUse(false);
  return graphic;
}

}  // namespace

// -- Path builders -------------------------------------------------------------

std::string Paths::getPreloadPath(const std::string& file) { return "assets/" + file; }

// For "images/a.png" in "shared" this gives "shared:assets/shared/images/a.png". The part before
// the colon is the library id; code that needs a file on disk has to cut it off, as returnSound
// does.
std::string Paths::getLibraryPathForce(const std::string& file, const std::string& library) {
  return library + ":assets/" + library + "/" + file;
}

std::string Paths::getLibraryPath(const std::string& file, const std::string& library) {
  // These two names stand for the plain "assets/" folder, which has no library prefix.
  if (library == "preload" || library == "default") return getPreloadPath(file);
  return getLibraryPathForce(file, library);
}

// A named library is taken at its word, with no test that the file exists. Otherwise the current
// level is tried, then "shared", and the last resort is returned untested, so a caller must still
// check that the result exists.
std::string Paths::getPath(const std::string& file, const std::string& type, const Library& library) {
  if (library) return getLibraryPath(file, *library);
  if (currentLevel) {
    AssetType kind = assetType(type);
    // For the level "shared" the general test below covers it, so the same file is not looked up
    // twice.
    if (*currentLevel != "shared") {
      std::string levelPath = getLibraryPathForce(file, *currentLevel);
      if (Assets::exists(levelPath, kind)) return levelPath;
    }
    std::string sharedPath = getLibraryPathForce(file, "shared");
    if (Assets::exists(sharedPath, kind)) return sharedPath;
  }
  return getPreloadPath(file);
}

std::string Paths::file(const std::string& file, const std::string& type, const Library& library) {
  return getPath(file, type, library);
}

std::string Paths::txt(const std::string& key, const Library& library) {
  return getPath("data/" + key + ".txt", "TEXT", library);
}

std::string Paths::xml(const std::string& key, const Library& library) {
  return getPath("data/" + key + ".xml", "TEXT", library);
}

std::string Paths::json(const std::string& key, const Library& library) {
  return getPath("data/" + key + ".json", "TEXT", library);
}

// Unlike the data files above, a script's key starts at the content root: no "data/" is put before
// it.
std::string Paths::lua(const std::string& key, const Library& library) {
  return getPath(key + ".lua", "TEXT", library);
}

std::string Paths::mods(const std::string& key) { return "mods/" + key; }

// Prefers the folder of the current mod when the file is there, else names the common "mods/"
// folder without a test. A result is therefore no proof that the file exists; callers follow up
// with existsOnDisk or readDisk.
std::string Paths::modFolders(const std::string& key) {
  if (!currentModDirectory.empty()) {
    std::string inMod = "mods/" + currentModDirectory + "/" + key;
    if (existsOnDisk(inMod)) return inMod;
  }
  return "mods/" + key;
}

std::string Paths::modsFont(const std::string& key) { return modFolders("fonts/" + key); }
std::string Paths::modsJson(const std::string& key) { return modFolders("data/" + key + ".json"); }
std::string Paths::modsVideo(const std::string& key) { return modFolders("videos/" + key + "." + VIDEO_EXT); }
std::string Paths::modsSounds(const std::string& path, const std::string& key) {
  return modFolders(path + "/" + key + "." + SOUND_EXT);
}
// The picture and its description are each resolved on their own, so the picture may come from the
// current mod and its .xml or .txt from the common "mods/" folder.
std::string Paths::modsImages(const std::string& key) { return modFolders("images/" + key + ".png"); }
std::string Paths::modsXml(const std::string& key) { return modFolders("images/" + key + ".xml"); }
std::string Paths::modsTxt(const std::string& key) { return modFolders("images/" + key + ".txt"); }
std::string Paths::modsAchievements(const std::string& key) {
  return modFolders("achievements/" + key + ".json");
}

// The mod file wins if it exists; the "assets/" path is returned unchecked. No level library is
// consulted, and the same goes for font().
std::string Paths::video(const std::string& key) {
  std::string modFile = modsVideo(key);
  if (existsOnDisk(modFile)) return modFile;
  return "assets/videos/" + key + "." + VIDEO_EXT;
}

std::string Paths::font(const std::string& key) {
  std::string modFile = modsFont(key);
  if (existsOnDisk(modFile)) return modFile;
  return "assets/fonts/" + key;
}

// Reads a JSON record of family name to font file, the files being named relative to the list's
// own folder. A missing list is silent, a malformed one is traced, and one bad entry does not stop
// the others.
void Paths::registerFontFamilies(const std::string& listPath) {
  std::optional<std::string> text = readDisk(listPath);
  if (!text) return;  // no list: every family name falls back as usual
  platform::rt::Value list;
  try {
    list = platform::rt::Json::parse(*text);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("\"" + listPath + "\" is not a font list: " + e.get_message());
    return;
  }
  if (!list.isRecord()) return;
  // The slash is kept: "assets/fonts/list.json" gives "assets/fonts/". Without a slash npos + 1
  // wraps to 0 and the folder is empty.
  const std::string folder = listPath.substr(0, listPath.find_last_of('/') + 1);
  auto& fonts = platform::text::FontLibrary::instance();
  for (const std::string& family : list.asRecord()->keys()) {
    platform::rt::Value entry = list.get(family);
    // The name comes from a file, so it is held to the same rule as any key before it is joined to
    // the folder.
    if (!entry.isString() || !isSafeKey(entry.asString())) continue;
    const std::string fontFile = folder + entry.asString();
    // The result is the name the font was registered under, empty on failure. An alias is added
    // just when the list calls the family something else.
    const std::string target = fonts.registerFile(fontFile);
    if (target.empty())
      RT_TRACE("Font \"" + fontFile + "\" for \"" + family + "\" is not readable");
    else if (target != family)
      fonts.addAlias(family, target);
  }
}

// "My Song" becomes "my-song". Letters outside A to Z and all other characters pass through
// unchanged, so the folder on disk must be spelt the same way.
std::string Paths::formatToSongPath(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == ' ') c = '-';
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Lower case is needed because getPath uses the level both as library id and as folder name. An
// empty name still sets the level; it does not unset it.
void Paths::setCurrentLevel(const std::string& name) {
  std::string lower;
  lower.reserve(name.size());
  for (char c : name) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  currentLevel = std::move(lower);
}

// -- Queries -------------------------------------------------------------------

bool Paths::fileExists(const std::string& key, const std::string& type, bool, const Library&) {
  if (!isSafeKey(key)) return false;
  // Built even without a mod: "mods//key" is then the same test as the next.
  if (existsOnDisk("mods/" + currentModDirectory + "/" + key)) return true;
  if (existsOnDisk("mods/" + key)) return true;
  // The type steers which library getPath picks, but the final test accepts a file of any kind.
  return Assets::exists(getPath(key, type), AssetType::BINARY);
}

// Tries "mods/", then "assets/", then the asset service through getPath. The folder of the current
// mod is not tried here: a key has to include it. A refused key gives the same empty text as an
// empty file.
std::string Paths::getTextFromFile(const std::string& key, bool skipMods) {
  if (!isSafeKey(key)) return "";
  if (!skipMods) {
    // Tests the optional, not the text, so an empty mod file still counts as found and hides the
    // one in "assets/".
    if (auto text = readDisk("mods/" + key)) return *text;
  }
  if (auto text = readDisk("assets/" + key)) return *text;
  return Assets::getText(getPath(key, "TEXT"));
}

std::vector<std::string> Paths::getModDirectories() {
  std::vector<std::string> list;
  // Links that lead out of the content folders or round in a loop are passed
  // over; past the bound of the mods list the folders are left out (each
  // reader of the list compares every folder with the others).
  const size_t bound = static_cast<size_t>(std::max(ModsList::maxLines, 0));
  for (const auto& entry : platform::assets::ContentPath::listFolder("mods")) {
    if (!entry.folder) continue;
    if (contains(ignoreModFolders, entry.name)) continue;
    // Tested before adding, so a bound of 0 gives an empty list, and the trace appears just when a
    // folder is really left out.
    if (list.size() >= bound) {
      RT_TRACE("mods/ holds more than " + std::to_string(bound) +
               " mod folders, the bound of the mods list: the rest are left out");
      break;
    }
    list.push_back(entry.name);
  }
  return list;
}

// -- The content rule ----------------------------------------------------------

bool Paths::isSafeKey(std::string_view key) {
  const bool escapes = leavesContent(key);
  if (escapes) RT_TRACE("Content key \"" + std::string(key) + "\" is refused: it leads outside the content folders");
  return !escapes;
}

// confined() gives an empty string for a path outside the content folders, so such a path counts
// as absent even if a file is there. Folders count as existing.
bool Paths::existsOnDisk(const std::string& path) {
  std::string file = confined(path);
  return !file.empty() && FileSystem::exists(file);
}

// An empty optional means there is nothing to read, so the caller can go on to the next place; a
// file with no content gives an empty string instead.
std::optional<std::string> Paths::readDisk(const std::string& path) {
  std::string file = confined(path);
  // A folder passes the exists test, so it is ruled out before the read.
  if (file.empty() || !FileSystem::exists(file) || FileSystem::isDirectory(file)) return std::nullopt;
  try {
    return FileSystem::getContent(file);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("\"" + path + "\" cannot be read: " + e.get_message());
    return std::nullopt;
  }
}

// -- Loading and tracking ------------------------------------------------------

Paths::GraphicRef Paths::get_missingGraphic() {
  // Built on the first call rather than at start-up, and then shared by all missing pictures.
  // Callers must not change or destroy it as if it were their own.
  static GraphicRef missing;
  // Someone may have destroyed it by hand (its key goes): make it again.
  if (!missing || missing->key.empty()) missing = makeMissingGraphic();
  return missing;
}

// Can be changed at run time; pictureFits and imageFilesToLoad read it afresh on each check, so a
// lower bound affects later loads but frees nothing.
size_t Paths::maxPictureBytes = Paths::DEFAULT_MAX_PICTURE_BYTES;

// Counts four bytes a pixel: a 1024 by 1024 picture is 4 MB whatever its file size. Summed afresh
// on each call, so there is no running total to keep right. Negative sizes count as 0, as the cast
// would turn them into huge ones.
size_t Paths::get_pictureBytes() {
  size_t bytes = 0;
  for (const auto& [key, graphic] : currentTrackedAssets)
    if (graphic)
      bytes += size_t{4} * static_cast<size_t>(std::max(graphic->width, 0)) *
               static_cast<size_t>(std::max(graphic->height, 0));
  return bytes;
}

// Takes the size from the PNG header alone, so a picture can be judged before memory is spent on
// decoding it. The product is made in size_t, since it may not fit in 32 bits.
std::optional<size_t> Paths::decodedBytesOf(const std::string& file) {
  std::optional<std::pair<int32_t, int32_t>> size = platform::display::PngCodec::sizeOfFile(file);
  if (!size) return std::nullopt;
  return size_t{4} * static_cast<size_t>(size->first) * static_cast<size_t>(size->second);
}

bool Paths::pictureFits(const std::string& file) {
  // Not a PNG header: the decoder refuses it with its own message.
  const std::optional<size_t> decoded = decodedBytesOf(file);
  if (!decoded) return true;
  const size_t bytes = *decoded;
  const size_t held = get_pictureBytes();
  // Reaching the bound exactly is allowed: with a bound of 100 MB and 90 MB held, a 10 MB picture
  // fits and an 11 MB one does not.
  if (held + bytes <= maxPictureBytes) return true;
  // Remembers the refused files for the whole run, so that one asked for over and over is reported
  // once.
  static std::unordered_set<std::string> told;
  if (told.insert(file).second)
    RT_TRACE("Image \"" + file + "\" is refused: with it the pictures would take " +
             std::to_string((held + bytes) >> 20) + " MB decoded, past the bound of " +
             std::to_string(maxPictureBytes >> 20) + " MB");
  return false;
}

Paths::GraphicRef Paths::loadGraphic(const std::string& key, const Library& library) {
  if (!isSafeKey(key)) {
    RT_TRACE(MISSING_IMAGE_TRACE);
    return nullptr;
  }
  auto tracked = currentTrackedAssets.find(key);
  // A graphic destroyed behind our back (a reset) is loaded again.
  if (tracked != currentTrackedAssets.end() && (!tracked->second || tracked->second->key.empty())) {
    // The dead entry has to go first: emplace does not replace an existing key, so the fresh
    // picture would be lost from the map.
    currentTrackedAssets.erase(tracked);
    tracked = currentTrackedAssets.end();
  }
  std::string modPath = modsImages(key);
  if (existsOnDisk(modPath)) {
    // A tracked key is served as it is, even if the current mod has changed since. The mod's own
    // file is read just once the old entry is gone.
    if (tracked == currentTrackedAssets.end()) {
      if (!pictureFits(confined(modPath))) return nullptr;
      Ref<platform::display::BitmapData> bitmap;
      // The decoder throws on a damaged file. Caught here, it leaves bitmap null and takes the
      // same way out as any other failure.
      try {
        bitmap = platform::display::BitmapData::fromFile(confined(modPath));
      } catch (const platform::rt::Error& e) {
        RT_TRACE("Image \"" + modPath + "\" is unusable: " + e.get_message());
      }
      // Registered under the asset key, the name freeGraphic later uses to take it out of the
      // caches.
      GraphicRef graphic = bitmap ? FlxGraphic::fromBitmapData(bitmap, false, key) : nullptr;
      if (!graphic) {
        RT_TRACE(MISSING_IMAGE_TRACE);
        return nullptr;
      }
      // Keeps the iterator of the new entry, so that new and known pictures share the return
      // below.
      tracked = currentTrackedAssets.emplace(key, graphic).first;
    }
    localTrackedAssets.push_back(key);
    return tracked->second;
  }
  // Loaded before: the first load decided the file, the libraries need no
  // second look (a warm hit is the mod test, one lookup and an append).
  if (tracked != currentTrackedAssets.end()) {
    localTrackedAssets.push_back(key);
    return tracked->second;
  }
  std::string assetPath = getPath("images/" + key + ".png", "IMAGE", library);
  if (Assets::exists(assetPath, AssetType::IMAGE)) {
    // A picture the engine already holds costs no new decode, so the memory bound is not applied
    // to it.
    const bool cached = FlxG::bitmap && FlxG::bitmap->get(key);
    if (!cached && !pictureFits(Assets::getPath(assetPath))) return nullptr;
    GraphicRef graphic = FlxG::bitmap->add(flixel::system::FlxGraphicSource(assetPath), false, key);
    if (!graphic) {
      RT_TRACE(MISSING_IMAGE_TRACE);
      return nullptr;
    }
    currentTrackedAssets.emplace(key, graphic);
    localTrackedAssets.push_back(key);
    return graphic;
  }
  RT_TRACE(MISSING_IMAGE_TRACE);
  // Which image, and where it was looked for: a modder can put it there.
  const size_t colon = assetPath.find(':');
  // Carries its own trailing comma, so the message reads well with or without a current mod.
  const std::string inMod =
      currentModDirectory.empty() ? std::string() : "mods/" + currentModDirectory + "/images/" + key + ".png, ";
  RT_TRACE("Image \"" + key + "\" is missing: none of " + inMod + "mods/images/" + key + ".png, " +
           (colon == std::string::npos ? assetPath : assetPath.substr(colon + 1)) + " exists");
  return nullptr;
}

Paths::GraphicRef Paths::returnGraphic(const std::string& key, const Library& library) {
  // Set-up asks for pictures all along: the large ones decoding meanwhile
  // hand their rows to the card as it goes.
  platform::display::BitmapData::uploadDecodedBands();
  GraphicRef graphic = loadGraphic(key, library);
  return graphic ? graphic : get_missingGraphic();
}

Paths::GraphicRef Paths::image(const std::string& key, const Library& library) { return returnGraphic(key, library); }

// Lists the files that loading these keys would decode, in the order of the keys, without loading
// or tracking anything. Its look-ups mirror loadGraphic, so a change to the order there belongs
// here too.
std::vector<std::string> Paths::imageFilesToLoad(const std::vector<std::string>& keys) {
  std::vector<std::string> files;
  // The pictures held plus those listed so far, against the bound the loads
  // check: a file that would pass it is left to its own load, which refuses
  // and reports it, and is never decoded ahead.
  size_t forecast = get_pictureBytes();
  std::unordered_set<std::string> counted;
  auto add = [&](std::string file) {
    // A file named twice is charged to the forecast once, but it is listed both times.
    if (counted.insert(file).second) {
      // A file without a readable PNG header counts as 0 and is listed, just as pictureFits lets
      // it through to the decoder.
      const size_t bytes = decodedBytesOf(file).value_or(0);
      if (forecast + bytes > maxPictureBytes) {
        // Taken out again, because a file left in the set would skip the size test at its next
        // mention and be listed after all.
        counted.erase(file);
        return;
      }
      forecast += bytes;
    }
    files.push_back(std::move(file));
  };
  for (const std::string& key : keys) {
    if (key.empty() || leavesContent(key)) continue;
    auto tracked = currentTrackedAssets.find(key);
    // An entry whose graphic was destroyed, seen by its empty key, does not count as loaded;
    // loadGraphic would read it again too.
    if (tracked != currentTrackedAssets.end() && tracked->second && !tracked->second->key.empty()) continue;
    std::string modPath = modsImages(key);
    if (existsOnDisk(modPath)) {
      add(confined(modPath));
      continue;
    }
    // The engine's cache serves it without a decode.
    if (FlxG::bitmap && FlxG::bitmap->checkCache(key)) continue;
    std::string assetPath = getPath("images/" + key + ".png", "IMAGE", std::nullopt);
    if (Assets::exists(assetPath, AssetType::IMAGE)) add(Assets::getPath(assetPath));
  }
  return files;
}

// Reads the description onto the picture and falls back to a single frame when that fails, so that
// a bad description does not stop the caller. The description may be the text itself or a path to
// it, as the two atlas getters pass either.
Paths::AtlasRef Paths::readAtlas(const std::string& key, const GraphicRef& graphic, const std::string& description,
                                 bool sparrow) {
  // The stand-in for a missing image is shared by every missing image: an
  // atlas read onto it is not kept there, or the next missing image would be
  // handed this one's frames.
  const bool standIn = graphic == get_missingGraphic();
  try {
    AtlasRef atlas = sparrow ? FlxAtlasFrames::fromSparrow(graphic, description)
                             : FlxAtlasFrames::fromSpriteSheetPacker(graphic, description);
    // The atlas is taken off the shared picture's list but still returned, so this caller keeps
    // its frames.
    if (atlas && standIn) graphic->removeFrameCollection(atlas.get());
    if (atlas) return atlas;
    RT_TRACE("Atlas \"" + key + "\" has no description");
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Atlas \"" + key + "\" cannot be read: " + e.get_message());
  }
  // One frame over the whole image, kept off the graphic's own list so that a
  // mended description is read on the next load.
  auto fallback = make<FlxAtlasFrames>(graphic.get());
  // The single frame is named after the key, so animations looked up by other prefixes will find
  // no frames in it.
  fallback->addAtlasFrame(flixel::math::FlxRect::get(0, 0, graphic->width, graphic->height),
                          flixel::math::FlxPoint::get(graphic->width, graphic->height), flixel::math::FlxPoint::get(),
                          key);
  graphic->removeFrameCollection(fallback.get());
  return fallback;
}

Paths::AtlasRef Paths::getSparrowAtlas(const std::string& key, const Library& library) {
  GraphicRef graphic = returnGraphic(key, library);
  std::string modXml = modsXml(key);
  std::optional<std::string> text = readDisk(modXml);
  // Mod text is passed as content, while the fallback passes just an asset path and leaves the
  // reading to the parser. An empty mod file still wins over the path.
  std::string description = text ? *text : getPath("images/" + key + ".xml", "TEXT", library);
  return readAtlas(key, graphic, description, true);
}

Paths::AtlasRef Paths::getPackerAtlas(const std::string& key, const Library& library) {
  GraphicRef graphic = loadGraphic(key, std::nullopt);
  if (!graphic) graphic = returnGraphic(key, library);
  std::optional<std::string> text = readDisk(modsTxt(key));
  std::string description = text ? *text : getPath("images/" + key + ".txt", "TEXT", library);
  return readAtlas(key, graphic, description, false);
}

// Looks in the map under the path as given, before the disk, so a known sound costs one look-up. A
// failure is not remembered and is tried again next time. missingAs changes just the name in the
// trace, not the file that is read.
Paths::SoundRef Paths::trackedSound(const std::string& file, const std::string& missingAs) {
  auto tracked = currentTrackedSounds.find(file);
  if (tracked != currentTrackedSounds.end()) return tracked->second;
  std::string onDisk = confined(file);
  if (onDisk.empty() || !FileSystem::exists(onDisk) || FileSystem::isDirectory(onDisk)) {
    RT_TRACE("Sound \"" + (missingAs.empty() ? file : missingAs) + "\" not found");
    return nullptr;
  }
  SoundRef loaded = platform::media::Sound::fromFile(onDisk);
  // An undecodable file was traced by the loader; it is not kept as if it
  // had loaded, so a mended file is read on the next request.
  if (!loaded || !loaded->get_isValid()) return nullptr;
  currentTrackedSounds.emplace(file, loaded);
  return loaded;
}

Paths::SoundRef Paths::returnSound(const std::string& path, const std::string& key, const Library& library) {
  // The folder and the key are tested apart, as either one could lead outside.
  if (!isSafeKey(path) || !isSafeKey(key)) return nullptr;
  std::string modFile = modsSounds(path, key);
  std::string file;
  if (existsOnDisk(modFile)) {
    file = modFile;
  } else {
    // A library id names its file under "assets/": only the path part is read.
    file = getPath(path + "/" + key + "." + SOUND_EXT, "SOUND", library);
    // "shared:assets/shared/sounds/a.ogg" becomes "assets/shared/sounds/a.ogg", the form the disk
    // functions take.
    size_t colon = file.find(':');
    if (colon != std::string::npos) file.erase(0, colon + 1);
  }
  // A sound of a folder the current mod holds (a mod's song) is missed there.
  std::string missingAs;
  if (!currentModDirectory.empty()) {
    const std::string inMod = "mods/" + currentModDirectory + "/" + path + "/" + key + "." + SOUND_EXT;
    // Cuts off the file name to test its folder: for "mods/m/songs/x/Inst.ogg" that is
    // "mods/m/songs/x".
    const size_t slash = inMod.rfind('/');
    if (FileSystem::isDirectory(inMod.substr(0, slash))) missingAs = inMod;
  }
  SoundRef loaded = trackedSound(file, missingAs);
  // Noted even when the load failed. The entry that keeps a sound through clearStoredMemory is the
  // file below, as that is the key of the sound map.
  localTrackedAssets.push_back(key);
  if (loaded) localTrackedAssets.push_back(file);
  return loaded;
}

Paths::SoundRef Paths::sound(const std::string& key, const Library& library) {
  return returnSound("sounds", key, library);
}

// Both ends are included: key "hit" with 1 and 3 plays "hit1", "hit2" or "hit3", so all the
// numbers between must exist as files.
Paths::SoundRef Paths::soundRandom(const std::string& key, int32_t min, int32_t max, const Library& library) {
  // Makes the shared generator if none is there yet, so that a sound can be asked for early.
  if (!FlxG::random) FlxG::random = make<flixel::math::FlxRandom>();
  return returnSound("sounds", key + std::to_string(FlxG::random->int_(min, max)), library);
}

Paths::SoundRef Paths::music(const std::string& key, const Library& library) {
  return returnSound("music", key, library);
}

// "My Song" is read from "songs/my-song/Inst" plus the sound extension. The song name goes through
// formatToSongPath here, so callers may pass the display name.
Paths::SoundRef Paths::inst(const std::string& song) {
  return returnSound("songs", formatToSongPath(song) + "/Inst", std::nullopt);
}

Paths::SoundRef Paths::voices(const std::string& song) {
  return returnSound("songs", formatToSongPath(song) + "/Voices", std::nullopt);
}

// Stays in force until the list itself is changed. For a sound, pass its resolved file, because
// that is what clearStoredMemory compares.
void Paths::excludeAsset(const std::string& key) {
  if (!contains(dumpExclusions, key)) dumpExclusions.push_back(key);
}

// False for a null graphic, for one still in use and for those the engine made for itself;
// destroying any of the latter two would leave its users with a dead picture.
bool Paths::isFreeable(const GraphicRef& graphic) {
  if (!graphic || graphic->get_useCount() > 0) return false;
  return !(FlxG::bitmap && FlxG::bitmap->isEngineGraphic(graphic));
}

void Paths::freeGraphic(const std::string& key, const GraphicRef& graphic) {
  // The argument may refer to an entry that the lines below erase, so this copy keeps the object
  // alive until destroy() has run.
  GraphicRef keep = graphic;
  Assets::get_cache()->removeBitmapData(key);
  // The caches let go before the destroy, so that neither can hand out a picture already
  // destroyed.
  if (FlxG::bitmap) FlxG::bitmap->_cache.erase(key);
  keep->destroy();
}

// Frees the tracked pictures that are not named in localTrackedAssets, not excluded and not in
// use. Run it after the new screen has loaded: straight after clearStoredMemory the list is empty
// and would protect nothing.
void Paths::clearUnusedMemory() {
  // The keys are copied first, because erasing from the map while walking it would invalidate the
  // iterator.
  std::vector<std::string> keys;
  keys.reserve(currentTrackedAssets.size());
  for (auto& [key, graphic] : currentTrackedAssets) keys.push_back(key);
  for (const std::string& key : keys) {
    // Looked up again for each key, as earlier rounds have changed the map.
    auto it = currentTrackedAssets.find(key);
    if (it == currentTrackedAssets.end() || !it->second) continue;
    if (contains(localTrackedAssets, key) || contains(dumpExclusions, key)) continue;
    // A graphic a sprite still draws stays tracked until it is let go.
    if (!isFreeable(it->second)) continue;
    // Held here so that the picture outlives its map entry.
    GraphicRef graphic = it->second;
    freeGraphic(key, graphic);
    currentTrackedAssets.erase(key);
  }
  // No collector to run: the last reference frees the memory.
}

// Frees the engine-cached pictures that Paths does not track, then the sounds not noted since the
// last call. Tracked pictures are left to clearUnusedMemory, so what the next screen shares with
// this one need not be decoded again.
void Paths::clearStoredMemory(bool) {
  if (FlxG::bitmap) {
    std::vector<std::string> keys;
    keys.reserve(FlxG::bitmap->_cache.size());
    for (auto& [key, graphic] : FlxG::bitmap->_cache) keys.push_back(key);
    for (const std::string& key : keys) {
      auto it = FlxG::bitmap->_cache.find(key);
      if (it == FlxG::bitmap->_cache.end() || !it->second) continue;
      // The two clean-ups split the pictures by this test: a tracked key is never freed here.
      if (currentTrackedAssets.count(key) || !isFreeable(it->second)) continue;
      GraphicRef graphic = it->second;
      freeGraphic(key, graphic);
    }
  }
  std::vector<std::string> soundFiles;
  soundFiles.reserve(currentTrackedSounds.size());
  for (auto& [file, loaded] : currentTrackedSounds) soundFiles.push_back(file);
  for (const std::string& file : soundFiles) {
    // Reads localTrackedAssets, so this loop has to finish before the list is emptied below. A
    // sound used on this screen thus stays until the next call, unless it is used again before
    // then.
    if (file.empty() || contains(localTrackedAssets, file) || contains(dumpExclusions, file)) continue;
    // Whoever plays the sound keeps it; only the caches let go.
    Assets::get_cache()->clear(file);
    currentTrackedSounds.erase(file);
  }
  // From here on a picture or sound has to be asked for again to count as used.
  localTrackedAssets = {};
  Assets::get_cache()->clear("songs");
}

namespace {

// Builds a new record on each read, so adding or removing keys in it does not touch the real map.
Ref<platform::rt::Record> trackedAssetsRecord() {
  auto record = platform::rt::Record::newMap();
  for (auto& [key, graphic] : Paths::currentTrackedAssets) record->set(key, platform::rt::Value(graphic));
  return record;
}

Ref<platform::rt::Record> trackedSoundsRecord() {
  auto record = platform::rt::Record::newMap();
  for (auto& [file, loaded] : Paths::currentTrackedSounds) record->set(file, platform::rt::Value(loaded));
  return record;
}

}  // namespace

RT_REFLECT(Paths, "Paths") {
  using platform::rt::Value;
  // Registered by address, so reflection works on the same variables the functions above read, not
  // on copies.
  c.staticField("SOUND_EXT", &Paths::SOUND_EXT);
  c.staticField("VIDEO_EXT", &Paths::VIDEO_EXT);
  c.staticField("ignoreModFolders", &Paths::ignoreModFolders);
  c.staticField("currentModDirectory", &Paths::currentModDirectory);
  c.staticField("currentLevel", &Paths::currentLevel);
  c.staticField("localTrackedAssets", &Paths::localTrackedAssets);
  c.staticField("dumpExclusions", &Paths::dumpExclusions);
  // A snapshot by key: the map itself is the clean-ups' own.
  c.staticProperty("currentTrackedAssets", &trackedAssetsRecord);
  // The braces give defaults for the last parameters. A function pointer carries none of its C++
  // defaults, so they are repeated here and have to be kept in step with the declarations.
  c.staticMethod("getPreloadPath", &Paths::getPreloadPath, {""});
  c.staticMethod("getLibraryPathForce", &Paths::getLibraryPathForce);
  c.staticMethod("getLibraryPath", &Paths::getLibraryPath, {"preload"});
  c.staticMethod("getPath", &Paths::getPath, {Value()});
  c.staticMethod("file", &Paths::file, {"TEXT", Value()});
  c.staticMethod("txt", &Paths::txt, {Value()});
  c.staticMethod("xml", &Paths::xml, {Value()});
  c.staticMethod("json", &Paths::json, {Value()});
  c.staticMethod("lua", &Paths::lua, {Value()});
  c.staticMethod("mods", &Paths::mods, {""});
  c.staticMethod("modFolders", &Paths::modFolders);
  c.staticMethod("modsFont", &Paths::modsFont);
  c.staticMethod("modsJson", &Paths::modsJson);
  c.staticMethod("modsVideo", &Paths::modsVideo);
  c.staticMethod("modsSounds", &Paths::modsSounds);
  c.staticMethod("modsImages", &Paths::modsImages);
  c.staticMethod("modsXml", &Paths::modsXml);
  c.staticMethod("modsTxt", &Paths::modsTxt);
  c.staticMethod("modsAchievements", &Paths::modsAchievements);
  c.staticMethod("video", &Paths::video);
  c.staticMethod("font", &Paths::font);
  c.staticMethod("formatToSongPath", &Paths::formatToSongPath);
  c.staticMethod("setCurrentLevel", &Paths::setCurrentLevel);
  // Two defaults stand for the last two parameters, so a script need pass just the key and the
  // type.
  c.staticMethod("fileExists", &Paths::fileExists, {false, Value()});
  c.staticMethod("getTextFromFile", &Paths::getTextFromFile, {false});
  c.staticMethod("getModDirectories", &Paths::getModDirectories);
  c.staticMethod("returnGraphic", &Paths::returnGraphic, {Value()});
  c.staticMethod("image", &Paths::image, {Value()});
  c.staticProperty("missingGraphic", &Paths::get_missingGraphic);
  c.staticMethod("getSparrowAtlas", &Paths::getSparrowAtlas, {Value()});
  c.staticMethod("getPackerAtlas", &Paths::getPackerAtlas, {Value()});
  // A snapshot like the one for pictures, but keyed by file.
  c.staticProperty("currentTrackedSounds", &trackedSoundsRecord);
  c.staticMethod("returnSound", &Paths::returnSound, {Value()});
  c.staticMethod("sound", &Paths::sound, {Value()});
  c.staticMethod("soundRandom", &Paths::soundRandom, {Value()});
  c.staticMethod("music", &Paths::music, {Value()});
  c.staticMethod("inst", &Paths::inst);
  c.staticMethod("voices", &Paths::voices);
  c.staticMethod("excludeAsset", &Paths::excludeAsset);
  c.staticMethod("clearUnusedMemory", &Paths::clearUnusedMemory);
  c.staticMethod("clearStoredMemory", &Paths::clearStoredMemory, {false});
}
