#pragma once
// Where the game's content lives, and its loading. A short key ("menuBG",
// "data/week1.json", a song name) becomes a file of the active mod, of
// "mods/" itself, of the current level's library, of "shared" or of
// "assets/", in that order wherever mods are consulted. Images and sounds
// load once per key (images) or per file (sounds) and are tracked, so that
// screens can free what is no longer requested (clearStoredMemory, then
// clearUnusedMemory).
//
// Every path is relative to the game folder (the working folder). Keys come
// from content (charts, week and character files, scripts, mod folder
// names), so every read from disk goes through one rule: a key with a ".."
// part, a leading "/", a backslash or a NUL, or a path that would leave
// "assets/" and "mods/", is treated as missing, with a trace line.
//
// A missing image gives the trace line "oh no its returning null NOOOO" and
// a small placeholder graphic, never null: callers measure and cut what they
// get. The clean-ups never destroy a graphic a sprite still uses or one the
// engine keeps for itself; those stay cached until a later clean-up finds
// them unused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/media/Sound.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::graphics {
class FlxGraphic;
}
namespace flixel::graphics::frames {
class FlxAtlasFrames;
}

class Paths : public platform::rt::Object {
  RT_DECLARE_CLASS(Paths, platform::rt::Object)
 public:
  using Library = std::optional<std::string>;
  using GraphicRef = platform::rt::Ref<flixel::graphics::FlxGraphic>;
  using AtlasRef = platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames>;
  using SoundRef = platform::rt::Ref<platform::media::Sound>;

  Paths() = delete;

  static std::string SOUND_EXT;
  static std::string VIDEO_EXT;
  // Folder names directly under "mods/" that are kinds of content, not mods.
  static std::vector<std::string> ignoreModFolders;
  // The active mod's folder name; empty for none.
  static std::string currentModDirectory;
  // The current level library, lower case; none until setCurrentLevel.
  static std::optional<std::string> currentLevel;

  // -- Path builders (no disk access unless said) -----------------------------
  static std::string getPreloadPath(const std::string& file = "");
  static std::string getLibraryPathForce(const std::string& file, const std::string& library);
  static std::string getLibraryPath(const std::string& file, const std::string& library = "preload");
  // The level library, then "shared" (each when the asset service has the
  // file as `type`), else "assets/" + file untested. A given library wins
  // without a test. Mods are never looked at here.
  static std::string getPath(const std::string& file, const std::string& type, const Library& library = std::nullopt);
  static std::string file(const std::string& file, const std::string& type = "TEXT",
                          const Library& library = std::nullopt);
  static std::string txt(const std::string& key, const Library& library = std::nullopt);
  static std::string xml(const std::string& key, const Library& library = std::nullopt);
  static std::string json(const std::string& key, const Library& library = std::nullopt);
  static std::string lua(const std::string& key, const Library& library = std::nullopt);
  static std::string mods(const std::string& key = "");
  // The active mod's file when it is on disk, else "mods/" + key untested.
  static std::string modFolders(const std::string& key);
  static std::string modsFont(const std::string& key);
  static std::string modsJson(const std::string& key);
  static std::string modsVideo(const std::string& key);
  static std::string modsSounds(const std::string& path, const std::string& key);
  static std::string modsImages(const std::string& key);
  static std::string modsXml(const std::string& key);
  static std::string modsTxt(const std::string& key);
  static std::string modsAchievements(const std::string& key);
  static std::string video(const std::string& key);
  static std::string font(const std::string& key);
  // Lower case (ASCII letters only, so UTF-8 names stay intact), spaces as "-".
  // Makes the family names the screens ask for draw with the content's own
  // font files, as the content's list maps them ({"family": "file"}, files
  // beside the list).
  static void registerFontFamilies(const std::string& listPath = "assets/fonts/families.json");
  static std::string formatToSongPath(const std::string& path);
  static void setCurrentLevel(const std::string& name);

  // -- Queries -----------------------------------------------------------------
  // The active mod's folder, "mods/", then the asset service (any kind).
  // `skipMods` and `library` are accepted and change nothing.
  static bool fileExists(const std::string& key, const std::string& type, bool skipMods = false,
                         const Library& library = std::nullopt);
  // "mods/" + key (not the active mod's folder), "assets/" + key, then the
  // asset service's text (empty, with a trace line, when nothing has it).
  static std::string getTextFromFile(const std::string& key, bool skipMods = false);
  // The mod folders under "mods/", in the listing's order (sorted).
  static std::vector<std::string> getModDirectories();

