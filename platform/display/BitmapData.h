#pragma once
// A picture in memory: width x height pixels of straight (not premultiplied)
// 32-bit ARGB, 0xAARRGGBB, row after row from the top-left corner.
//
// Reads outside the picture give 0 and writes outside it are ignored. A
// bitmap that is not transparent keeps every pixel's alpha at 0xFF, whatever
// is written. After dispose() the bitmap is 0 x 0: every read gives 0 and
// every write does nothing, so late users cannot crash.
//
// Every change of the pixels gives the bitmap a new version number (unique
// across all bitmaps of the process); the renderer uploads a texture again
// when the version it uploaded is no longer current.
//
// A picture decoded from PNG and not changed since keeps its PNG bytes, so
// the renderer may let its decoded pixels go once they are on the graphics
// card (releasePixels): the next read or write decodes them again, exactly
// as they were, and from then on they stay. A new bitmap is its fill colour
// in the same way: its pixels are made on the first read, write or upload,
// and may be let go again as long as nothing changed them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/DrawState.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::geom {
class ColorTransform;
class Matrix;
class Point;
class Rectangle;
}  // namespace platform::geom

namespace platform::display {

class PngStream;
class Graphics;

class BitmapData : public platform::rt::Object {
  RT_DECLARE_CLASS(BitmapData, platform::rt::Object)
 public:
  // The largest side accepted; a larger request throws the kit's Error.
  static constexpr int32_t MAX_SIZE = 16384;

