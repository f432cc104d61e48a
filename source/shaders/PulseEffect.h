#pragma once
// Colour pulsing along sine waves. As built it changes nothing visible:
// `uampmul` stays 0 until a script sets it. Animated: `uTime` advances with
// song play while one runs.

#include "platform/runtime/Ref.h"
#include "shaders/PulseShader.h"
#include "shaders/Effect.h"

class PulseEffect : public Effect {
  RT_DECLARE_CLASS(PulseEffect, Effect)
 public:
  PulseEffect(double waveSpeed = 0, double waveFrequency = 0, double waveAmplitude = 0);

  // uTime += elapsed.
  void update(double elapsed);

  // Each also copies the value into its uniform; the constructor writes
  // the fields directly.
  double get_waveSpeed() const { return waveSpeed; }
  double set_waveSpeed(double v);
  double get_waveFrequency() const { return waveFrequency; }
  double set_waveFrequency(double v);
  double get_waveAmplitude() const { return waveAmplitude; }
  double set_waveAmplitude(double v);
  bool get_Enabled() const { return Enabled; }
  bool set_Enabled(bool v);

  double waveSpeed = 0;
  double waveFrequency = 0;
  double waveAmplitude = 0;
  bool Enabled = false;

  platform::rt::Ref<PulseShader> shader;
};
