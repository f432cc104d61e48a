#pragma once
// A glow: a cross-shaped blur, `blurSize` apart in texture coordinates,
// added to the picture times the intensity.

#include "platform/runtime/Ref.h"
#include "shaders/BloomShader.h"
#include "shaders/Effect.h"

class BloomEffect : public Effect {
  RT_DECLARE_CLASS(BloomEffect, Effect)
 public:
  BloomEffect(double blurSize = 0, double intensity = 0);

  platform::rt::Ref<BloomShader> shader;
};
