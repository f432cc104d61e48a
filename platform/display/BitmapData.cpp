/*
 * Stores a picture as 32-bit ARGB pixels and does the copying, filling and drawing on them in
 * software. The pixels may be absent: a bitmap that still looks as it was decoded or filled can
 * drop them and rebuild them from its PNG bytes or its fill colour. Version numbers tie this
 * together, since each edit takes a new one and a bitmap whose version has moved on can no longer
 * be rebuilt. Drawing goes through draw(), which settles the clip, and then through a helper for
 * the kind of source.
 */
#include "platform/display/BitmapData.h"

#include <memory>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/display/BitmapDataChannel.h"
#include "platform/display/CairoRasterizer.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Error.h"
#include "platform/display/Graphics.h"
#include "platform/display/PixelBlend.h"
#include "platform/display/PngCodec.h"
#include "platform/display/PngPrefetch.h"
#include "platform/display/PngStream.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Numbers.h"

namespace platform::display {

using platform::rt::make;
using platform::rt::Ref;

namespace {

// One counter serves all bitmaps, so two different pictures never share a version, even across
// objects. The first number given is 1.
uint64_t nextVersion() {
  static uint64_t counter = 0;
  return ++counter;
}

// A coordinate as a whole pixel, truncated toward zero; far values are held
// where they cannot overflow the clipping arithmetic, NaN counts as 0.
int32_t toPixel(double v) {
  // Only NaN differs from itself. It is caught first because every comparison in clamp is false
  // for it and it would come back out unchanged.
  if (!(v == v)) return 0;
  return platform::rt::toInt32(std::clamp(v, -1073741824.0, 1073741824.0));
}

// Used for the outer edges of a drawn area, where truncation would lose pixels on the negative
// side: -0.5 truncates to 0 but floors to -1.
int32_t floorPixel(double v) { return toPixel(std::floor(v)); }
int32_t ceilPixel(double v) { return toPixel(std::ceil(v)); }

// A negative side counts as 0, while one above the limit throws. The constructor calls this in its
// initialiser list, so a refused size never yields an object.
int32_t checkedSide(int32_t side) {
  if (side > BitmapData::MAX_SIZE)
    throw Error("BitmapData side " + std::to_string(side) + " is larger than " +
                std::to_string(BitmapData::MAX_SIZE));
  return std::max(side, 0);
}

// One channel of a pixel by its flag, or -1 for anything but a single flag.
int channelShift(int32_t channel) {
  switch (channel) {
    case BitmapDataChannel::RED: return 16;
    case BitmapDataChannel::GREEN: return 8;
    case BitmapDataChannel::BLUE: return 0;
    case BitmapDataChannel::ALPHA: return 24;
    default: return -1;
  }
}

// The clipped copy of a source rectangle to a destination point.
struct CopyArea {
  int32_t sx = 0, sy = 0, dx = 0, dy = 0, w = 0, h = 0;
  // Clipping can push the sizes below zero, so anything not positive counts as empty.
  bool empty() const { return w <= 0 || h <= 0; }
};

// Cuts the rectangle to both bitmaps while keeping source and destination in step. For a source x
// of -3, width 10, destination x 5 and a destination 10 wide, the source starts at 0, the
// destination moves to 8, and min(7, 2) leaves 2 columns.
CopyArea clipCopy(const geom::Rectangle& sourceRect, const geom::Point& destPoint, int32_t srcW, int32_t srcH,
                  int32_t dstW, int32_t dstH) {
  int32_t sx0 = toPixel(sourceRect.x), sy0 = toPixel(sourceRect.y);
  // The far edge is truncated from the sum, not from the width alone: x 0.6 with width 0.5 covers
  // 0 to 1, one whole pixel.
  int32_t sx1 = toPixel(sourceRect.x + sourceRect.width), sy1 = toPixel(sourceRect.y + sourceRect.height);
  int32_t dx = toPixel(destPoint.x), dy = toPixel(destPoint.y);
  if (sx0 < 0) { dx -= sx0; sx0 = 0; }
  if (sy0 < 0) { dy -= sy0; sy0 = 0; }
  sx1 = std::min(sx1, srcW);
  sy1 = std::min(sy1, srcH);
  // A destination left of the bitmap skips as many source columns: at -4 the copy starts 4 columns
  // further into the source and lands at 0.
  if (dx < 0) { sx0 -= dx; dx = 0; }
  if (dy < 0) { sy0 -= dy; dy = 0; }
  CopyArea a;
  a.sx = sx0;
  a.sy = sy0;
  a.dx = dx;
  a.dy = dy;
  a.w = std::min(sx1 - sx0, dstW - dx);
  a.h = std::min(sy1 - sy0, dstH - dy);
  return a;
}

}  // namespace

BitmapData::BitmapData(int32_t width, int32_t height, bool transparent, uint32_t fillColor)
    : _width(checkedSide(width)), _height(checkedSide(height)), _transparent(transparent) {
  _version = nextVersion();
  // The fill is all there is to know until something reads or writes: a
  // full-screen plain colour that is only ever drawn never takes its pixels
  // on the processor beyond an upload.
  _fill = fix(fillColor);
  // With the version noted as the decoded one, the fill colour counts as a valid recipe for the
  // pixels. A bitmap with no area has nothing to rebuild and so does not count as released.
  _filled = true;
  _decodedVersion = _version;
  _released = _width > 0 && _height > 0;
}

// The list of streaming bitmaps holds plain pointers, so this one has to leave it before it goes
// away.
BitmapData::~BitmapData() { endStream(); }

Ref<BitmapData> BitmapData::fromFile(const std::string& path) {
  std::optional<PngPrefetch::Result> loaded;
  // A result prepared ahead is used if there is one; otherwise the file is loaded here, and both
  // ways give the same kind of result to check.
  if (PngPrefetch* prefetch = PngPrefetch::current()) loaded = prefetch->take(path);
  if (!loaded) loaded = PngPrefetch::load(path);
  if (loaded->readFailed) throw Error("cannot read image \"" + path + "\": " + loaded->error);
  if (!loaded->error.empty()) throw Error("cannot load image \"" + path + "\": " + loaded->error);
  // The bytes move into the bitmap, which keeps them to decode again.
  auto bitmap = make<BitmapData>(0, 0, true, 0);
  // A streamed image brings shared bytes and no finished pixels; otherwise the pixels are already
  // decoded and move in with the bytes.
  if (loaded->stream) {
    bitmap->adoptStream(std::move(loaded->sharedBytes), std::move(loaded->stream));
  } else {
    PngCodec::Image& image = loaded->image;
    bitmap->adoptPng(std::make_shared<const std::vector<uint8_t>>(std::move(loaded->bytes)), image.width,
                     image.height, std::move(image.pixels));
  }
  uploadDecodedBands();
  return bitmap;
}

Ref<BitmapData> BitmapData::fromBytes(std::span<const uint8_t> bytes) {
  // Created transparent, so adopting the image leaves the alpha of its pixels alone.
  auto bitmap = make<BitmapData>(0, 0, true, 0);
  bitmap->loadPng(bytes);
  return bitmap;
}

void BitmapData::loadPng(std::span<const uint8_t> bytes) {
  // Decoding comes before any change to the bitmap, so if it throws, the old picture is still
  // whole. The bytes are then copied, because the span belongs to the caller.
  PngCodec::Image image = PngCodec::decode(bytes, MAX_SIZE);
  adoptPng(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()), image.width, image.height,
           std::move(image.pixels));
}

