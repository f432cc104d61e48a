#include "platform/gl/TextureCache.h"

#include <malloc.h>

#include "platform/display/BitmapData.h"
#include "platform/gl/GlContext.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::gl {

namespace {
// Below this, uploads since the last trim are too small to leave holes
// worth a walk over the heap (a trim costs about a millisecond).
constexpr size_t kTrimAfterFreedBytes = 4u << 20;
// The first frame of a screen uploads all its pictures: were the heap given
// back only at the frame's end, every decoded picture's hole would be held
// beside every texture at once (tens of megabytes over the screen's own
// need, for that frame). Past this much let go inside one frame, the heap
// is trimmed right away.
constexpr size_t kTrimWithinFrameBytes = 16u << 20;
}  // namespace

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
    // Only pixels let go leave holes in the heap: a text or a canvas drawn
    // again and uploaded every frame frees nothing, and trimming the whole
    // heap for it would only make the next frames fault their memory back.
    if (releaseAfterUpload && const_cast<display::BitmapData&>(bitmap).releasePixels()) {
      _freedBytes += static_cast<size_t>(bitmap.get_width()) * static_cast<size_t>(bitmap.get_height()) * 4;
      if (_freedBytes >= kTrimWithinFrameBytes) trimHeap();
    }
  }
  return texture;
}

void TextureCache::trimHeap() {
  _freedBytes = 0;
  ++_trims;
  malloc_trim(0);
}

void TextureCache::sweep() {
  size_t dropped = 0;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (!it->second.bitmap) {
      const Texture& texture = *it->second.texture;
      dropped += static_cast<size_t>(texture.get_width()) * static_cast<size_t>(texture.get_height()) * 4;
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
  _freedBytes += dropped;
  if (_freedBytes >= kTrimAfterFreedBytes) trimHeap();
}

void TextureCache::clear() { _entries.clear(); }

}  // namespace platform::gl

RT_REFLECT(platform::gl::TextureCache, "platform.gl.TextureCache") {
  c.property("size", &TextureCache::get_size);
  c.property("trims", &TextureCache::get_trims);
  c.method("sweep", &TextureCache::sweep);
}
