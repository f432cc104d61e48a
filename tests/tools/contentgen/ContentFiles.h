#pragma once
// Reading the generated content tree the way the game's loaders will: the
// folder layout and lookups, the atlas descriptions, chart tempo maps and
// decoded audio. Shared by the content tests.

#include <simdjson.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace contentfiles {

// The generated game folder's assets/ (the build's own output).
std::filesystem::path root();

std::string readText(const std::filesystem::path& path);

// A value looked up in a parsed file, or why there is none. Lookups chain
// (file["song"]["notes"].at(0)) and carry the first fault along, so only
// the helpers below report it.
using Json = simdjson::simdjson_result<simdjson::dom::element>;

// A parsed JSON file. Its values point into its parser, which is reused on
// every parse, so each file owns a parser of its own and its values are
// read only while the file lives.
class JsonFile {
 public:
  explicit JsonFile(const std::filesystem::path& path);

  operator Json() const { return _root; }  // the root, as each helper takes it
  Json operator[](std::string_view key) const { return _root[key]; }

 private:
  std::unique_ptr<simdjson::dom::parser> _parser;
  simdjson::padded_string _text;
  Json _root;
};
// Parses or fails the current test with the file's name.
JsonFile readJson(const std::filesystem::path& path);

// Each of these fails the current test when the lookup failed or found a
// value of another type, and gives 0, "", false or nothing.
double number(const Json& value);
int integer(const Json& value);
bool flag(const Json& value);
std::string text(const Json& value);
std::vector<Json> items(const Json& array);
size_t size(const Json& array);
// These only ask, and say no for a failed lookup.
bool has(const Json& object, std::string_view key);
bool isObject(const Json& value);
bool isArray(const Json& value);
bool isString(const Json& value);
bool isNumber(const Json& value);

// True when every component of `relative` exists under `base` spelled with
// exactly this case (a case-insensitive file system would hide a mismatch).
bool existsWithExactCase(const std::filesystem::path& base, const std::string& relative);

// The loaders' path rules. A later `Paths` replaces these: each returns the
// files the game reads for a key, relative to assets/.
enum class Loader { Image, SparrowAtlas, PackerAtlas, Sound, Music, Inst, Voices, Font, File };
const char* loaderName(Loader loader);
std::vector<std::string> filesFor(Loader loader, const std::string& key);
// Lower case, spaces as "-".
std::string formatToSongPath(const std::string& name);

struct Frame {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  // A trimmed Sparrow frame: where its stored pixels sit in the drawn frame
  // (frameX and frameY are minus that place) and the drawn frame's size.
  // An untrimmed frame is its stored pixels: 0, 0, width, height.
  int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
};
// Frames of images/<key> in file order: the packer text when <key>.txt
// exists, the Sparrow XML otherwise.
std::vector<Frame> atlasFrames(const std::string& key);
// The same for the atlas at `base` (its path without the extension).
std::vector<Frame> atlasFramesAt(const std::filesystem::path& base);

// Frames whose names start with `prefix`, as the animation controller picks them.
std::vector<Frame> framesWithPrefix(const std::vector<Frame>& frames, const std::string& prefix);

struct PngSize {
  int width = 0, height = 0;
};
PngSize pngSize(const std::filesystem::path& path);

// A chart's tempo map: the start time (ms) and step length (ms) of each
// section, from "bpm" and each section's "changeBPM"/"bpm".
struct SectionTiming {
  double startMs, stepMs, bpm;
};
std::vector<SectionTiming> tempoMapOf(const Json& song);

struct Audio {
  int channels = 0;
  int rate = 0;
  std::vector<float> mono;         // channels mixed
  std::vector<float> interleaved;  // every channel's samples, frame by frame
};
// Decodes the whole file (or only its length when `lengthOnly`).
Audio decodeOgg(const std::filesystem::path& path);
double oggSeconds(const std::filesystem::path& path);

// Onset times in ms: rises of the peak envelope (the loudest sample of the
// last `windowMs`, in 1-ms frames) through a threshold, a fraction of the
// loud level; re-armed once it has stayed below a lower fraction for
// `quietMs`. `lowpassHz` > 0 filters first, to hear only low drums.
struct OnsetRule {
  double lowpassHz = 0;
  double windowMs = 1;
  double threshold = 0.5;
  double rearm = 0.2;
  double quietMs = 10;
};
std::vector<double> onsets(const Audio& audio, const OnsetRule& rule);

}  // namespace contentfiles
