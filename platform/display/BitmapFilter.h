#pragma once
// The base of every display filter (the GPU renderer's shader filter
// derives from it). A display object's `filters` list holds these; the CPU
// rasteriser does not apply them.

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::display {

class BitmapFilter : public platform::rt::Object {
  RT_DECLARE_CLASS(BitmapFilter, platform::rt::Object)
 public:
  BitmapFilter() = default;
  virtual platform::rt::Ref<BitmapFilter> clone() const;
};

}  // namespace platform::display
