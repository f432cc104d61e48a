#pragma once
// A sampler of a shader: the bitmap it reads and how it samples it.

#include <string>

#include "platform/display/BitmapData.h"
#include "platform/gl/TextureFilter.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::gl {

class ShaderInput : public rt::Object {
  RT_DECLARE_CLASS(ShaderInput, rt::Object)
 public:
  explicit ShaderInput(std::string name = "", int index = 0);
  ~ShaderInput() override;

  std::string name;
  // Texture unit, in declaration order of the samplers.
  int index = 0;
  rt::Ref<display::BitmapData> input;
  TextureFilter filter = TextureFilter::NEAREST;
  TextureWrap wrap = TextureWrap::CLAMP;

  // Size of the input, 0 without one.
  int get_width() const;
  int get_height() const;
};

}  // namespace platform::gl