void BitmapData::adoptPng(std::shared_ptr<const std::vector<uint8_t>> encoded, int32_t width, int32_t height,
                          std::vector<uint32_t> pixels) {
  // A stream still running belongs to the picture being replaced.
  endStream();
  _width = width;
  _height = height;
  _pixels = std::move(pixels);
  if (!_transparent)
    for (auto& p : _pixels) p |= 0xFF000000u;
  _disposed = false;
  _released = false;
  _pixelsWanted = false;
  _filled = false;
  // The new version must be taken before it is noted as the decoded one below; the other way round
  // the two would differ and the pixels could never be let go.
  changed();
  // Kept so the pixels can be let go once on the graphics card and decoded
  // again on the rare read.
  _encoded = std::move(encoded);
  _decodedVersion = _version;
}

void BitmapData::adoptStream(std::shared_ptr<const std::vector<uint8_t>> encoded, std::shared_ptr<PngStream> stream) {
  // This has to come first: it ends any earlier stream and clears the released flag, so it would
  // undo the lines below if it ran after them. It also removes an old list entry, so the bitmap is
  // listed once.
  adoptPng(std::move(encoded), stream->get_width(), stream->get_height(), {});
  // Nothing decoded here: the pixels count as let go, and come back whole
  // if anything reads them.
  _released = true;
  _stream = std::move(stream);
  _streaming.push_back(this);
}

