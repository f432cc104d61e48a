#pragma once
// A red/blue split: red displaced by the offset to the right, blue by the
// same to the left (texture-coordinate units), green in place. Song play
// builds one in its create; scripts apply it to a camera or sprite.

#include "platform/runtime/Ref.h"
#include "shaders/ChromaticAberrationShader.h"
#include "shaders/Effect.h"

class ChromaticAberrationEffect : public Effect {
  RT_DECLARE_CLASS(ChromaticAberrationEffect, Effect)
 public:
  explicit ChromaticAberrationEffect(double offset = 0.0);

  // rOffset = [offset], gOffset = [0], bOffset = [-offset].
  void setChrome(double chromeOffset);

  platform::rt::Ref<ChromaticAberrationShader> shader;
};
