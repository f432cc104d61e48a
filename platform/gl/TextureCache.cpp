#include "platform/gl/TextureCache.h"

#include <malloc.h>

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngStream.h"
#include "platform/gl/GlContext.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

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

TextureCache::Entry& TextureCache::entryFor(const display::BitmapData& bitmap) {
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
  return it->second;
}

Texture& TextureCache::get(const display::BitmapData& bitmap) {
  Entry& entry = entryFor(bitmap);
  Texture& texture = *entry.texture;
  if (texture.sourceVersion == bitmap.get_version()) return texture;
  if (bitmap.get_stream() && !releaseAfterUpload) bitmap.endStream();
  while (bitmap.get_stream()) {
    if (takeBands(bitmap, entry, std::chrono::milliseconds(2))) break;
    takeDecodedBands();
  }
  if (texture.sourceVersion != bitmap.get_version()) uploadWhole(bitmap, texture);
  return texture;
}

void TextureCache::uploadWhole(const display::BitmapData& bitmap, Texture& texture) {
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

bool TextureCache::takeBands(const display::BitmapData& bitmap, Entry& entry, std::chrono::microseconds wait) {
  const std::shared_ptr<display::PngStream> stream = bitmap.get_stream();
  Texture& texture = *entry.texture;
  display::PngStream::Band band;
  for (;;) {
    switch (stream->next(band, wait)) {
      case display::PngStream::Next::NOT_YET:
        return false;
      case display::PngStream::Next::BAND:
        if (band.firstRow != entry.streamedRows) {
          // Another cache took the rows before these: this texture is made
          // from the whole picture instead.
          bitmap.endStream();
          return true;
        }
        texture.uploadBandRGBA(band.rgba, bitmap.get_width(), bitmap.get_height(), band.firstRow, band.rows);
        entry.streamedRows = band.firstRow + band.rows;
        stream->done(band);
        wait = std::chrono::microseconds(0);
        break;
      case display::PngStream::Next::END: {
        const std::string error = stream->get_error();
        if (!error.empty() || entry.streamedRows < bitmap.get_height())
          RT_TRACE("Image \"" + stream->get_name() + "\" is damaged from row " + std::to_string(entry.streamedRows) +
                   " on (" + (error.empty() ? std::string("no more data") : error) + "): the rest is left clear");
        if (entry.streamedRows > 0) {
          texture.finishBands();
          texture.sourceVersion = bitmap.get_version();
        }
        bitmap.endStream();
        return true;
      }
    }
  }
}

void TextureCache::takeDecodedBands() {
  if (display::BitmapData::streamingBitmaps().empty()) return;
  const std::vector<display::BitmapData*> streaming = display::BitmapData::streamingBitmaps();
  for (display::BitmapData* bitmap : streaming)
    if (bitmap->get_stream()) takeBands(*bitmap, entryFor(*bitmap), std::chrono::microseconds(0));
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
