#include "engine/system/EmbeddedImage.h"

#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace flixel::system {

EmbeddedImage::EmbeddedImage(const std::string& resourceName, bool transparent, uint32_t fillColor)
    : BitmapData(0, 0, transparent, fillColor), _resourceName(resourceName) {}

void EmbeddedImage::constructed() {
  BitmapData::constructed();
  auto bytes = platform::assets::EmbeddedResources::getBytes(_resourceName);
  if (bytes.empty()) return;
  try {
    loadPng(bytes);
  } catch (const platform::rt::Error&) {
    // Not a picture: the image stays 0 x 0, as with no resource at all.
  }
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::EmbeddedImage, "flixel.system.EmbeddedImage") {}
