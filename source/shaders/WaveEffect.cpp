/*
 * Keeps the wave parameters and the clock shared by the effects built on it, and sends them to
 * whichever shader the derived class supplies.
 */
#include "shaders/WaveEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

// Must run before `update` or the setters, since they dereference `_waveShader`.
void WaveEffect::startWaves(platform::gl::Shader& shader, double speed, double frequency, double amplitude) {
  _waveShader = &shader;
  EffectUniforms::setScalar(shader, "uTime", 0.0);
  waveSpeed = speed;
  waveFrequency = frequency;
  waveAmplitude = amplitude;
  EffectUniforms::setScalar(shader, "uSpeed", speed);
  EffectUniforms::setScalar(shader, "uFrequency", frequency);
  EffectUniforms::setScalar(shader, "uWaveAmplitude", amplitude);
  EffectUniforms::registerUpdate<WaveEffect>(this, &WaveEffect::update);
}

void WaveEffect::update(double elapsed) { EffectUniforms::addToScalar(*_waveShader, "uTime", elapsed); }

// The glitch shader multiplies speed by the whole elapsed time, so a change mid-run jumps the
// phase: at `uTime` 10, going from 2 to 3 moves it from 20 to 30.
double WaveEffect::set_waveSpeed(double v) { return EffectUniforms::storeScalar(*_waveShader, waveSpeed, "uSpeed", v); }

double WaveEffect::set_waveFrequency(double v) {
  return EffectUniforms::storeScalar(*_waveShader, waveFrequency, "uFrequency", v);
}

double WaveEffect::set_waveAmplitude(double v) {
  return EffectUniforms::storeScalar(*_waveShader, waveAmplitude, "uWaveAmplitude", v);
}

// Registers no constructor here; the derived effects register their own.
RT_REFLECT(WaveEffect, "WaveEffect") {
  using T = WaveEffect;
  c.property("waveSpeed", &T::get_waveSpeed, &T::set_waveSpeed, &T::waveSpeed);
  c.property("waveFrequency", &T::get_waveFrequency, &T::set_waveFrequency, &T::waveFrequency);
  c.property("waveAmplitude", &T::get_waveAmplitude, &T::set_waveAmplitude, &T::waveAmplitude);
  c.method("update", &T::update);
}
