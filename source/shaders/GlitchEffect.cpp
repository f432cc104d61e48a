#include "shaders/GlitchEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

GlitchEffect::GlitchEffect(double speed, double frequency, double amplitude)
    : shader(platform::rt::make<GlitchShader>()) {
  EffectUniforms::setScalar(*shader, "uTime", 0.0);
  waveSpeed = speed;
  waveFrequency = frequency;
  waveAmplitude = amplitude;
  EffectUniforms::setScalar(*shader, "uSpeed", speed);
  EffectUniforms::setScalar(*shader, "uFrequency", frequency);
  EffectUniforms::setScalar(*shader, "uWaveAmplitude", amplitude);
  EffectUniforms::registerUpdate(this, &GlitchEffect::update);
}

void GlitchEffect::update(double elapsed) { EffectUniforms::addToScalar(*shader, "uTime", elapsed); }

double GlitchEffect::set_waveSpeed(double v) {
  waveSpeed = v;
  EffectUniforms::setScalar(*shader, "uSpeed", v);
  return v;
}

double GlitchEffect::set_waveFrequency(double v) {
  waveFrequency = v;
  EffectUniforms::setScalar(*shader, "uFrequency", v);
  return v;
}

double GlitchEffect::set_waveAmplitude(double v) {
  waveAmplitude = v;
  EffectUniforms::setScalar(*shader, "uWaveAmplitude", v);
  return v;
}

RT_REFLECT(GlitchEffect, "GlitchEffect") {
  using T = GlitchEffect;
  c.constructor<double, double, double>({0.0, 0.0, 0.0});
  c.field("shader", &T::shader);
  c.property("waveSpeed", &T::get_waveSpeed, &T::set_waveSpeed, &T::waveSpeed);
  c.property("waveFrequency", &T::get_waveFrequency, &T::set_waveFrequency, &T::waveFrequency);
  c.property("waveAmplitude", &T::get_waveAmplitude, &T::set_waveAmplitude, &T::waveAmplitude);
  c.method("update", &T::update);
}
