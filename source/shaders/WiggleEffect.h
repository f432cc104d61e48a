#pragma once
// A picture moved along sine waves in one of five ways. Not an Effect:
// song play builds one for its field "wiggleShit" and reads its "shader"
// by name. Its settings live in its own fields; only their setters copy
// them into the uniforms, and only `update` or `setValue` move its time.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "shaders/WiggleEffectType.h"
#include "shaders/WiggleShader.h"

class WiggleEffect : public platform::rt::Object {
  RT_DECLARE_CLASS(WiggleEffect, platform::rt::Object)
 public:
  WiggleEffect();

  // uTime += elapsed.
  void update(double elapsed);
  // uTime = value.
  void setValue(double value);

  WiggleEffectType get_effectType() const { return effectType; }
  // Also sends the type's mode number (-1 for a value outside the list).
  WiggleEffectType set_effectType(WiggleEffectType v);
  double get_waveSpeed() const { return waveSpeed; }
  double set_waveSpeed(double v);
  double get_waveFrequency() const { return waveFrequency; }
  double set_waveFrequency(double v);
  double get_waveAmplitude() const { return waveAmplitude; }
  double set_waveAmplitude(double v);

  platform::rt::Ref<WiggleShader> shader;
  WiggleEffectType effectType = WiggleEffectType::DREAMY;
  double waveSpeed = 0;
  double waveFrequency = 0;
  double waveAmplitude = 0;
};
