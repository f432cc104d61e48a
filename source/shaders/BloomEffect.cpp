#include "shaders/BloomEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

BloomEffect::BloomEffect(double blurSize, double intensity) : shader(platform::rt::make<BloomShader>()) {
  EffectUniforms::setScalar(*shader, "blurSize", blurSize);
  EffectUniforms::setScalar(*shader, "intensity", intensity);
}

RT_REFLECT(BloomEffect, "BloomEffect") {
  using T = BloomEffect;
  c.constructor<double, double>({0.0, 0.0});
  c.field("shader", &T::shader);
}
