#pragma once
// A dark wavy copy of the silhouette under the picture. Animated: `uTime`
// advances with song play while one runs.

#include "platform/runtime/Ref.h"
#include "shaders/DistortBGShader.h"
#include "shaders/Effect.h"

class DistortBGEffect : public Effect {
  RT_DECLARE_CLASS(DistortBGEffect, Effect)
 public:
  DistortBGEffect(double waveSpeed = 0, double waveFrequency = 0, double waveAmplitude = 0);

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

  double waveSpeed = 0;
  double waveFrequency = 0;
  double waveAmplitude = 0;

  platform::rt::Ref<DistortBGShader> shader;
};
