#pragma once
// The base of the drivers whose shader moves along travelling sine waves:
// speed, frequency and amplitude copied into "uSpeed", "uFrequency" and
// "uWaveAmplitude", and "uTime" advanced with song play while one runs.

#include "platform/gl/Shader.h"
#include "shaders/Effect.h"

class WaveEffect : public Effect {
  RT_DECLARE_CLASS(WaveEffect, Effect)
 public:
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

 protected:
  // The driver's own shader (which it owns) with the three values and
  // uTime 0 written, and the update registered with a running song play.
  void startWaves(platform::gl::Shader& shader, double speed, double frequency, double amplitude);

 private:
  platform::gl::Shader* _waveShader = nullptr;  // the driver's own, non-owning
};
