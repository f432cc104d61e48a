#pragma once
// A GL texture holding premultiplied RGBA, with the sampling it was last
// bound with and the version of the pixels it was made from.

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::gl {

class Texture : public rt::Object {
  RT_DECLARE_CLASS(Texture, rt::Object)
 public:
  Texture();
  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Pixels as 0xAARRGGBB, rows from the top; straight alpha unless
  // `premultiplied`. An empty size uploads one transparent pixel.
  void uploadARGB(const uint32_t* pixels, int width, int height, bool premultiplied = false);
  // One band of rows of a `width` x `height` picture given in bands, as
  // premultiplied RGBA bytes; storage of the picture's size is made by the
  // first band. finishBands() after the last.
  void uploadBandRGBA(const uint8_t* rgba, int width, int height, int firstRow, int rows);
  void finishBands() { finishUpload(); }
  // Premultiplied RGBA bytes, rows from the top.
  void uploadRGBA(const uint8_t* pixels, int width, int height);
  // Storage for a render target, contents undefined.
  void allocate(int width, int height);

  // Linear or nearest filtering, repeat or clamp at the edges.
  void setSampling(bool smooth, bool repeat);
  void bind(int unit) const;

  GLuint get_id() const { return _id; }
  int get_width() const { return _width; }
  int get_height() const { return _height; }

  // The version of the source pixels last uploaded; the owner compares it.
  uint64_t sourceVersion = 0;
  // How many times pixels were uploaded (tests and statistics).
  int uploads = 0;

 private:
  // Binds the texture and gives it storage of the size when it has another.
  void bindForUpload(int width, int height);
  void finishUpload();

  GLuint _id = 0;
  uint32_t _generation = 0;
  int _width = 0;
  int _height = 0;
  int _sampling = -1;
};

}  // namespace platform::gl
