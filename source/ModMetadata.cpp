/*
 * Reads a mod folder's pack.json into name, description, colour and restart flag, and works out
 * the icon's frame count from the PNG header alone, without decoding the image. The constructor
 * fills in defaults first, so each early return leaves a usable object. Both entry points check
 * the folder name before building a path from it, and catch runtime errors raised while reading.
 */
#include "ModMetadata.h"

#include <algorithm>

#include "ModsList.h"
#include "Paths.h"
#include "platform/assets/ContentPath.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"

using platform::rt::FileSystem;
using platform::rt::Value;

namespace {

// Clamps to 0..255 and drops the fraction: 300 gives 255, 127.9 gives 127, -4 gives 0. The negated
// test also sends NaN to 0, which must not reach the cast.
uint32_t channel(const Value& v) {
  double n = v.isNumber() ? v.asFloat() : 0;
  if (!(n > 0)) return 0;
  return n >= 255 ? 255u : static_cast<uint32_t>(n);
}

std::string textOf(const Value& v) { return v.isString() ? v.asString() : v.toString(); }

// Text does not count as true, not even "true"; a number does unless it is 0.
bool truthOf(const Value& v) {
  if (v.isBool()) return v.asBool();
  if (v.isNumber()) return v.asFloat() != 0;
  return false;
}

// Width and height from a PNG's header chunk; false when it is not one.
bool pngSize(const std::string& path, int32_t& width, int32_t& height) {
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> bytes = FileSystem::getBytes(path, FileSystem::IMAGE_LIMIT);
  // The size needs 24 bytes: 8 of signature, 8 for the first chunk's length and type, then width
  // at 16 and height at 20.
  if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin())) return false;
  // PNG stores numbers with the high byte first: 0, 0, 1, 44 reads as 256 + 44 = 300.
  auto word = [&](size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
  };
  // Capped before the cast, so that a huge stored value cannot turn into a negative size.
  width = static_cast<int32_t>(std::min<uint32_t>(word(16), 0x7FFFFFFF));
  height = static_cast<int32_t>(std::min<uint32_t>(word(20), 0x7FFFFFFF));
  return true;
}

}  // namespace

ModMetadata::ModMetadata(const std::string& folder)
    : folder(folder), name(folder), description(NO_DESCRIPTION) {
  if (!ModsList::isPlainFolderName(folder)) return;
  std::string path = "mods/" + folder + "/pack.json";
  if (!FileSystem::exists(path) || FileSystem::isDirectory(path)) return;
  Value pack;
  try {
    // Through the content rule: a pack file linked from outside is refused.
    std::optional<std::string> text = Paths::readDisk(path);
    // An empty file counts as missing without a trace, as it never reaches the parser.
    if (!text || text->empty()) return;
    pack = platform::rt::Json::parse(*text);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("The pack file \"" + path + "\" is skipped: " + e.get_message());
    return;
  }
  if (!pack.isRecord()) return;
  Value colorValue = pack.get("color"), descriptionValue = pack.get("description"), nameValue = pack.get("name");
  // A null or empty name keeps the folder's name set above; the description below keeps its
  // default in the same way.
  if (!nameValue.isNull() && !textOf(nameValue).empty()) name = textOf(nameValue);
  if (!descriptionValue.isNull() && !textOf(descriptionValue).empty()) description = textOf(descriptionValue);
  if (colorValue.isArray()) {
    auto rgb = colorValue.asArray();
    // A shorter array keeps DEFAULT_COLOR. Entries past the third are ignored and alpha is fixed
    // at opaque: [255, 0, 128] becomes 0xFFFF0080.
    if (rgb->get_length() >= 3)
      color = 0xFF000000u | channel(rgb->items[0]) << 16 | channel(rgb->items[1]) << 8 | channel(rgb->items[2]);
  }
  restart = truthOf(pack.get("restart"));
}

int32_t ModMetadata::frameCountOf(int32_t width, int32_t height) {
  if (width < ICON_FRAME_SIZE || height < ICON_FRAME_SIZE) return 0;
  // Each division drops partial frames: 450 x 300 gives 3 * 2 = 6, and 449 x 300 gives 2 * 2 = 4.
  // The product is taken in 64 bits because two large quotients can exceed 32.
  int64_t frames = int64_t{width / ICON_FRAME_SIZE} * (height / ICON_FRAME_SIZE);
  return static_cast<int32_t>(std::min<int64_t>(frames, 0x7FFFFFFF));
}

int32_t ModMetadata::iconFrameCount(const std::string& folder) {
  if (!ModsList::isPlainFolderName(folder)) return 0;
  std::string path = "mods/" + folder + "/pack.png";
  if (!FileSystem::exists(path) || FileSystem::isDirectory(path)) return 0;
  // A path that does not resolve within the content rule counts as no icon, before its bytes are
  // read.
  if (platform::assets::ContentPath::resolve(path, "").empty()) return 0;
  int32_t width = 0, height = 0;
  try {
    if (!pngSize(path, width, height)) {
      RT_TRACE("The icon \"" + path + "\" is not a PNG image");
      return 0;
    }
  } catch (const platform::rt::Error& e) {
    RT_TRACE("The icon \"" + path + "\" cannot be read: " + e.get_message());
    return 0;
  }
  return frameCountOf(width, height);
}

RT_REFLECT(ModMetadata, "ModMetadata") {
  using T = ModMetadata;
  c.constructor<std::string>();
  c.field("folder", &T::folder);
  c.field("name", &T::name);
  c.field("description", &T::description);
  c.field("color", &T::color);
  c.field("restart", &T::restart);
  c.field("alphabet", &T::alphabet);
  c.field("icon", &T::icon);
  c.staticMethod("iconFrameCount", &T::iconFrameCount);
}
