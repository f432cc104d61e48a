#pragma once
// Resources built into the program, by resource name (for example
// "__ASSET__:bitmap_flixel_input_mouse__FlxMouse_GraphicCursor"). Their
// contents are made by code, not read from files: each entry registers a
// generator, run once on first use; the bytes are kept for the rest of the
// run. Images are stored as PNG bytes, so embedded image classes decode them
// the way they would decode a file.
//
//   // in a static-init step of the owning class:
//   EmbeddedResources::addImage(NAME, [] { return drawMyPicture(); });
//   // anywhere:
//   if (EmbeddedResources::has(NAME)) bitmap->loadPng(EmbeddedResources::getBytes(NAME));

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::assets {

class EmbeddedResources : public platform::rt::Object {
  RT_DECLARE_CLASS(EmbeddedResources, platform::rt::Object)
 public:
  using BytesGenerator = std::function<std::vector<uint8_t>()>;
  using ImageGenerator = std::function<platform::rt::Ref<display::BitmapData>()>;

  EmbeddedResources() = delete;

  // A later registration under the same name replaces the earlier one.
  static void add(const std::string& resourceName, BytesGenerator generate);
  // The image is encoded as PNG when first asked for.
  static void addImage(const std::string& resourceName, ImageGenerator generate);
  static bool has(const std::string& resourceName);
  // The resource's bytes; empty for an unknown name or a generator that failed.
  static std::span<const uint8_t> getBytes(const std::string& resourceName);
  // A new bitmap decoded from an image resource; null when there is none.
  static platform::rt::Ref<display::BitmapData> getBitmapData(const std::string& resourceName);
  static std::vector<std::string> list();
};

}  // namespace platform::assets