  // -- The content rule --------------------------------------------------------
  // False, with a trace line, for a key that tries to leave the content
  // folders (a ".." part, a leading "/", a backslash or a NUL).
  static bool isSafeKey(std::string_view key);
  // A file or folder at `path` inside the content folders.
  static bool existsOnDisk(const std::string& path);
  // The file's text; none (traced when it exists but cannot be read) otherwise.
  static std::optional<std::string> readDisk(const std::string& path);

  // -- Loading and tracking ----------------------------------------------------
  // Graphics loaded by key, also in the engine's bitmap cache under the key.
  static std::unordered_map<std::string, GraphicRef> currentTrackedAssets;
  // Sounds loaded, by the file they were read from.
  static std::unordered_map<std::string, SoundRef> currentTrackedSounds;
  // Keys requested since the last clearStoredMemory (repeats kept); a sound
  // request also enters the file it was served from, so the sounds of the
  // screen that is running survive the next stored clean-up.
  static std::vector<std::string> localTrackedAssets;
  // Keys the clean-ups never free.
  static std::vector<std::string> dumpExclusions;

  // The most bytes the tracked pictures may take decoded together (four a
  // pixel): an image that would pass it is refused before it is decoded,
  // with one trace line naming the file and the bound, and shows as the
  // placeholder. A song's stage, characters and interface fit many times.
  static size_t maxPictureBytes;
  static constexpr size_t DEFAULT_MAX_PICTURE_BYTES = size_t{512} << 20;
  // The decoded bytes of the tracked pictures now.
  static size_t get_pictureBytes();

  // The graphic of "images/" + key + ".png": the mod folders first, then the
  // libraries. A missing or broken image gives the placeholder.
  static GraphicRef returnGraphic(const std::string& key, const Library& library = std::nullopt);
  static GraphicRef image(const std::string& key, const Library& library = std::nullopt);
  // The files a first load of each image key would decode (the mod folders'
  // file, else the libraries'), in the keys' order; keys already loaded,
  // refused or missing give none, nor a file that with the pictures held
  // and those listed before it would pass maxPictureBytes. Quiet: the loads
  // themselves report.
  static std::vector<std::string> imageFilesToLoad(const std::vector<std::string>& keys);
  // The placeholder for missing images: 16 x 16, shared, never freed by the
  // clean-ups and not in the bitmap cache.
  static GraphicRef get_missingGraphic();
  // A failed atlas description is traced and gives one frame over the whole image.
  static AtlasRef getSparrowAtlas(const std::string& key, const Library& library = std::nullopt);
  static AtlasRef getPackerAtlas(const std::string& key, const Library& library = std::nullopt);

  // path + "/" + key + ".ogg": the mod folders first, then the packaged tree
  // on disk (a library id's path). Once per file. A missing or undecodable
  // sound is traced and gives null, and is not kept: a later request tries
  // the disk again.
  static SoundRef returnSound(const std::string& path, const std::string& key, const Library& library = std::nullopt);
  static SoundRef sound(const std::string& key, const Library& library = std::nullopt);
  // key + a random integer from min to max.
  static SoundRef soundRandom(const std::string& key, int32_t min, int32_t max, const Library& library = std::nullopt);
  static SoundRef music(const std::string& key, const Library& library = std::nullopt);
  static SoundRef inst(const std::string& song);
  static SoundRef voices(const std::string& song);

  static void excludeAsset(const std::string& key);
  // Frees the tracked graphics not requested since the last clearStoredMemory.
  static void clearUnusedMemory();
  // Frees the cached graphics Paths did not load and the sounds not
  // requested since the last call, and starts a new period of requests.
  // `cleanUnused` has no effect.
  static void clearStoredMemory(bool cleanUnused = false);

 private:
  // The graphic, or null with the trace line.
  static GraphicRef loadGraphic(const std::string& key, const Library& library);
  // False, traced once a file, when the picture in `file` would pass maxPictureBytes.
  static bool pictureFits(const std::string& file);
  // Four bytes a pixel of the size the PNG header of `file` declares; none
  // without a PNG header.
  static std::optional<size_t> decodedBytesOf(const std::string& file);
  // True when the graphic may be freed: no sprite draws it and the engine
  // does not keep it for itself.
  static bool isFreeable(const GraphicRef& graphic);
  // Out of both caches, then destroyed.
  static void freeGraphic(const std::string& key, const GraphicRef& graphic);
  // The sound tracked for `file`, loading it when it is not; null (traced)
  // when the file is missing or does not decode.
  // `missingAs`, when given, is the path a missing file's trace names.
  static SoundRef trackedSound(const std::string& file, const std::string& missingAs = "");
  static AtlasRef readAtlas(const std::string& key, const GraphicRef& graphic, const std::string& description,
                            bool sparrow);
};
