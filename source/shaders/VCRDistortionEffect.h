#pragma once
// The VCR look. Animated: `iTime` starts at 0 and advances with song play
// while one runs; the vignette is always switched on at first.

#include "platform/runtime/Ref.h"
#include "shaders/VCRDistortionShader.h"
#include "shaders/Effect.h"

class VCRDistortionEffect : public Effect {
  RT_DECLARE_CLASS(VCRDistortionEffect, Effect)
 public:
  explicit VCRDistortionEffect(double glitchFactor = 0, bool distortion = true, bool perspectiveOn = true,
                               bool vignetteMoving = true);

  // iTime += elapsed.
  void update(double elapsed);

  // Each writes its one uniform.
  void setVignette(bool state);
  void setPerspective(bool state);
  void setDistortion(bool state);
  void setVignetteMoving(bool state);
  void setGlitchModifier(double modifier);

  platform::rt::Ref<VCRDistortionShader> shader;
};
