#include "platform/gl/BlendState.h"

namespace platform::gl {

BlendState BlendState::forMode(int mode) {
  BlendState s;
  switch (mode) {
    case NORMAL:
      break;
    case ADD:
      s.srcRGB = GL_ONE;
      s.dstRGB = GL_ONE;
      break;
    case MULTIPLY:
      // src x dst + dst x (1 - src alpha)
      s.srcRGB = GL_DST_COLOR;
      s.dstRGB = GL_ONE_MINUS_SRC_ALPHA;
      break;
    case SCREEN:
      // src + dst x (1 - src)
      s.srcRGB = GL_ONE;
      s.dstRGB = GL_ONE_MINUS_SRC_COLOR;
      break;
    case SUBTRACT:
      // dst - src
      s.equationRGB = GL_FUNC_REVERSE_SUBTRACT;
      s.srcRGB = GL_ONE;
      s.dstRGB = GL_ONE;
      break;
    case LIGHTEN:
      s.equationRGB = GL_MAX;
      s.srcRGB = GL_ONE;
      s.dstRGB = GL_ONE;
      break;
    case DARKEN:
      s.equationRGB = GL_MIN;
      s.srcRGB = GL_ONE;
      s.dstRGB = GL_ONE;
      break;
    default:
      s.native = false;
      break;
  }
  return s;
}

void BlendState::apply() const {
  glEnable(GL_BLEND);
  glBlendEquationSeparate(equationRGB, equationAlpha);
  glBlendFuncSeparate(srcRGB, dstRGB, srcAlpha, dstAlpha);
}

}  // namespace platform::gl
