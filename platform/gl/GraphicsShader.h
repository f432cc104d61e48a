#pragma once
// The display kit's shader for shader fills: the openfl_* attributes,
// varyings and uniforms and the `bitmap` sampler. A subclass that sets its
// own sources in its constructor keeps them; a missing source is the kit's
// own (texture colour through the object's colour transform and alpha).

#include <string>

#include "platform/gl/Shader.h"

namespace platform::gl {

class GraphicsShader : public Shader {
  RT_DECLARE_CLASS(GraphicsShader, Shader)
 public:
  GraphicsShader() = default;
  GraphicsShader(std::string vertexSource, std::string fragmentSource);
  void constructed() override;

  static const std::string& defaultVertexSource();
  static const std::string& defaultFragmentSource();

  // The texture of the fill.
  rt::Ref<ShaderInput> get_bitmap() { return findInput("bitmap"); }
};

}  // namespace platform::gl
