#include "platform/gl/Texture.h"

#include <algorithm>
#include <vector>

#include "platform/gl/GlContext.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::gl {

Texture::Texture() {
  glGenTextures(1, &_id);
  _generation = GlContext::get_generation();
}

Texture::~Texture() {
  if (_id && GlContext::owns(_generation)) glDeleteTextures(1, &_id);
}

namespace {

// Straight or premultiplied 0xAARRGGBB to premultiplied RGBA bytes.
//
// Every picture a screen shows passes through here once, so the straight
// case takes no division and no branch: red and blue are scaled together,
// one channel in each half of a word, and c * a / 255 rounded (computed
// as t = c * a + 127, then (t + 1 + (t >> 8)) >> 8) is exact for every
// pair of bytes. An opaque pixel comes out as it went in.
void convertRow(const uint32_t* pixels, size_t count, bool premultiplied, uint8_t* rgba) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint32_t a = p >> 24;
    uint32_t rb = p & 0x00FF00FFu;  // red in bits 16..23, blue in 0..7
    uint32_t g = (p >> 8) & 0xFFu;
    if (!premultiplied) {
      const uint32_t trb = rb * a + 0x007F007Fu;
      rb = ((trb + 0x00010001u + ((trb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
      const uint32_t tg = g * a + 127;
      g = (tg + 1 + (tg >> 8)) >> 8;
    }
    rgba[i * 4 + 0] = static_cast<uint8_t>(rb >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(g);
    rgba[i * 4 + 2] = static_cast<uint8_t>(rb);
    rgba[i * 4 + 3] = static_cast<uint8_t>(a);
  }
}

}  // namespace

void Texture::uploadARGB(const uint32_t* pixels, int width, int height, bool premultiplied) {
  if (width <= 0 || height <= 0 || !pixels) {
    const uint8_t clear[4] = {0, 0, 0, 0};
    uploadRGBA(clear, 1, 1);
    return;
  }
  // Converted a band of rows at a time through one small buffer kept for
  // every upload (all on the GL thread): a bitmap drawn again each frame
  // costs no fresh memory, and a big atlas no converted copy of itself
  // beside the driver's.
  static std::vector<uint8_t> band;
  constexpr size_t kBandBytes = size_t(1) << 20;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const int bandRows = std::clamp(static_cast<int>(kBandBytes / rowBytes), 1, height);
  if (band.size() < rowBytes * static_cast<size_t>(bandRows)) band.resize(rowBytes * static_cast<size_t>(bandRows));
  bindForUpload(width, height);
  for (int y = 0; y < height; y += bandRows) {
    const int rows = std::min(bandRows, height - y);
    convertRow(pixels + static_cast<size_t>(y) * static_cast<size_t>(width),
               static_cast<size_t>(rows) * static_cast<size_t>(width), premultiplied, band.data());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
  }
  finishUpload();
}

void Texture::uploadRGBA(const uint8_t* pixels, int width, int height) {
  bindForUpload(width, height);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  finishUpload();
}

void Texture::bindForUpload(int width, int height) {
  glBindTexture(GL_TEXTURE_2D, _id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (width == _width && height == _height) return;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  _width = width;
  _height = height;
}

void Texture::finishUpload() {
  if (_sampling < 0) setSampling(false, false);
  ++uploads;
}

void Texture::allocate(int width, int height) {
  if (width <= 0) width = 1;
  if (height <= 0) height = 1;
  glBindTexture(GL_TEXTURE_2D, _id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  _width = width;
  _height = height;
  _sampling = -1;
  setSampling(false, false);
}

void Texture::setSampling(bool smooth, bool repeat) {
  int wanted = (smooth ? 1 : 0) | (repeat ? 2 : 0);
  if (wanted == _sampling) return;
  _sampling = wanted;
  glBindTexture(GL_TEXTURE_2D, _id);
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, _id);
}

}  // namespace platform::gl

RT_REFLECT(platform::gl::Texture, "platform.gl.Texture") {
  c.property("width", &Texture::get_width);
  c.property("height", &Texture::get_height);
  c.field("uploads", &Texture::uploads);
}
