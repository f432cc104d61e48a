/*
 * Builds a frame buffer object from a colour texture and a packed depth-stencil renderbuffer, and
 * replaces their storage when the size changes. The constructor and resize both end in allocate,
 * which attaches the storage and checks that the driver accepts it. Sizes below one become one,
 * and the GL calls need a current context.
 */
#include "platform/gl/RenderTarget.h"

#include <string>

#include "platform/gl/GlContext.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace platform::gl {

RenderTarget::RenderTarget(int width, int height) : _width(width > 0 ? width : 1), _height(height > 0 ? height : 1) {
  _generation = GlContext::get_generation();
  _texture = rt::make<Texture>();
  glGenFramebuffers(1, &_framebuffer);
  glGenRenderbuffers(1, &_depthStencil);
  allocate();
}

RenderTarget::~RenderTarget() {
  // Once the context these names came from is gone, the same numbers may belong to other objects,
  // so nothing is deleted.
  if (!GlContext::owns(_generation)) return;
  if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
  if (_depthStencil) glDeleteRenderbuffers(1, &_depthStencil);
}

void RenderTarget::resize(int width, int height) {
  if (width <= 0) width = 1;
  if (height <= 0) height = 1;
  if (width == _width && height == _height) return;
  _width = width;
  _height = height;
  allocate();
}

void RenderTarget::allocate() {
  // The target may change size while another is being drawn, so the caller's binding is restored,
  // before the throw as well.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  _texture->allocate(_width, _height);
  glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->get_id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    throw rt::Error("The off-screen frame buffer is incomplete (status " + std::to_string(status) + ")");
  }
}

}  // namespace platform::gl

RT_REFLECT(platform::gl::RenderTarget, "platform.gl.RenderTarget") {
  c.property("width", &RenderTarget::get_width);
  c.property("height", &RenderTarget::get_height);
}
