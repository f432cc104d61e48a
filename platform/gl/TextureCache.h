#pragma once
// The textures of bitmaps: one per bitmap, uploaded on first use and again
// whenever the bitmap's version moved on. Entries of bitmaps that are gone
// are dropped by sweep().

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/display/BitmapData.h"
#include "platform/gl/Texture.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

namespace platform::gl {

class TextureCache : public rt::Object {
  RT_DECLARE_CLASS(TextureCache, rt::Object)
 public:
  TextureCache();
  ~TextureCache() override;

  // The bitmap's texture with its current pixels (needs the GL context).
  // A picture still decoding in bands is waited for, taking the bands of
  // every other such picture as they come meanwhile: their decodes run on
  // side by side, and none is held whole beside its texture.
  Texture& get(const display::BitmapData& bitmap);
  // Uploads the bands decoded so far of every picture still decoding,
  // without waiting (the renderer runs it after each picture loaded).
  void takeDecodedBands();
  // Off: uploaded bitmaps keep their decoded pixels (see
  // BitmapData::releasePixels).
  static inline bool releaseAfterUpload = true;
  // Forgets the textures of bitmaps that no longer exist. Once uploads have
  // let decoded pictures go and dropped textures add up to a few megabytes,
  // hands the heap's free memory back to the system: a decoded picture, its
  // upload copy and the driver's staging are freed in the middle of the
  // heap, where the allocator alone never returns them, and a screen's
  // worth of atlases leaves a hundred megabytes or more of such holes
  // behind. Within a frame, uploads that let go a few atlases' worth of
  // pictures trim at once, so a screen's first frame never holds them all.
  void sweep();
  void clear();
  int32_t get_size() const { return static_cast<int32_t>(_entries.size()); }
  // How many times sweep() has handed memory back.
  int32_t get_trims() const { return _trims; }

 private:
  void trimHeap();
  struct Entry {
    rt::WeakRef<display::BitmapData> bitmap;
    rt::Ref<Texture> texture;
    // Rows of the bitmap's stream this texture holds.
    int32_t streamedRows = 0;
  };
  Entry& entryFor(const display::BitmapData& bitmap);
  void uploadWhole(const display::BitmapData& bitmap, Texture& texture);
  // Takes the stream's bands while they come within `wait`; true when the
  // stream has ended (the texture then holds the picture).
  bool takeBands(const display::BitmapData& bitmap, Entry& entry, std::chrono::microseconds wait);
  std::unordered_map<const display::BitmapData*, Entry> _entries;
  // Bytes of pixels let go after upload, and of textures dropped, since the
  // last sweep that trimmed the heap.
  size_t _freedBytes = 0;
  int32_t _trims = 0;
};

}  // namespace platform::gl
