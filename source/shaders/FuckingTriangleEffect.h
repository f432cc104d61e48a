#pragma once
// A textured pyramid turned by two angles (radians). Nothing in the game
// builds one; scripts create it by class name.

#include "platform/runtime/Ref.h"
#include "shaders/FuckingTriangle.h"
#include "shaders/Effect.h"

class FuckingTriangleEffect : public Effect {
  RT_DECLARE_CLASS(FuckingTriangleEffect, Effect)
 public:
  FuckingTriangleEffect(double rotX = 0, double rotY = 0);

  platform::rt::Ref<FuckingTriangle> shader;
};
