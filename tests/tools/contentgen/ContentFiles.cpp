/*
 * Turns files of the generated tree into plain values that the tests can compare. JSON lookups
 * hand their error along until a typed reader such as number or text reports it as a non-fatal
 * failure and gives an empty value, so a test runs on after a bad lookup. Charts become section
 * start times in tempoMapOf, and Ogg files become samples in decodeOgg and then onset times in
 * onsets; both are in milliseconds, which lets notes and sounds be compared directly. Nothing is
 * cached between calls: each one reads its file again.
 */
#include "ContentFiles.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace contentfiles {

// The folder is a macro set by the build, so it is fixed when the tests are compiled.
fs::path root() { return fs::path(DV_CONTENT_DIR); }

// Binary mode keeps every byte, which pngSize and the exact text comparisons need. A file that
// cannot be opened gives an empty string and no failure here.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The members are initialised in the order the class declares them, and parsing needs the parser
// and the text first. The parser sits on the heap so that its address, which the values point to,
// survives a move of the JsonFile. After a parse error the object still exists, and lookups in it
// carry that error.
JsonFile::JsonFile(const fs::path& path)
    : _parser(std::make_unique<simdjson::dom::parser>()), _text(readText(path)), _root(_parser->parse(_text)) {
  EXPECT_EQ(_root.error(), simdjson::SUCCESS) << path << " is not JSON: " << simdjson::error_message(_root.error());
}

JsonFile readJson(const fs::path& path) { return JsonFile(path); }

namespace {

// Reports a failed lookup or a value of another type than `what`.
bool lookedUp(simdjson::error_code error, const char* what) {
  if (error == simdjson::SUCCESS) return true;
  ADD_FAILURE() << "wanted a JSON " << what << ": " << simdjson::error_message(error);
  return false;
}

}  // namespace

// Whole numbers are accepted as well, so a bpm of 120 and one of 120.5 both read.
double number(const Json& value) {
  double d = 0;
  return lookedUp(value.get(d), "number") ? d : 0;
}

// Stricter than number: 16 reads, but 16.0 is a floating-point value in simdjson and fails.
int integer(const Json& value) {
  int64_t i = 0;
  if (!lookedUp(value.get(i), "integer")) return 0;
  // Without the range check the cast would wrap, turning 4294967297 into 1.
  if (!std::in_range<int>(i)) {
    ADD_FAILURE() << i << " is out of int range";
    return 0;
  }
  return static_cast<int>(i);
}

bool flag(const Json& value) {
  bool b = false;
  return lookedUp(value.get(b), "bool") && b;
}

// Copies the characters out of the parser's memory, so the result may outlive the file.
std::string text(const Json& value) {
  std::string_view t;
  return lookedUp(value.get(t), "string") ? std::string(t) : std::string();
}

// The elements are wrapped as lookup results again so that callers can go on chaining. They still
// point into the file's parser and must not outlive it.
std::vector<Json> items(const Json& array) {
  simdjson::dom::array a;
  std::vector<Json> out;
  if (lookedUp(array.get(a), "array"))
    for (simdjson::dom::element item : a) out.emplace_back(std::move(item));
  return out;
}

size_t size(const Json& array) {
  simdjson::dom::array a;
  return lookedUp(array.get(a), "array") ? a.size() : 0;
}

bool has(const Json& object, std::string_view key) { return object[key].error() == simdjson::SUCCESS; }

bool isObject(const Json& value) { return value.is_object(); }
bool isArray(const Json& value) { return value.is_array(); }
bool isString(const Json& value) { return value.is_string(); }
bool isNumber(const Json& value) { return value.is_number(); }

// Compares each component with the names the directory itself lists, because asking whether the
// path exists would accept "Images" for "images" on some file systems. An empty relative path has
// no components and gives true.
bool existsWithExactCase(const fs::path& base, const std::string& relative) {
  fs::path at = base;
  for (const fs::path& part : fs::path(relative)) {
    // A plain file in the middle of the path ends the search here; iterating over it would throw.
    if (!fs::is_directory(at)) return false;
    bool found = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(at))
      if (entry.path().filename() == part) found = true;
    if (!found) return false;
    at /= part;
  }
  return true;
}

const char* loaderName(Loader loader) {
  switch (loader) {
    case Loader::Image: return "image";
    case Loader::SparrowAtlas: return "getSparrowAtlas";
    case Loader::PackerAtlas: return "getPackerAtlas";
    case Loader::Sound: return "sound";
    case Loader::Music: return "music";
    case Loader::Inst: return "inst";
    case Loader::Voices: return "voices";
    case Loader::Font: return "font";
    default: return "file";
  }
}

