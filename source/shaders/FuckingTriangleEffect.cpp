/*
 * Builds the pyramid shader and writes both angles into its uniforms once. No update is
 * registered, so they stay until something writes them through `shader`.
 */
#include "shaders/FuckingTriangleEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

FuckingTriangleEffect::FuckingTriangleEffect(double rotX, double rotY) : shader(platform::rt::make<FuckingTriangle>()) {
  EffectUniforms::setScalar(*shader, "rotX", rotX);
  EffectUniforms::setScalar(*shader, "rotY", rotY);
}

RT_REFLECT(FuckingTriangleEffect, "FuckingTriangleEffect") {
  using T = FuckingTriangleEffect;
  c.constructor<double, double>({0.0, 0.0});
  c.field("shader", &T::shader);
}
