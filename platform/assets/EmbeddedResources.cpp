/*
 * Keeps one table for the whole program that maps a name to a generator and, once that has run, to
 * the bytes it made. Registration only stores the generator; the first getBytes() runs it, and
 * later reads get the same stored bytes. Images take the same path, so a picture goes from bitmap
 * to PNG and back through the decoder.
 */
#include "platform/assets/EmbeddedResources.h"

#include <map>
#include <optional>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

namespace platform::assets {

namespace {

struct Entry {
  EmbeddedResources::BytesGenerator generate;
  // Unset means the generator has not finished yet; a set but empty vector is a final answer.
  std::optional<std::vector<uint8_t>> bytes;
};

std::map<std::string, Entry>& entries() {
  static std::map<std::string, Entry> table;
  return table;
}

}  // namespace

void EmbeddedResources::add(const std::string& resourceName, BytesGenerator generate) {
  // Replacing an entry destroys the bytes made for the old one, so a span handed out earlier for
  // this name must no longer be used.
  entries()[resourceName] = Entry{std::move(generate), std::nullopt};
}

void EmbeddedResources::addImage(const std::string& resourceName, ImageGenerator generate) {
  add(resourceName, [generate = std::move(generate)]() -> std::vector<uint8_t> {
    auto bitmap = generate ? generate() : nullptr;
    return bitmap ? bitmap->encodePng() : std::vector<uint8_t>();
  });
}

bool EmbeddedResources::has(const std::string& resourceName) { return entries().count(resourceName) != 0; }

std::span<const uint8_t> EmbeddedResources::getBytes(const std::string& resourceName) {
  auto found = entries().find(resourceName);
  if (found == entries().end()) return {};
  Entry& entry = found->second;
  if (!entry.bytes) {
    try {
      entry.bytes = entry.generate ? entry.generate() : std::vector<uint8_t>();
    } catch (const std::exception& e) {
      RT_TRACE("Could not make the built-in resource " + resourceName + ": " + e.what());
      // A failure is stored as empty bytes, so the generator is not run and traced again on the
      // next read.
      entry.bytes = std::vector<uint8_t>();
    }
  }
  return *entry.bytes;
}

platform::rt::Ref<display::BitmapData> EmbeddedResources::getBitmapData(const std::string& resourceName) {
  std::span<const uint8_t> bytes = getBytes(resourceName);
  if (bytes.empty()) return nullptr;
  try {
    return display::BitmapData::fromBytes(bytes);
  } catch (const std::exception& e) {
    RT_TRACE("The built-in resource " + resourceName + " is not an image: " + e.what());
    return nullptr;
  }
}

std::vector<std::string> EmbeddedResources::list() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries()) names.push_back(name);
  return names;
}

}  // namespace platform::assets

RT_REFLECT(platform::assets::EmbeddedResources, "lime.utils.EmbeddedResources") {
  c.staticMethod("has", &EmbeddedResources::has);
  c.staticMethod("getBitmapData", &EmbeddedResources::getBitmapData);
  c.staticMethod("list", &EmbeddedResources::list);
}
