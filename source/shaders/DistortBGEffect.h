#pragma once
// A dark wavy copy of the silhouette under the picture. Animated: `uTime`
// advances with song play while one runs.

#include "platform/runtime/Ref.h"
#include "shaders/DistortBGShader.h"
#include "shaders/WaveEffect.h"

class DistortBGEffect : public WaveEffect {
  RT_DECLARE_CLASS(DistortBGEffect, WaveEffect)
 public:
  DistortBGEffect(double waveSpeed = 0, double waveFrequency = 0, double waveAmplitude = 0);

  platform::rt::Ref<DistortBGShader> shader;
};
