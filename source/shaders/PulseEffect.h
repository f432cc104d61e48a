#pragma once
// Colour pulsing along sine waves. As built it changes nothing visible:
// `uampmul` stays 0 until a script sets it. Animated: `uTime` advances with
// song play while one runs.

#include "platform/runtime/Ref.h"
#include "shaders/PulseShader.h"
#include "shaders/WaveEffect.h"

class PulseEffect : public WaveEffect {
  RT_DECLARE_CLASS(PulseEffect, WaveEffect)
 public:
  PulseEffect(double waveSpeed = 0, double waveFrequency = 0, double waveAmplitude = 0);

  bool get_Enabled() const { return Enabled; }
  bool set_Enabled(bool v);

  bool Enabled = false;

  platform::rt::Ref<PulseShader> shader;
};