// Const because reading the pixels can end a stream too. Without a stream it returns at once, so
// calling it again does no harm.
void BitmapData::endStream() const {
  if (!_stream) return;
  _stream->cancel();
  _stream.reset();
  std::erase(_streaming, this);
}

// True while the pixels can be rebuilt exactly. A bitmap decoded at version 7 and then edited is
// at version 8, so it answers false and its edits are not thrown away.
bool BitmapData::restorable() const {
  return !_pixelsWanted && (_encoded || _filled) && _version == _decodedVersion;
}

bool BitmapData::releasePixels() {
  if (_released || !restorable() || _pixels.empty()) return false;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint32_t>().swap(_pixels);
  _released = true;
  return true;
}

// Rebuilds dropped pixels from the PNG bytes or the fill colour. The version stays as it is,
// because the picture has not changed. With `wanted` false the recipe is kept, so the pixels can
// be dropped again later.
void BitmapData::restorePixels(bool wanted) const {
  if (!_released) return;
  // The whole picture is made here, so a decode still under way has no more use.
  endStream();
  const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
  std::vector<uint32_t> pixels;
  if (_encoded) {
    try {
      PngCodec::Image image = PngCodec::decode(*_encoded, MAX_SIZE);
      if (image.width == _width && image.height == _height) pixels = std::move(image.pixels);
    } catch (const Error&) {
      // The same bytes decoded once; nothing else can make them fail.
    }
    // Whatever the decoder gave, the store ends up with exactly width times height pixels, as
    // index() arithmetic relies on; missing ones are 0.
    pixels.resize(count, 0);
  } else {
    pixels.assign(count, _fill);
  }
  // The PNG carries its own alpha, so an opaque bitmap has to force it to 255 again after each
  // decode.
  if (!_transparent)
    for (auto& p : pixels) p |= 0xFF000000u;
  _pixels = std::move(pixels);
  _released = false;
  // Something reads the pixels on the processor: they stay from now on,
  // and the PNG bytes are no longer needed.
  if (wanted) {
    // With both recipes gone, restorable() is false from here on and these pixels are the only
    // copy.
    _pixelsWanted = true;
    _encoded.reset();
    _filled = false;
  }
}

const std::vector<uint32_t>& BitmapData::pixelsForUpload() const {
  // Passing false keeps the recipe, so an upload alone does not tie the pixels to memory.
  restorePixels(false);
  return _pixels;
}

std::vector<uint8_t> BitmapData::encodePng() const { return PngCodec::encode(_width, _height, pixelStore()); }

void BitmapData::savePng(const std::string& path) const {
  // Encoding is finished before the file is touched. A failed save is thrown again as this
  // namespace's Error, with the path in its message.
  std::vector<uint8_t> bytes = encodePng();
  try {
    platform::rt::FileSystem::saveBytes(path, bytes);
  } catch (const platform::rt::Error& e) {
    throw Error("cannot save image \"" + path + "\": " + e.get_message());
  }
}

Ref<geom::Rectangle> BitmapData::get_rect() const { return make<geom::Rectangle>(0, 0, _width, _height); }

// Every edit has to end up here: without a new version, releasePixels() could drop the edited
// pixels and bring back the old picture.
void BitmapData::changed() { _version = nextVersion(); }

void BitmapData::setPixel(int32_t x, int32_t y, uint32_t rgb) {
  if (!inside(x, y)) return;
  uint32_t& p = pixelStore()[index(x, y)];
  // The pixel keeps its alpha and the top byte of `rgb` is ignored: 0x80112233 set to 0xFF445566
  // becomes 0x80445566.
  p = fix((p & 0xFF000000u) | (rgb & 0xFFFFFF));
  changed();
}

void BitmapData::setPixel32(int32_t x, int32_t y, uint32_t argb) {
  if (!inside(x, y)) return;
  pixelStore()[index(x, y)] = fix(argb);
  changed();
}

IntRect BitmapData::clipToBounds(const geom::Rectangle& rect) const {
  // Each edge is truncated on its own, so x 10.7 with width 2.5 covers columns 10 to 12, the far
  // edge 13.2 becoming 13.
  IntRect r{toPixel(rect.x), toPixel(rect.y), toPixel(rect.x + rect.width), toPixel(rect.y + rect.height)};
  return r.intersect(bounds());
}

