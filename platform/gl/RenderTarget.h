#pragma once
// An off-screen frame buffer: a colour texture with depth and stencil, the
// same surface the window has, so anything drawable on screen draws here.

#include <epoxy/gl.h>

#include "platform/gl/Texture.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::gl {

class RenderTarget : public rt::Object {
  RT_DECLARE_CLASS(RenderTarget, rt::Object)
 public:
  // Throws rt::Error when the driver cannot complete the frame buffer.
  RenderTarget(int width, int height);
  ~RenderTarget() override;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Reallocates when the size differs.
  void resize(int width, int height);
  int get_width() const { return _width; }
  int get_height() const { return _height; }
  GLuint get_framebuffer() const { return _framebuffer; }
  const rt::Ref<Texture>& get_texture() const { return _texture; }

 private:
  void allocate();
  GLuint _framebuffer = 0;
  GLuint _depthStencil = 0;
  uint32_t _generation = 0;
  int _width = 0;
  int _height = 0;
  rt::Ref<Texture> _texture;
};

}  // namespace platform::gl
