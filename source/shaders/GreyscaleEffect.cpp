/*
 * Only creates the shader; there are no parameters to write and no update to register.
 */
#include "shaders/GreyscaleEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

GreyscaleEffect::GreyscaleEffect() : shader(platform::rt::make<GreyscaleShader>()) {}

RT_REFLECT(GreyscaleEffect, "GreyscaleEffect") {
  using T = GreyscaleEffect;
  c.constructor<>();
  c.field("shader", &T::shader);
}
