/*
 * Turns a blend mode into GL equations and factors, then sets them on the current context. forMode
 * starts from the NORMAL defaults and overrides only colour settings, so alpha coverage builds up
 * alike in every mode.
 */
#include "platform/gl/BlendState.h"

namespace platform::gl {

BlendState BlendState::forMode(platform::display::BlendMode mode) {
  using platform::display::BlendMode;
  BlendState s;
  switch (mode) {
    case BlendMode::NORMAL:
      break;
    case BlendMode::ADD:
      s.srcRGB = GL_ONE;
      s.dstRGB = GL_ONE;
      break;
    case BlendMode::MULTIPLY:
      // src x dst + dst x (1 - src alpha)
      s.srcRGB = GL_DST_COLOR;
      s.dstRGB = GL_ONE_MINUS_SRC_ALPHA;
      break;
    case BlendMode::SCREEN:
      // src + dst x (1 - src)
      s.srcRGB = GL_ONE;
      s.dstRGB = GL_ONE_MINUS_SRC_COLOR;
      break;
    case BlendMode::SUBTRACT:
      // dst - src
      s.equationRGB = GL_FUNC_REVERSE_SUBTRACT;
      s.srcRGB = GL_ONE;
      s.dstRGB = GL_ONE;
      break;
    case BlendMode::LIGHTEN:
      // GL ignores the blend factors for GL_MAX and GL_MIN; the colours are compared as they are.
      s.equationRGB = GL_MAX;
      s.srcRGB = GL_ONE;
      s.dstRGB = GL_ONE;
      break;
    case BlendMode::DARKEN:
      s.equationRGB = GL_MIN;
      s.srcRGB = GL_ONE;
      s.dstRGB = GL_ONE;
      break;
    default:
      // The factors stay those of NORMAL; only the flag tells the caller that the mode was not
      // mapped.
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
