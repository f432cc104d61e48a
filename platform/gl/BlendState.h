#pragma once
// GL blending for the display kit's blend modes, on premultiplied colour.
// Mode numbers: ADD 0, ALPHA 1, DARKEN 2, DIFFERENCE 3, ERASE 4, HARDLIGHT 5,
// INVERT 6, LAYER 7, LIGHTEN 8, MULTIPLY 9, NORMAL 10, OVERLAY 11, SCREEN 12,
// SHADER 13, SUBTRACT 14.
//
// NORMAL, ADD, MULTIPLY, SCREEN, SUBTRACT, LIGHTEN and DARKEN are mapped to
// fixed-function blending of the colour channels; alpha always composites
// "over" (src + dst x (1 - src alpha)). The other modes need the pixels
// under the object in the shader and draw as NORMAL.

#include <epoxy/gl.h>

namespace platform::gl {

struct BlendState {
  enum Mode {
    ADD = 0,
    ALPHA = 1,
    DARKEN = 2,
    DIFFERENCE = 3,
    ERASE = 4,
    HARDLIGHT = 5,
    INVERT = 6,
    LAYER = 7,
    LIGHTEN = 8,
    MULTIPLY = 9,
    NORMAL = 10,
    OVERLAY = 11,
    SCREEN = 12,
    SHADER = 13,
    SUBTRACT = 14,
  };

  GLenum equationRGB = GL_FUNC_ADD;
  GLenum srcRGB = GL_ONE;
  GLenum dstRGB = GL_ONE_MINUS_SRC_ALPHA;
  GLenum equationAlpha = GL_FUNC_ADD;
  GLenum srcAlpha = GL_ONE;
  GLenum dstAlpha = GL_ONE_MINUS_SRC_ALPHA;
  // False for the modes that fall back to NORMAL.
  bool native = true;

  static BlendState forMode(int mode);
  void apply() const;
  bool operator==(const BlendState&) const = default;
};

}  // namespace platform::gl
