#pragma once
// Every channel inverted, alpha included. The lock-alpha flag scripts pass
// is taken and, as ever, ignored.

#include "platform/runtime/Ref.h"
#include "shaders/InvertShader.h"
#include "shaders/Effect.h"

class InvertColorsEffect : public Effect {
  RT_DECLARE_CLASS(InvertColorsEffect, Effect)
 public:
  explicit InvertColorsEffect(bool lockAlpha = false);

  platform::rt::Ref<InvertShader> shader;
};
