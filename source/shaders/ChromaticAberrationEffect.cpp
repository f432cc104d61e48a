#include "shaders/ChromaticAberrationEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

ChromaticAberrationEffect::ChromaticAberrationEffect(double offset)
    : shader(platform::rt::make<ChromaticAberrationShader>()) {
  setChrome(offset);
}

void ChromaticAberrationEffect::setChrome(double chromeOffset) {
  EffectUniforms::setScalar(*shader, "rOffset", chromeOffset);
  EffectUniforms::setScalar(*shader, "gOffset", 0.0);
  EffectUniforms::setScalar(*shader, "bOffset", -chromeOffset);
}

RT_REFLECT(ChromaticAberrationEffect, "ChromaticAberrationEffect") {
  using T = ChromaticAberrationEffect;
  c.constructor<double>({0.0});
  c.field("shader", &T::shader);
  c.method("setChrome", &T::setChrome);
}
