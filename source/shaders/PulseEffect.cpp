#include "shaders/PulseEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

PulseEffect::PulseEffect(double speed, double frequency, double amplitude)
    : shader(platform::rt::make<PulseShader>()) {
  waveSpeed = speed;
  waveFrequency = frequency;
  waveAmplitude = amplitude;
  EffectUniforms::setScalar(*shader, "uSpeed", speed);
  EffectUniforms::setScalar(*shader, "uFrequency", frequency);
  EffectUniforms::setScalar(*shader, "uWaveAmplitude", amplitude);
  EffectUniforms::setScalar(*shader, "uTime", 0.0);
  EffectUniforms::setScalar(*shader, "uampmul", 0.0);
  EffectUniforms::setFlag(*shader, "uEnabled", false);
  EffectUniforms::registerUpdate(this, &PulseEffect::update);
}

void PulseEffect::update(double elapsed) { EffectUniforms::addToScalar(*shader, "uTime", elapsed); }

double PulseEffect::set_waveSpeed(double v) {
  waveSpeed = v;
  EffectUniforms::setScalar(*shader, "uSpeed", v);
  return v;
}

double PulseEffect::set_waveFrequency(double v) {
  waveFrequency = v;
  EffectUniforms::setScalar(*shader, "uFrequency", v);
  return v;
}

double PulseEffect::set_waveAmplitude(double v) {
  waveAmplitude = v;
  EffectUniforms::setScalar(*shader, "uWaveAmplitude", v);
  return v;
}

bool PulseEffect::set_Enabled(bool v) {
  Enabled = v;
  EffectUniforms::setFlag(*shader, "uEnabled", v);
  return v;
}

RT_REFLECT(PulseEffect, "PulseEffect") {
  using T = PulseEffect;
  c.constructor<double, double, double>({0.0, 0.0, 0.0});
  c.field("shader", &T::shader);
  c.property("waveSpeed", &T::get_waveSpeed, &T::set_waveSpeed, &T::waveSpeed);
  c.property("waveFrequency", &T::get_waveFrequency, &T::set_waveFrequency, &T::waveFrequency);
  c.property("waveAmplitude", &T::get_waveAmplitude, &T::set_waveAmplitude, &T::waveAmplitude);
  c.method("update", &T::update);
  c.property("Enabled", &T::get_Enabled, &T::set_Enabled, &T::Enabled);
}
