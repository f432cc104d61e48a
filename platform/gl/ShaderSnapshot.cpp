#include "platform/gl/ShaderSnapshot.h"

#include "platform/display/Graphics.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::gl {

rt::Ref<ShaderSnapshot> ShaderSnapshot::take(Shader& shader) {
  auto s = rt::make<ShaderSnapshot>();
  s->shader = rt::Ref<Shader>(&shader);
  for (const auto& p : shader.get_parameters()) s->values.push_back({p, p->value});
  for (const auto& i : shader.get_inputs()) s->inputs.push_back({i->name, i->index, i->input, i->filter, i->wrap});
  return s;
}

const ShaderSnapshot::Value* ShaderSnapshot::find(const std::string& name) const {
  for (auto& v : values)
    if (v.parameter->name == name) return &v;
  return nullptr;
}

const ShaderSnapshot::Input* ShaderSnapshot::findInput(const std::string& name) const {
  for (auto& i : inputs)
    if (i.name == name) return &i;
  return nullptr;
}

}  // namespace platform::gl

RT_REFLECT(platform::gl::ShaderSnapshot, "platform.gl.ShaderSnapshot") {
  c.field("shader", &ShaderSnapshot::shader);
}

// Recorded shader quads keep the values their shader had when recorded.
RT_STATIC_INIT(GlShaderSnapshotHook, 0) {
  platform::display::Graphics::setShaderSnapshot(
      [](platform::rt::Object* object) -> platform::rt::Ref<platform::rt::Object> {
        auto* shader = dynamic_cast<platform::gl::Shader*>(object);
        if (!shader) return nullptr;
        return platform::gl::ShaderSnapshot::take(*shader);
      });
}