std::vector<uint8_t> BitmapData::getPixels(const geom::Rectangle* rect) const {
  std::vector<uint8_t> out;
  if (!rect) return out;
  // Only the part inside the bitmap is returned, row by row with no padding, so the result can be
  // shorter than the rectangle suggests.
  IntRect r = clipToBounds(*rect);
  if (r.empty()) return out;
  out.reserve(static_cast<size_t>(r.width()) * static_cast<size_t>(r.height()) * 4);
  for (int32_t y = r.y0; y < r.y1; ++y)
    for (int32_t x = r.x0; x < r.x1; ++x) {
      uint32_t p = pixelStore()[index(x, y)];
      // Bytes go out as alpha, red, green, blue, whatever the machine's byte order; setPixels()
      // reads them the same way.
      out.push_back(static_cast<uint8_t>(p >> 24));
      out.push_back(static_cast<uint8_t>(p >> 16));
      out.push_back(static_cast<uint8_t>(p >> 8));
      out.push_back(static_cast<uint8_t>(p));
    }
  return out;
}

void BitmapData::setPixels(const geom::Rectangle* rect, std::span<const uint8_t> bytes) {
  if (!rect) return;
  // The bytes are laid over the clipped rectangle, not the one asked for: 4 columns with 1 off the
  // left edge use 3 pixels of input per row. That matches what getPixels() returns for the same
  // rectangle.
  IntRect r = clipToBounds(*rect);
  if (r.empty() || bytes.size() < 4) return;
  size_t at = 0;
  for (int32_t y = r.y0; y < r.y1; ++y)
    for (int32_t x = r.x0; x < r.x1; ++x) {
      // Input that runs short ends the whole copy, leaving the remaining pixels as they were and
      // ignoring 1 to 3 stray bytes. The jump still passes through changed(), since earlier pixels
      // may have been written.
      if (at + 4 > bytes.size()) goto done;
      pixelStore()[index(x, y)] = fix((uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                 (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3]);
      at += 4;
    }
done:
  changed();
}

void BitmapData::fillRect(const geom::Rectangle* rect, uint32_t color) {
  if (!rect) return;
  IntRect r = clipToBounds(*rect);
  if (r.empty()) return;
  uint32_t c = fix(color);
  for (int32_t y = r.y0; y < r.y1; ++y) {
    uint32_t* row = pixelStore().data() + index(r.x0, y);
    std::fill(row, row + r.width(), c);
  }
  changed();
}

void BitmapData::copyPixels(const BitmapData* source, const geom::Rectangle* sourceRect,
                            const geom::Point* destPoint, const BitmapData* alphaBitmapData,
                            const geom::Point* alphaPoint, bool mergeAlpha) {
  if (!source || !sourceRect || !destPoint) return;
  CopyArea a = clipCopy(*sourceRect, *destPoint, source->_width, source->_height, _width, _height);
  if (a.empty()) return;

  // The source rows first when they may overlap the destination.
  std::vector<uint32_t> scratch;
  const uint32_t* src = source->pixelStore().data();
  size_t srcStride = static_cast<size_t>(source->_width);
  size_t srcOrigin = static_cast<size_t>(a.sy) * srcStride + static_cast<size_t>(a.sx);
  // Copying within one bitmap reads from a tightly packed copy, so rows already written are not
  // read back as source.
  if (source == this) {
    scratch.resize(static_cast<size_t>(a.w) * static_cast<size_t>(a.h));
    for (int32_t j = 0; j < a.h; ++j)
      std::copy_n(src + srcOrigin + static_cast<size_t>(j) * srcStride, a.w, scratch.data() + static_cast<size_t>(j) * a.w);
    src = scratch.data();
    srcStride = static_cast<size_t>(a.w);
    srcOrigin = 0;
  }

  // Alpha bitmap position of the first copied source pixel.
  int32_t ax = 0, ay = 0;
  if (alphaBitmapData) {
    // The alpha point belongs to the corner of the rectangle as asked for, so what clipping cut
    // off is added. With alpha x 2 and a source x of -3 clipped to 0, reading starts at 2 + 0 + 3
    // = 5.
    ax = (alphaPoint ? toPixel(alphaPoint->x) : 0) + a.sx - toPixel(sourceRect->x);
    ay = (alphaPoint ? toPixel(alphaPoint->y) : 0) + a.sy - toPixel(sourceRect->y);
  }
  // Merging an opaque source gives the source itself, so it can be copied straight over as well.
  bool plain = !alphaBitmapData && (!mergeAlpha || !source->_transparent);

  for (int32_t j = 0; j < a.h; ++j) {
    const uint32_t* s = src + srcOrigin + static_cast<size_t>(j) * srcStride;
    uint32_t* d = pixelStore().data() + index(a.dx, a.dy + j);
    if (plain) {
      if (_transparent) {
        std::copy_n(s, a.w, d);
      } else {
        for (int32_t i = 0; i < a.w; ++i) d[i] = s[i] | 0xFF000000u;
      }
      continue;
    }
    for (int32_t i = 0; i < a.w; ++i) {
      uint32_t p = s[i];
      if (alphaBitmapData) {
        uint32_t mask = alphaBitmapData->getPixel32(ax + i, ay + j) >> 24;
        // The two alphas multiply: 128 under a mask of 128 gives 64. The colour is left alone, as
        // the pixels are not premultiplied.
        p = (PixelBlend::div255((p >> 24) * mask) << 24) | (p & 0xFFFFFF);
      }
      // Without merging, the pixel replaces the destination even where it is fully transparent.
      d[i] = fix(mergeAlpha ? PixelBlend::over(p, d[i]) : p);
    }
  }
  changed();
}

void BitmapData::copyChannel(const BitmapData* source, const geom::Rectangle* sourceRect,
                             const geom::Point* destPoint, int32_t sourceChannel, int32_t destChannel) {
  if (!source || !sourceRect || !destPoint) return;
  // The source must be exactly one channel, while the destination flags may be combined and the
  // value then goes into each of them.
  int from = channelShift(sourceChannel);
  if (from < 0) return;
  uint32_t keep = 0xFFFFFFFFu;
  std::vector<int> to;
  for (int32_t flag : {BitmapDataChannel::RED, BitmapDataChannel::GREEN, BitmapDataChannel::BLUE,
                       BitmapDataChannel::ALPHA}) {
    if (!(destChannel & flag)) continue;
    // An opaque bitmap's alpha is never written. If it was the only channel asked for, nothing
    // happens and the version stays.
    if (flag == BitmapDataChannel::ALPHA && !_transparent) continue;
    to.push_back(channelShift(flag));
    // `keep` masks the channels that stay: for red alone it is 0xFF00FFFF, so 0x80112233 given the
    // value 0x55 becomes 0x80552233.
    keep &= ~(0xFFu << channelShift(flag));
  }
  if (to.empty()) return;
  CopyArea a = clipCopy(*sourceRect, *destPoint, source->_width, source->_height, _width, _height);
  if (a.empty()) return;
  // All values are read before the first write, so source and destination may be the same bitmap
  // with overlapping areas.
  std::vector<uint32_t> values(static_cast<size_t>(a.w) * static_cast<size_t>(a.h));
  for (int32_t j = 0; j < a.h; ++j)
    for (int32_t i = 0; i < a.w; ++i)
      values[static_cast<size_t>(j) * a.w + i] = (source->getPixel32(a.sx + i, a.sy + j) >> from) & 0xFF;
  for (int32_t j = 0; j < a.h; ++j)
    for (int32_t i = 0; i < a.w; ++i) {
      uint32_t& p = pixelStore()[index(a.dx + i, a.dy + j)];
      uint32_t v = values[static_cast<size_t>(j) * a.w + i];
      uint32_t out = p & keep;
      for (int shift : to) out |= v << shift;
      p = out;
    }
  changed();
}

void BitmapData::colorTransform(const geom::Rectangle* rect, const geom::ColorTransform* transform) {
  if (!rect || !transform) return;
  IntRect r = clipToBounds(*rect);
  if (r.empty()) return;
  for (int32_t y = r.y0; y < r.y1; ++y)
    for (int32_t x = r.x0; x < r.x1; ++x) {
      uint32_t& p = pixelStore()[index(x, y)];
      p = fix(PixelBlend::transform(p, *transform));
    }
  changed();
}

void BitmapData::draw(platform::rt::Object* source, const geom::Matrix* matrix,
                      const geom::ColorTransform* colorTransform, BlendMode blendMode, const geom::Rectangle* clipRect,
                      bool smoothing) {
  if (!source || pixelStore().empty()) return;
  DrawState state;
  if (matrix) state.matrix = *matrix;
  if (colorTransform) state.colorTransform = *colorTransform;
  state.blendMode = blendMode;
  // The clip is held to this bitmap here. The helpers limit their area to it and index the pixels
  // without checking again, so whoever calls them directly must pass a clip that lies inside the
  // target.
  state.clip = clipRect ? clipToBounds(*clipRect) : bounds();
  state.smoothing = smoothing;
  if (state.clip.empty()) return;
  // Keeps the source alive while it draws, whatever its listeners do.
  Ref<platform::rt::Object> hold(source);
  // The source's actual type picks the way it is drawn; an object of any other kind draws nothing.
  if (auto* bitmap = dynamic_cast<BitmapData*>(source)) {
    drawBitmapWith(*bitmap, state);
  } else if (auto* graphics = dynamic_cast<Graphics*>(source)) {
    drawGraphicsWith(*graphics, state);
  } else if (auto* object = dynamic_cast<DisplayObject*>(source)) {
    object->renderContent(*this, state);
  }
}

void BitmapData::drawBitmapWith(const BitmapData& sourceIn, const DrawState& state) {
  if (sourceIn.pixelStore().empty() || pixelStore().empty()) return;
  // Drawing a bitmap into itself reads the pixels as they were before.
  std::vector<uint32_t> selfCopy;
  const std::vector<uint32_t>& srcPixels = (&sourceIn == this) ? (selfCopy = pixelStore()) : sourceIn.pixelStore();
  const int32_t sw = sourceIn._width, sh = sourceIn._height;

  geom::Matrix inv = state.matrix;
  const geom::Matrix& m = state.matrix;
  // A matrix that flattens the picture to a line or a point has no inverse and draws nothing.
  if (m.a * m.d - m.b * m.c == 0) return;
  inv.invert();

  // The four corners give the box that holds the picture even when it is rotated or mirrored. A 10
  // by 10 bitmap scaled by 2 and moved to x 5 spans columns 5 to 25. Each pixel of that box is
  // then traced back to the source, so enlarging leaves no gaps.
  double xs[4] = {mapX(m, 0, 0), mapX(m, sw, 0), mapX(m, 0, sh), mapX(m, sw, sh)};
  double ys[4] = {mapY(m, 0, 0), mapY(m, sw, 0), mapY(m, 0, sh), mapY(m, sw, sh)};
  IntRect area{floorPixel(*std::min_element(xs, xs + 4)), floorPixel(*std::min_element(ys, ys + 4)),
               ceilPixel(*std::max_element(xs, xs + 4)), ceilPixel(*std::max_element(ys, ys + 4))};
  area = area.intersect(state.clip);
  if (area.empty()) return;

  const bool plainColor = PixelBlend::isIdentity(state.colorTransform);
  // LAYER and SHADER are composited here just like NORMAL.
  const bool normal = state.blendMode == BlendMode::NORMAL || state.blendMode == BlendMode::LAYER ||
                      state.blendMode == BlendMode::SHADER;
  auto texel = [&](int32_t x, int32_t y) -> uint32_t {
    // Outside the source counts as transparent, which lets smoothed edges fade out.
    if (x < 0 || y < 0 || x >= sw || y >= sh) return 0;
    return srcPixels[static_cast<size_t>(y) * sw + x];
  };

  auto put = [&](uint32_t& d, uint32_t p) {
    // The colour transform applies to the source pixel before it is blended, never to the mixed
    // result.
    if (!plainColor) p = PixelBlend::transform(p, state.colorTransform);
    d = fix(normal ? PixelBlend::over(p, d) : PixelBlend::blend(state.blendMode, p, d));
  };

  if (!state.smoothing && inv.b == 0 && inv.c == 0) {
    // Axis-aligned: each destination column and row maps to one source
    // column and row, worked out once.
    // Kept between draws: repainting every frame then allocates nothing.
    thread_local std::vector<int32_t> columns;
    columns.resize(static_cast<size_t>(area.width()));
    for (int32_t x = area.x0; x < area.x1; ++x) {
      double sx = inv.a * (x + 0.5) + inv.tx;
      // Pixel centres are mapped back: at scale 2 the inverse is 0.5, so columns 0 and 1 give 0.25
      // and 0.75 and read source column 0, and column 2 gives 1.25 and reads 1. -1 marks a column
      // with no source.
      columns[static_cast<size_t>(x - area.x0)] = sx >= 0 && sx < sw ? platform::rt::toInt32(sx) : -1;
    }
    for (int32_t y = area.y0; y < area.y1; ++y) {
      double sy = inv.d * (y + 0.5) + inv.ty;
      if (!(sy >= 0 && sy < sh)) continue;
      const uint32_t* srcRow = srcPixels.data() + static_cast<size_t>(platform::rt::toInt32(sy)) * sw;
      uint32_t* row = pixelStore().data() + index(area.x0, y);
      for (int32_t i = 0; i < area.width(); ++i)
        if (int32_t c = columns[static_cast<size_t>(i)]; c >= 0) put(row[i], srcRow[c]);
    }
    changed();
    return;
  }

  for (int32_t y = area.y0; y < area.y1; ++y) {
    double py = y + 0.5;
    // The source position of the row's first pixel centre; each step to the right then adds inv.a
    // and inv.b instead of doing the full product again.
    double sx = inv.a * (area.x0 + 0.5) + inv.c * py + inv.tx;
    double sy = inv.b * (area.x0 + 0.5) + inv.d * py + inv.ty;
    // Starts at column 0 because `row` is indexed by the absolute x below, unlike the axis-aligned
    // path, whose rows start at the area's edge.
    uint32_t* row = pixelStore().data() + index(0, y);
    for (int32_t x = area.x0; x < area.x1; ++x, sx += inv.a, sy += inv.b) {
      uint32_t p;
      if (!state.smoothing) {
        if (!(sx >= 0 && sy >= 0 && sx < sw && sy < sh)) continue;
        p = srcPixels[static_cast<size_t>(platform::rt::toInt32(sy)) * sw + platform::rt::toInt32(sx)];
      } else {
        // Source pixel centres lie at halves, so 0.5 is taken off to measure from them: at sx 1.0,
        // fx is 0.5 and source columns 0 and 1 count half each.
        double fx = sx - 0.5, fy = sy - 0.5;
        // Up to one pixel beyond the source is let through, since a neighbour inside can still
        // contribute there.
        if (!(fx > -1 && fy > -1 && fx < sw && fy < sh)) continue;
        double flx = std::floor(fx), fly = std::floor(fy);
        int32_t x0 = toPixel(flx), y0 = toPixel(fly);
        double tx = fx - flx, ty = fy - fly;
        // Mixing is done on premultiplied values so that transparent neighbours add no colour.
        // Opaque white halfway to an empty pixel becomes half-transparent white, not grey.
        uint32_t c[4] = {PixelBlend::premultiply(texel(x0, y0)), PixelBlend::premultiply(texel(x0 + 1, y0)),
                         PixelBlend::premultiply(texel(x0, y0 + 1)), PixelBlend::premultiply(texel(x0 + 1, y0 + 1))};
        double w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
        uint32_t out = 0;
        for (int shift = 0; shift <= 24; shift += 8) {
          double v = 0;
          for (int k = 0; k < 4; ++k) v += w[k] * ((c[k] >> shift) & 255);
          out |= static_cast<uint32_t>(std::min(255, platform::rt::roundToInt(v))) << shift;
        }
        p = PixelBlend::unpremultiply(out);
      }
      put(row[x], p);
    }
  }
  changed();
}

void BitmapData::drawGraphicsWith(const Graphics& graphics, const DrawState& state) {
  if (pixelStore().empty() || graphics.get_commands().empty()) return;
  IntRect region = CairoRasterizer::deviceBounds(graphics, state.matrix).intersect(state.clip);
  if (region.empty()) return;
  // The shapes are rendered alone onto a transparent buffer the size of the visible region, so
  // that the colour transform and blend mode act on the finished drawing and not on each shape.
  std::vector<uint32_t> premul(static_cast<size_t>(region.width()) * static_cast<size_t>(region.height()), 0);
  CairoRasterizer::render(graphics, state.matrix, region, premul);
  compositePremultiplied(premul, region, state);
}

// `premul` holds the region row by row at the region's own width, and the region must lie inside
// this bitmap.
void BitmapData::compositePremultiplied(const std::vector<uint32_t>& premul, const IntRect& region,
                                        const DrawState& state) {
  const bool plainColor = PixelBlend::isIdentity(state.colorTransform);
  const bool normal = state.blendMode == BlendMode::NORMAL || state.blendMode == BlendMode::LAYER ||
                      state.blendMode == BlendMode::SHADER;
  const int32_t w = region.width();
  bool any = false;
  for (int32_t y = region.y0; y < region.y1; ++y) {
    const uint32_t* s = premul.data() + static_cast<size_t>(y - region.y0) * w;
    uint32_t* d = pixelStore().data() + index(region.x0, y);
    for (int32_t i = 0; i < w; ++i) {
      // Pixels the drawing did not touch leave the destination alone in every blend mode.
      if (s[i] == 0) continue;
      uint32_t p = PixelBlend::unpremultiply(s[i]);
      if (!plainColor) p = PixelBlend::transform(p, state.colorTransform);
      d[i] = fix(normal ? PixelBlend::over(p, d[i]) : PixelBlend::blend(state.blendMode, p, d[i]));
      any = true;
    }
  }
  // If nothing was drawn the version stays, so the pixels can still be let go.
  if (any) changed();
}

Ref<BitmapData> BitmapData::clone() const {
  // The constructor gives the copy a version of its own that matches its decoded one and marks it
  // released, so putting in another recipe below is enough for it to be rebuilt.
  auto copy = make<BitmapData>(_width, _height, _transparent, 0);
  if (restorable()) {
    // Still the picture it was decoded or filled as: the copy shares the
    // recipe and takes its pixels only when it needs them.
    copy->_encoded = _encoded;
    copy->_filled = _filled;
    copy->_fill = _fill;
    return copy;
  }
  copy->_pixels = pixelStore();
  // The copy now has real pixels and no recipe, so both flags left by the constructor must go;
  // otherwise a restore would paint the fill colour over them.
  copy->_released = false;
  copy->_filled = false;
  return copy;
}

void BitmapData::dispose() {
  if (_disposed) return;
  _disposed = true;
  endStream();
  // The size drops to 0 by 0 along with the pixels, so the two still agree. Loading a picture
  // afterwards makes the bitmap usable again.
  _width = _height = 0;
  std::vector<uint32_t>().swap(_pixels);
  _encoded.reset();
  _filled = false;
  // Nothing is left to rebuild, and with the flag cleared restorePixels() does nothing.
  _released = false;
  changed();
}

std::span<uint32_t> BitmapData::writablePixels() {
  // Writes through the span cannot be seen from here, so the version moves on beforehand. A caller
  // that keeps the span and writes again later has to ask anew for that to be counted.
  changed();
  return std::span<uint32_t>(pixelStore());
}

void BitmapData::copyPremultipliedRGBA(std::vector<uint8_t>& out) const {
  out.resize(pixelStore().size() * 4);
  for (size_t i = 0; i < pixelStore().size(); ++i) {
    // Output is red, green, blue, alpha: a premultiplied 0x80402010 is written as 40 20 10 80 in
    // hex.
    uint32_t p = PixelBlend::premultiply(pixelStore()[i]);
    out[i * 4] = static_cast<uint8_t>(p >> 16);
    out[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
    out[i * 4 + 2] = static_cast<uint8_t>(p);
    out[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
  }
}

}  // namespace platform::display

RT_REFLECT(platform::display::BitmapData, "openfl.display.BitmapData") {
  using platform::rt::Value;
  // The default fill is opaque white, passed as a signed -1 that has the same 32 bits.
  c.constructor<int32_t, int32_t, bool, uint32_t>({true, Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.property("width", &BitmapData::get_width);
  c.property("height", &BitmapData::get_height);
  c.property("transparent", &BitmapData::get_transparent);
  c.property("rect", &BitmapData::get_rect);
  c.method("getPixel", &BitmapData::getPixel);
  c.method("getPixel32", &BitmapData::getPixel32);
  c.method("setPixel", &BitmapData::setPixel);
  c.method("setPixel32", &BitmapData::setPixel32);
  c.method("fillRect", &BitmapData::fillRect);
  // The defaults belong to the last three parameters: no alpha bitmap, no alpha point, no merging.
  c.method("copyPixels", &BitmapData::copyPixels, {Value(), Value(), false});
  c.method("copyChannel", &BitmapData::copyChannel);
  c.method("draw", &BitmapData::draw,
           {Value(), Value(), Value(static_cast<int32_t>(BlendMode::NORMAL)), Value(), false});
  c.method("colorTransform", &BitmapData::colorTransform);
  c.method("clone", &BitmapData::clone);
  c.method("lock", &BitmapData::lock);
  c.method("unlock", &BitmapData::unlock);
  c.method("dispose", &BitmapData::dispose);
  c.staticMethod("fromFile", &BitmapData::fromFile);
}
