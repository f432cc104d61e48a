#pragma once
// A display filter that draws an object's finished image through a shader:
// the object's subtree is drawn into an off-screen target, then each filter
// in order covers the whole target with its shader reading the previous
// result as `bitmap` (coordinates 0..1, openfl_TextureSize the target size).
// The engine's per-vertex attributes read their defaults there (alpha 1,
// colour multiplier 1, offset 0); the shader's uniforms are used as they
// stand when the frame is drawn.

#include "platform/display/BitmapFilter.h"
#include "platform/gl/Shader.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::gl {

class ShaderFilter : public display::BitmapFilter {
  RT_DECLARE_CLASS(ShaderFilter, display::BitmapFilter)
 public:
  explicit ShaderFilter(rt::Ref<Shader> shader = nullptr) : shader(std::move(shader)) {}
  rt::Ref<display::BitmapFilter> clone() const override { return rt::make<ShaderFilter>(shader); }

  rt::Ref<Shader> shader;
};

}  // namespace platform::gl
