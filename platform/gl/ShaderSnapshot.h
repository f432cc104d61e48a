#pragma once
// The values of a shader's parameters and inputs at one moment. A shader
// object is reused by several batches of one frame with different values,
// and drawing happens after all of them were recorded, so each recorded
// draw keeps its own copy.

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/gl/Shader.h"
#include "platform/gl/TextureFilter.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::gl {

class ShaderSnapshot : public rt::Object {
  RT_DECLARE_CLASS(ShaderSnapshot, rt::Object)
 public:
  struct Value {
    rt::Ref<ShaderParameter> parameter;  // name and declaration
    std::vector<double> value;
  };
  struct Input {
    std::string name;
    int unit = 0;
    rt::Ref<display::BitmapData> bitmap;
    TextureFilter filter = TextureFilter::NEAREST;
    TextureWrap wrap = TextureWrap::CLAMP;
  };

  rt::Ref<Shader> shader;
  std::vector<Value> values;
  std::vector<Input> inputs;
  // Value buffers let go when the snapshot was refilled from a shader with
  // fewer parameters, kept for the next one with more.
  std::vector<std::vector<double>> spareBuffers;

  // The shader's values now. Graphics::drawQuads keeps one of these with
  // every batch (the hook is installed at start-up). A `reuse` snapshot
  // nobody else holds is refilled in place, keeping its buffers, so
  // batches redrawn every frame allocate nothing once warm.
  static rt::Ref<ShaderSnapshot> take(Shader& shader, rt::Ref<ShaderSnapshot> reuse = nullptr);

  const Value* find(const std::string& name) const;
  const Input* findInput(const std::string& name) const;
};

}  // namespace platform::gl
