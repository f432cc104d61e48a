/*
 * Creates the stripe shader and writes its one flag at construction; the effect has no setter for
 * changing it later.
 */
#include "shaders/ScanlineEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

ScanlineEffect::ScanlineEffect(bool lockAlpha) : shader(platform::rt::make<Scanline>()) {
  EffectUniforms::setFlag(*shader, "lockAlpha", lockAlpha);
}

RT_REFLECT(ScanlineEffect, "ScanlineEffect") {
  using T = ScanlineEffect;
  c.constructor<bool>({false});
  c.field("shader", &T::shader);
}