// "Copper Tide" becomes "copper-tide", and two spaces become two dashes. The cast to unsigned char
// is needed because tolower is undefined for negative values.
std::string formatToSongPath(const std::string& name) {
  std::string out;
  for (char c : name) out += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// An atlas key stands for two files, the picture and its description, and both are needed. Song
// keys are display names and are formatted here, while font and plain file keys already carry
// their extension.
std::vector<std::string> filesFor(Loader loader, const std::string& key) {
  switch (loader) {
    case Loader::Image: return {"images/" + key + ".png"};
    case Loader::SparrowAtlas: return {"images/" + key + ".png", "images/" + key + ".xml"};
    case Loader::PackerAtlas: return {"images/" + key + ".png", "images/" + key + ".txt"};
    case Loader::Sound: return {"sounds/" + key + ".ogg"};
    case Loader::Music: return {"music/" + key + ".ogg"};
    case Loader::Inst: return {"songs/" + formatToSongPath(key) + "/Inst.ogg"};
    case Loader::Voices: return {"songs/" + formatToSongPath(key) + "/Voices.ogg"};
    case Loader::Font: return {"fonts/" + key};
    default: return {key};
  }
}

std::vector<Frame> atlasFrames(const std::string& key) { return atlasFramesAt(root() / "images" / key); }

// The extension is appended, not replaced, so a dot in the key stays. When both descriptions exist
// the packer text is read and the XML ignored.
std::vector<Frame> atlasFramesAt(const fs::path& base) {
  std::vector<Frame> frames;
  fs::path packer = base;
  packer += ".txt";
  if (fs::exists(packer)) {
    std::istringstream in(readText(packer));
    std::string line;
    while (std::getline(in, line)) {
      // "idle_0 = 0 0 120 200" gives the name idle_0 and a frame of 120 by 200 at 0, 0. Lines
      // without the separator, such as a blank last one, are skipped.
      size_t eq = line.find(" = ");
      if (eq == std::string::npos) continue;
      Frame f;
      f.name = line.substr(0, eq);
      std::istringstream numbers(line.substr(eq + 3));
      numbers >> f.x >> f.y >> f.width >> f.height;
      f.frameWidth = f.width;
      f.frameHeight = f.height;
      frames.push_back(f);
    }
    return frames;
  }
  pugi::xml_document doc;
  fs::path xml = base;
  xml += ".xml";
  // Not fatal: after a failed load there are no nodes to walk, and the caller gets an empty list.
  EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
  for (pugi::xml_node n : doc.child("TextureAtlas").children("SubTexture")) {
    Frame f{n.attribute("name").value(), n.attribute("x").as_int(), n.attribute("y").as_int(),
            n.attribute("width").as_int(), n.attribute("height").as_int()};
    f.frameX = n.attribute("frameX").as_int();
    f.frameY = n.attribute("frameY").as_int();
    // A frame without these attributes is untrimmed and takes its stored size. One stored 120 wide
    // with a frameWidth of 160 and a frameX of -20 is drawn 160 wide, with 20 empty pixels on its
    // left.
    f.frameWidth = n.attribute("frameWidth").as_int(f.width);
    f.frameHeight = n.attribute("frameHeight").as_int(f.height);
    frames.push_back(f);
  }
  return frames;
}

// Searching backwards from position 0 can match only at the start of the name. Case counts, and an
// empty prefix matches every frame.
std::vector<Frame> framesWithPrefix(const std::vector<Frame>& frames, const std::string& prefix) {
  std::vector<Frame> out;
  for (const Frame& f : frames)
    if (f.name.rfind(prefix, 0) == 0) out.push_back(f);
  return out;
}

// A PNG opens with an 8-byte signature, then a chunk length and type of 4 bytes each, so width is
// at byte 16 and height at 20. Anything shorter than 24 bytes or without the signature's letters
// gives 0 by 0.
PngSize pngSize(const fs::path& path) {
  std::string bytes = readText(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {};
  // Big-endian: the bytes 00 00 01 2C make 300. Going through uint8_t first stops bytes from 80
  // upwards being sign-extended where char is signed.
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

std::vector<SectionTiming> tempoMapOf(const Json& song) {
  std::vector<SectionTiming> map;
  double bpm = number(song["bpm"]), start = 0;
  for (Json section : items(song["notes"])) {
    // Asking has first lets a section leave out changeBPM without failing the test. A new bpm
    // stays in force for the following sections.
    if (has(section, "changeBPM") && flag(section["changeBPM"])) bpm = number(section["bpm"]);
    // A step is a quarter of a beat, 60000 / bpm / 4. At 140 bpm it is about 107.14 ms, so sixteen
    // 16-step sections end at about 27428.57 ms; at 160 bpm it is 93.75 ms and a section lasts
    // 1500 ms.
    double step = 15000.0 / bpm;
    map.push_back({start, step, bpm});
    start += step * integer(section["lengthInSteps"]);
  }
  map.push_back({start, 15000.0 / bpm, bpm});  // the end of the last section
  return map;
}

namespace {

// Closes the file on every way out of its scope, and only if opening it worked. It must not be
// copied, since both copies would clear the same handle.
struct OggFile {
  OggVorbis_File vf;
  bool open = false;
  explicit OggFile(const fs::path& path) { open = ov_fopen(path.c_str(), &vf) == 0; }
  ~OggFile() {
    if (open) ov_clear(&vf);
  }
};

}  // namespace

double oggSeconds(const fs::path& path) {
  OggFile file(path);
  EXPECT_TRUE(file.open) << path;
  return file.open ? ov_time_total(&file.vf, -1) : 0;
}

Audio decodeOgg(const fs::path& path) {
  Audio audio;
  OggFile file(path);
  EXPECT_TRUE(file.open) << path;
  if (!file.open) return audio;
  vorbis_info* info = ov_info(&file.vf, -1);
  audio.channels = info->channels;
  audio.rate = static_cast<int>(info->rate);
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // The decoder owns the sample buffers, one per channel, and may reuse them on the next call,
    // so they are copied out at once.
    long n = ov_read_float(&file.vf, &pcm, 4096, &section);
    if (n <= 0) break;
    for (long i = 0; i < n; ++i) {
      float sum = 0;
      for (int ch = 0; ch < audio.channels; ++ch) {
        sum += pcm[ch][i];
        audio.interleaved.push_back(pcm[ch][i]);
      }
      // The mean and not the sum, so mono keeps the scale of the channels: 0.8 and 0.4 give 0.6.
      audio.mono.push_back(sum / static_cast<float>(audio.channels));
    }
  }
  return audio;
}

std::vector<double> onsets(const Audio& audio, const OnsetRule& rule) {
  // Whole samples per millisecond: 44 at 44100 Hz, so a frame is slightly under 1 ms. Onset times
  // are worked out from the sample position, not the frame number, so the difference does not add
  // up.
  const size_t hop = static_cast<size_t>(audio.rate / 1000);
  std::vector<double> signal(audio.mono.begin(), audio.mono.end());
  if (rule.lowpassHz > 0) {
    // A one-pole low pass: the output moves a fraction k towards each sample. For 200 Hz at 44100
    // Hz, k is about 0.028. The filtered value replaces the sample in place.
    double k = 1 - std::exp(-2 * M_PI * rule.lowpassHz / audio.rate), y = 0;
    for (double& s : signal) s = y += (s - y) * k;
  }
  std::vector<double> peaks;
  for (size_t at = 0; at + hop <= signal.size(); at += hop) {
    double peak = 0;
    for (size_t i = at; i < at + hop; ++i) peak = std::max(peak, std::fabs(signal[i]));
    peaks.push_back(peak);
  }
  // Trailing maximum: rises at once, falls only after a whole window, so a
  // low tone's zero crossings do not look like silence.
  const size_t window = static_cast<size_t>(std::max(1.0, rule.windowMs));
  // With a 12-frame window, frame 20 looks at frames 9 to 20 and frame 3 at 0 to 3. The test on i
  // keeps the unsigned subtraction from wrapping near the start.
  std::vector<double> envelope(peaks.size());
  for (size_t i = 0; i < peaks.size(); ++i)
    envelope[i] = *std::max_element(peaks.begin() + static_cast<ptrdiff_t>(i + 1 >= window ? i + 1 - window : 0),
                                    peaks.begin() + static_cast<ptrdiff_t>(i + 1));
  std::vector<double> sorted = envelope;
  std::sort(sorted.begin(), sorted.end());
  // The 99th percentile, entry 990 of 1000, stands for the loud level, so that a single click does
  // not raise the threshold for the whole song.
  double loud = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
  std::vector<double> found;
  // Armed from the start, so a sound in the very first frame counts as an onset.
  bool armed = true;
  int quiet = 0;
  for (size_t i = 0; i < envelope.size(); ++i) {
    // With a loud level of 0.8, a threshold of 0.5 and a rearm of 0.3, an onset fires at 0.4 and
    // the next has to wait for the envelope to stay under 0.24 for quietMs frames in a row. One
    // louder frame starts that count again, so a wavering tail does not fire twice.
    if (armed && envelope[i] >= rule.threshold * loud) {
      found.push_back(static_cast<double>(i * hop) * 1000.0 / audio.rate);
      armed = false;
      quiet = 0;
    } else if (!armed) {
      quiet = envelope[i] < rule.rearm * loud ? quiet + 1 : 0;
      if (quiet >= rule.quietMs) armed = true;
    }
  }
  return found;
}

}  // namespace contentfiles
