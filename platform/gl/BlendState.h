#pragma once
// GL blending for the display kit's blend modes, on premultiplied colour.
//
// NORMAL, ADD, MULTIPLY, SCREEN, SUBTRACT, LIGHTEN and DARKEN are mapped to
// fixed-function blending of the colour channels; alpha always composites
// "over" (src + dst x (1 - src alpha)). The other modes need the pixels
// under the object in the shader and draw as NORMAL.

#include <epoxy/gl.h>

#include "platform/display/BlendMode.h"

namespace platform::gl {

struct BlendState {
  GLenum equationRGB = GL_FUNC_ADD;
  GLenum srcRGB = GL_ONE;
  GLenum dstRGB = GL_ONE_MINUS_SRC_ALPHA;
  GLenum equationAlpha = GL_FUNC_ADD;
  GLenum srcAlpha = GL_ONE;
  GLenum dstAlpha = GL_ONE_MINUS_SRC_ALPHA;
  // False for the modes that fall back to NORMAL.
  bool native = true;

  static BlendState forMode(platform::display::BlendMode mode);
  void apply() const;
  bool operator==(const BlendState&) const = default;
};

}  // namespace platform::gl
