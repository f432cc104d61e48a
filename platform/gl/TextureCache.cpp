#include "platform/gl/TextureCache.h"

#include "platform/display/BitmapData.h"
#include "platform/gl/GlContext.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::gl {

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

Texture& TextureCache::get(const display::BitmapData& bitmap) {
  auto it = _entries.find(&bitmap);
  // Another bitmap may live where a freed one was.
  if (it != _entries.end() && it->second.bitmap.get() != &bitmap) {
    _entries.erase(it);
    it = _entries.end();
  }
  if (it == _entries.end()) {
    Entry entry;
    entry.bitmap = const_cast<display::BitmapData*>(&bitmap);
    entry.texture = rt::make<Texture>();
    it = _entries.emplace(&bitmap, std::move(entry)).first;
    it->second.texture->sourceVersion = bitmap.get_version() + 1;  // never equal: first use uploads
  }
  Texture& texture = *it->second.texture;
  if (texture.sourceVersion != bitmap.get_version()) {
    texture.uploadARGB(bitmap.pixelsForUpload().data(), bitmap.get_width(), bitmap.get_height(), false);
    texture.sourceVersion = bitmap.get_version();
    // The card has them now; a decoded picture can be decoded again if read.
    if (releaseAfterUpload) const_cast<display::BitmapData&>(bitmap).releasePixels();
  }
  return texture;
}

void TextureCache::sweep() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (!it->second.bitmap) {
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::clear() { _entries.clear(); }

}  // namespace platform::gl

RT_REFLECT(platform::gl::TextureCache, "platform.gl.TextureCache") {
  c.property("size", &TextureCache::get_size);
  c.method("sweep", &TextureCache::sweep);
}
