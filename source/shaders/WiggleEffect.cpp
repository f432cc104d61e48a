/*
 * Keeps the settings of a wave distortion and hands them to the shader made in the constructor.
 * Each setter stores its value in a field and writes the matching uniform, whereas time has no
 * field here: it lives in the shader's uTime, which update adds to and setValue overwrites.
 */
#include "shaders/WiggleEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

WiggleEffect::WiggleEffect() : shader(platform::rt::make<WiggleShader>()) {
  EffectUniforms::setScalar(*shader, "uTime", 0.0);
}

void WiggleEffect::update(double elapsed) { EffectUniforms::addToScalar(*shader, "uTime", elapsed); }

void WiggleEffect::setValue(double value) {
  auto time = shader->findParameter("uTime");
  if (!time) return;
  // A parameter not written so far holds an empty list, so its first value has to be appended;
  // element 0 does not exist yet.
  if (time->value.empty()) time->value.push_back(value);
  else time->value[0] = value;
}

WiggleEffectType WiggleEffect::set_effectType(WiggleEffectType v) {
  effectType = v;
  auto index = static_cast<int32_t>(v);
  // FLAG is 4 and there are five names, so 4 is sent as it is; a cast 5 fails the range test and
  // goes out as -1, which no branch of the shader matches.
  bool listed = index >= 0 && index < static_cast<int32_t>(flixel::util::FlxEnumNames<WiggleEffectType>::names.size());
  EffectUniforms::setScalar(*shader, "effectType", listed ? index : -1);
  return v;
}

double WiggleEffect::set_waveSpeed(double v) { return EffectUniforms::storeScalar(*shader, waveSpeed, "uSpeed", v); }

double WiggleEffect::set_waveFrequency(double v) {
  return EffectUniforms::storeScalar(*shader, waveFrequency, "uFrequency", v);
}

double WiggleEffect::set_waveAmplitude(double v) {
  return EffectUniforms::storeScalar(*shader, waveAmplitude, "uWaveAmplitude", v);
}

RT_REFLECT(WiggleEffect, "WiggleEffect") {
  using T = WiggleEffect;
  c.constructor<>();
  c.field("shader", &T::shader);
  c.property("effectType", &T::get_effectType, &T::set_effectType, &T::effectType);
  c.property("waveSpeed", &T::get_waveSpeed, &T::set_waveSpeed, &T::waveSpeed);
  c.property("waveFrequency", &T::get_waveFrequency, &T::set_waveFrequency, &T::waveFrequency);
  c.property("waveAmplitude", &T::get_waveAmplitude, &T::set_waveAmplitude, &T::waveAmplitude);
  c.method("update", &T::update);
  c.method("setValue", &T::setValue);
}
