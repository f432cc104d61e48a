#pragma once
// The picture as a plane turned in space and seen in perspective.

#include "platform/runtime/Ref.h"
#include "shaders/ThreeDShader.h"
#include "shaders/Effect.h"

class ThreeDEffect : public Effect {
  RT_DECLARE_CLASS(ThreeDEffect, Effect)
 public:
  ThreeDEffect(double xrotation = 0, double yrotation = 0, double zrotation = 0, double depth = 0);

  platform::rt::Ref<ThreeDShader> shader;
};
