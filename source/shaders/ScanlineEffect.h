#pragma once
// Black stripes on every even row; `lockAlpha` keeps the stripes as
// transparent as the picture under them.

#include "platform/runtime/Ref.h"
#include "shaders/Scanline.h"
#include "shaders/Effect.h"

class ScanlineEffect : public Effect {
  RT_DECLARE_CLASS(ScanlineEffect, Effect)
 public:
  explicit ScanlineEffect(bool lockAlpha = false);

  platform::rt::Ref<Scanline> shader;
};
