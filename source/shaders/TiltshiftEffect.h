#pragma once
// A blur that keeps one horizontal band sharp (tilt-shift).

#include "platform/runtime/Ref.h"
#include "shaders/Tiltshift.h"
#include "shaders/Effect.h"

class TiltshiftEffect : public Effect {
  RT_DECLARE_CLASS(TiltshiftEffect, Effect)
 public:
  TiltshiftEffect(double blurAmount = 0, double center = 0);

  platform::rt::Ref<Tiltshift> shader;
};
