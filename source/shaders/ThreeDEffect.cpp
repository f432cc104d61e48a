/*
 * Passes three angles and a depth to the plane shader once, at construction.
 */
#include "shaders/ThreeDEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

ThreeDEffect::ThreeDEffect(double xrotation, double yrotation, double zrotation, double depth)
    : shader(platform::rt::make<ThreeDShader>()) {
  EffectUniforms::setScalar(*shader, "xrot", xrotation);
  EffectUniforms::setScalar(*shader, "yrot", yrotation);
  EffectUniforms::setScalar(*shader, "zrot", zrotation);
  // At depth 0 with no rotation, every ray meets the plane at the eye and reads the centre texel.
  EffectUniforms::setScalar(*shader, "dept", depth);
}

RT_REFLECT(ThreeDEffect, "ThreeDEffect") {
  using T = ThreeDEffect;
  c.constructor<double, double, double, double>({0.0, 0.0, 0.0, 0.0});
  c.field("shader", &T::shader);
}
