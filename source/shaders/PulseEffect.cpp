/*
 * Starts the shared wave uniforms, then sets the two that only this effect has.
 */
#include "shaders/PulseEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

PulseEffect::PulseEffect(double speed, double frequency, double amplitude)
    : shader(platform::rt::make<PulseShader>()) {
  startWaves(*shader, speed, frequency, amplitude);
  EffectUniforms::setScalar(*shader, "uampmul", 0.0);
  EffectUniforms::setFlag(*shader, "uEnabled", false);
}

// Writes field and uniform together; assigning `Enabled` directly would leave the uniform behind.
bool PulseEffect::set_Enabled(bool v) {
  Enabled = v;
  EffectUniforms::setFlag(*shader, "uEnabled", v);
  return v;
}

RT_REFLECT(PulseEffect, "PulseEffect") {
  using T = PulseEffect;
  c.constructor<double, double, double>({0.0, 0.0, 0.0});
  c.field("shader", &T::shader);
  c.property("Enabled", &T::get_Enabled, &T::set_Enabled, &T::Enabled);
}
