/*
 * Creates the shader and writes no uniforms; the constructor's bool is unnamed because nothing
 * reads it.
 */
#include "shaders/InvertColorsEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

InvertColorsEffect::InvertColorsEffect(bool) : shader(platform::rt::make<InvertShader>()) {}

RT_REFLECT(InvertColorsEffect, "InvertColorsEffect") {
  using T = InvertColorsEffect;
  c.constructor<bool>({false});
  c.field("shader", &T::shader);
}
