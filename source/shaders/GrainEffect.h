#pragma once
// Film grain that changes every frame. Animated: its time starts at a
// random point (so two grains built together differ) and advances with
// song play while one runs.

#include "platform/runtime/Ref.h"
#include "shaders/Grain.h"
#include "shaders/Effect.h"

class GrainEffect : public Effect {
  RT_DECLARE_CLASS(GrainEffect, Effect)
 public:
  GrainEffect(double grainSize = 0, double lumAmount = 0, bool lockAlpha = false);

  // uTime += elapsed.
  void update(double elapsed);

  platform::rt::Ref<Grain> shader;
};
