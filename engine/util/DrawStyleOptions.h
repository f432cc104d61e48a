#pragma once
// How the drawing surface is rasterised into a sprite: the arguments of
// BitmapData::draw. Every field may be absent.

#include <cstdint>
#include <optional>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::util {

class DrawStyleOptions : public platform::rt::Object {
  RT_DECLARE_CLASS(DrawStyleOptions, platform::rt::Object)
 public:
  DrawStyleOptions() = default;

  platform::rt::Ref<platform::geom::Matrix> matrix;
  platform::rt::Ref<platform::geom::ColorTransform> colorTransform;
  // The display kit's blend mode, by value.
  std::optional<int32_t> blendMode;
  platform::rt::Ref<platform::geom::Rectangle> clipRect;
  std::optional<bool> smoothing;
};

}  // namespace flixel::util
