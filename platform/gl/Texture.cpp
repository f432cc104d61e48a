/*
 * Holds one GL texture and moves pixels into it, converting ARGB words to premultiplied RGBA or
 * taking RGBA bytes as they are. Uploads bind and size the texture first, then replace its
 * contents, so storage is made anew only when the size changes. Size and sampling are remembered
 * to skip repeated GL calls, which works only while both are changed through this class.
 */
#include "platform/gl/Texture.h"

#include <algorithm>
#include <vector>

#include "platform/display/PixelBlend.h"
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
// Converted a band of rows at a time through one small buffer kept for
// every upload (all on the GL thread): a bitmap drawn again each frame
// costs no fresh memory, and a big atlas no converted copy of itself
// beside the driver's.
constexpr size_t kBandBytes = size_t(1) << 20;

// The room grows and never shrinks. A later call may move it, so the pointer is good only until
// then.
uint8_t* conversionRoom(size_t bytes) {
  static std::vector<uint8_t> room;
  if (room.size() < bytes) room.resize(bytes);
  return room.data();
}
}  // namespace

void Texture::uploadARGB(const uint32_t* pixels, int width, int height, bool premultiplied) {
  // An empty bitmap becomes a single transparent pixel, so the texture still has storage to
  // sample.
  if (width <= 0 || height <= 0 || !pixels) {
    const uint8_t clear[4] = {0, 0, 0, 0};
    uploadRGBA(clear, 1, 1);
    return;
  }
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // At width 1024 a row takes 4096 bytes, so a band has 256 rows and a height of 600 goes up as
  // 256, 256 and 88. A row larger than the band size still gets one row per band.
  const int bandRows = std::clamp(static_cast<int>(kBandBytes / rowBytes), 1, height);
  uint8_t* band = conversionRoom(rowBytes * static_cast<size_t>(bandRows));
  bindForUpload(width, height);
  for (int y = 0; y < height; y += bandRows) {
    const int rows = std::min(bandRows, height - y);
    display::PixelBlend::toPremultipliedRGBA(pixels + static_cast<size_t>(y) * static_cast<size_t>(width),
               static_cast<size_t>(rows) * static_cast<size_t>(width), premultiplied, band);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band);
  }
  finishUpload();
}

// `rgba` points at the first row of the band, not of the image. Upload count and sampling stay as
// they were, since finishUpload is not called.
void Texture::uploadBandRGBA(const uint8_t* rgba, int width, int height, int firstRow, int rows) {
  if (width <= 0 || height <= 0 || rows <= 0 || firstRow < 0 || firstRow + rows > height) return;
  bindForUpload(width, height);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Texture::uploadRGBA(const uint8_t* pixels, int width, int height) {
  bindForUpload(width, height);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  finishUpload();
}

void Texture::bindForUpload(int width, int height) {
  glBindTexture(GL_TEXTURE_2D, _id);
  // Unpack settings belong to the context, not the texture, so they are set each time for tightly
  // packed rows.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (width == _width && height == _height) return;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  _width = width;
  _height = height;
}

void Texture::finishUpload() {
  // Negative means sampling was not set yet. GL's default minifying filter expects mipmaps, which
  // this texture does not have.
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
  // Forgetting the old state makes setSampling send its parameters even if they were already
  // nearest and clamped.
  _sampling = -1;
  setSampling(false, false);
}

void Texture::setSampling(bool smooth, bool repeat) {
  // Bit 0 is smooth and bit 1 repeat, giving 0 to 3, so -1 matches no request.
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
  // The unit stays active afterwards, so a later upload or setSampling binds its texture on this
  // same unit.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, _id);
}

}  // namespace platform::gl

RT_REFLECT(platform::gl::Texture, "platform.gl.Texture") {
  c.property("width", &Texture::get_width);
  c.property("height", &Texture::get_height);
  c.field("uploads", &Texture::uploads);
}
