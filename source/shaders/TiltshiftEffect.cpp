/*
 * Writes both blur parameters once. With the default `center` of 0 the band is -1 on every row, so
 * the blur is even.
 */
#include "shaders/TiltshiftEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

TiltshiftEffect::TiltshiftEffect(double blurAmount, double center) : shader(platform::rt::make<Tiltshift>()) {
  EffectUniforms::setScalar(*shader, "bluramount", blurAmount);
  EffectUniforms::setScalar(*shader, "center", center);
}

RT_REFLECT(TiltshiftEffect, "TiltshiftEffect") {
  using T = TiltshiftEffect;
  c.constructor<double, double>({0.0, 0.0});
  c.field("shader", &T::shader);
}
