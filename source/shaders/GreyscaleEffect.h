#pragma once
// The picture in grey (0.299 R + 0.587 G + 0.114 B), alpha kept.

#include "platform/runtime/Ref.h"
#include "shaders/GreyscaleShader.h"
#include "shaders/Effect.h"

class GreyscaleEffect : public Effect {
  RT_DECLARE_CLASS(GreyscaleEffect, Effect)
 public:
  GreyscaleEffect();

  platform::rt::Ref<GreyscaleShader> shader;
};