  // Negative sizes count as 0.
  BitmapData(int32_t width, int32_t height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
  ~BitmapData() override;

  // A decoded PNG file or PNG bytes; throws the kit's Error naming the fault
  // (missing file, not a PNG, truncated or corrupt data).
  static platform::rt::Ref<BitmapData> fromFile(const std::string& path);
  static platform::rt::Ref<BitmapData> fromBytes(std::span<const uint8_t> bytes);
  // Replaces this bitmap's size and pixels with a decoded PNG (embedded
  // image classes start as 0 x 0 and fill themselves this way). On failure
  // the bitmap is unchanged and the kit's Error is thrown.
  void loadPng(std::span<const uint8_t> bytes);
  // The pixels as a PNG with alpha; savePng writes it to a file atomically.
  std::vector<uint8_t> encodePng() const;
  void savePng(const std::string& path) const;

  int32_t get_width() const { return _width; }
  int32_t get_height() const { return _height; }
  bool get_transparent() const { return _transparent; }
  // A new rectangle (0, 0, width, height).
  platform::rt::Ref<geom::Rectangle> get_rect() const;
  bool get_disposed() const { return _disposed; }
  uint64_t get_version() const { return _version; }

  uint32_t getPixel(int32_t x, int32_t y) const { return getPixel32(x, y) & 0xFFFFFF; }
  uint32_t getPixel32(int32_t x, int32_t y) const {
    return inside(x, y) ? pixelStore()[index(x, y)] : 0;
  }
  // Sets red, green and blue; the pixel keeps its alpha.
  void setPixel(int32_t x, int32_t y, uint32_t rgb);
  void setPixel32(int32_t x, int32_t y, uint32_t argb);

  // The pixels of the rectangle (clipped to the bitmap) as bytes A, R, G, B
  // per pixel, row after row.
  std::vector<uint8_t> getPixels(const geom::Rectangle* rect) const;
  // The reverse: fills the clipped rectangle row after row from the bytes,
  // stopping where they run out.
  void setPixels(const geom::Rectangle* rect, std::span<const uint8_t> bytes);

  // Overwrites the rectangle, alpha included (no blending).
  void fillRect(const geom::Rectangle* rect, uint32_t color);

  // Copies the source rectangle to destPoint, clipped to both bitmaps; the
  // source may be this bitmap, overlapping areas included. Without
  // mergeAlpha the pixels are copied as they are; with it they are drawn
  // source-over onto the destination. An alpha bitmap multiplies the source
  // alpha by its own alpha at alphaPoint (the top-left of the source
  // rectangle lines up with it).
  void copyPixels(const BitmapData* source, const geom::Rectangle* sourceRect, const geom::Point* destPoint,
                  const BitmapData* alphaBitmapData = nullptr, const geom::Point* alphaPoint = nullptr,
                  bool mergeAlpha = false);
  // Copies one channel (BitmapDataChannel: RED 1, GREEN 2, BLUE 4, ALPHA 8)
  // of the source rectangle into the chosen channels at destPoint.
  void copyChannel(const BitmapData* source, const geom::Rectangle* sourceRect, const geom::Point* destPoint,
                   int32_t sourceChannel, int32_t destChannel);

  // Draws a bitmap, a display object (without its own position, scale,
  // rotation, alpha or colour transform; its children keep theirs) or a
  // Graphics through the matrix, colour transform, blend mode and clip
  // rectangle (in this bitmap's pixels). Bitmaps are sampled from the
  // nearest pixel, or bilinearly with smoothing; vector shapes are always
  // antialiased.
  void draw(platform::rt::Object* source, const geom::Matrix* matrix = nullptr,
            const geom::ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode::NORMAL,
            const geom::Rectangle* clipRect = nullptr, bool smoothing = false);
  void colorTransform(const geom::Rectangle* rect, const geom::ColorTransform* transform);

  // An independent copy with the same size, flags and pixels.
  platform::rt::Ref<BitmapData> clone() const;
  // Nothing to defer on this platform; kept for callers that bracket edits.
  void lock() {}
  void unlock() {}
  // Frees the pixels; the bitmap is 0 x 0 from then on.
  void dispose();

  // Direct access for the renderer and the kit's own drawing.
  const std::vector<uint32_t>& pixelData() const { return pixelStore(); }
  // The same for a texture upload: pixels decoded again for it may be let
  // go again afterwards.
  const std::vector<uint32_t>& pixelsForUpload() const;
  // Lets the pixels go when they can be made again as they are (decoded
  // from PNG or a plain fill, unchanged, not read on the processor since).
  // True when they went.
  bool releasePixels();
  bool get_pixelsReleased() const { return _released; }
  // A large picture loaded from a file is decoded in bands of rows, on a
  // thread of its own, straight into its texture (see PngStream): until
  // the upload has taken them all, this is the stream, and the pixels are
  // not in memory. Any read or write on the processor drops the stream
  // and decodes the picture whole, as for pixels let go.
  const std::shared_ptr<PngStream>& get_stream() const { return _stream; }
  // The upload took every band (or gave up): the stream goes.
  void endStream() const;
  // The bitmaps with a stream, in the order they were loaded (main thread).
  static const std::vector<BitmapData*>& streamingBitmaps() { return _streaming; }
  // Set by the renderer: takes the bands decoded so far into textures. Run
  // after each picture loaded from a file, and by anything called often
  // while a screen is built (uploadDecodedBands), so the decoding threads
  // are kept going instead of waiting with their bands full.
  using LoadPump = void (*)(void* target);
  static void setLoadPump(LoadPump pump, void* target) {
    _loadPump = pump;
    _loadPumpTarget = target;
  }
  static LoadPump get_loadPump() { return _loadPump; }
  static void* get_loadPumpTarget() { return _loadPumpTarget; }
  static void uploadDecodedBands() {
    if (_loadPump && !_streaming.empty()) _loadPump(_loadPumpTarget);
  }
  // The pixels for writing in place; counts as a change (new version) now.
  std::span<uint32_t> writablePixels();
  // Premultiplied bytes R, G, B, A per pixel (the layout textures upload).
  void copyPremultipliedRGBA(std::vector<uint8_t>& out) const;

  // Composites onto this bitmap under a draw state (used by display objects).
  void drawBitmapWith(const BitmapData& source, const DrawState& state);
  void drawGraphicsWith(const Graphics& graphics, const DrawState& state);
  // The whole bitmap as a pixel rectangle.
  IntRect bounds() const { return {0, 0, _width, _height}; }
  // A rectangle in pixels, truncated toward zero and clipped to the bitmap.
  IntRect clipToBounds(const geom::Rectangle& rect) const;

 private:
  bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  size_t index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
  }
  uint32_t fix(uint32_t argb) const { return _transparent ? argb : (argb | 0xFF000000u); }
  // The pixels, decoded again first if they were let go.
  std::vector<uint32_t>& pixelStore() const {
    if (_released) restorePixels(true);
    return _pixels;
  }
  void restorePixels(bool wanted) const;
  // Takes a decoded PNG as this bitmap's picture, keeping its bytes.
  void adoptPng(std::shared_ptr<const std::vector<uint8_t>> encoded, int32_t width, int32_t height,
                std::vector<uint32_t> pixels);
  // The same for a picture still being decoded by `stream`.
  void adoptStream(std::shared_ptr<const std::vector<uint8_t>> encoded, std::shared_ptr<PngStream> stream);
  // The pixels are still what the PNG or the fill makes.
  bool restorable() const;
  void changed();
  // Premultiplied pixels of `region` composited onto this bitmap.
  void compositePremultiplied(const std::vector<uint32_t>& premul, const IntRect& region, const DrawState& state);

  int32_t _width;
  int32_t _height;
  bool _transparent;
  bool _disposed = false;
  uint64_t _version = 0;
  mutable std::vector<uint32_t> _pixels;
  mutable bool _released = false;
  mutable bool _pixelsWanted = false;
  // The PNG the pixels came from, and the version they had then.
  mutable std::shared_ptr<const std::vector<uint8_t>> _encoded;
  uint64_t _decodedVersion = 0;
  // Or the colour a new bitmap was filled with, while that is its picture.
  mutable bool _filled = false;
  mutable std::shared_ptr<PngStream> _stream;
  static inline std::vector<BitmapData*> _streaming;
  static inline LoadPump _loadPump = nullptr;
  static inline void* _loadPumpTarget = nullptr;
  uint32_t _fill = 0;
};

}  // namespace platform::display
