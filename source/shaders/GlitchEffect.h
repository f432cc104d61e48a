#pragma once
// Garbled corruption along travelling sine waves. Animated: `uTime`
// advances with song play while one runs.

#include "platform/runtime/Ref.h"
#include "shaders/GlitchShader.h"
#include "shaders/WaveEffect.h"

class GlitchEffect : public WaveEffect {
  RT_DECLARE_CLASS(GlitchEffect, WaveEffect)
 public:
  GlitchEffect(double waveSpeed = 0, double waveFrequency = 0, double waveAmplitude = 0);

  platform::rt::Ref<GlitchShader> shader;
};
