#include "platform/gl/ShaderSnapshot.h"

#include "platform/display/Graphics.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GrowingAssign.h"

namespace platform::gl {

rt::Ref<ShaderSnapshot> ShaderSnapshot::take(Shader& shader, rt::Ref<ShaderSnapshot> reuse) {
  // Only the caller's reference may be left: a snapshot still held by
  // another list (a copied Graphics) must keep its values.
  rt::Ref<ShaderSnapshot> s = reuse && reuse->get_refCount() == 1 ? std::move(reuse) : rt::make<ShaderSnapshot>();
  s->shader = rt::Ref<Shader>(&shader);
  const auto& parameters = shader.get_parameters();
  // Resizing alone would free the buffers of dropped values, and the next
  // larger shader would allocate them again.
  while (s->values.size() > parameters.size()) {
    s->spareBuffers.push_back(std::move(s->values.back().value));
    s->values.pop_back();
  }
  while (s->values.size() < parameters.size()) {
    Value added;
    if (!s->spareBuffers.empty()) {
      added.value = std::move(s->spareBuffers.back());
      s->spareBuffers.pop_back();
    }
    s->values.push_back(std::move(added));
  }
  for (size_t k = 0; k < parameters.size(); ++k) {
    s->values[k].parameter = parameters[k];
    rt::assignGrowing(s->values[k].value, parameters[k]->value);
  }
  const auto& inputs = shader.get_inputs();
  s->inputs.resize(inputs.size());
  for (size_t k = 0; k < inputs.size(); ++k) {
    const ShaderInput& i = *inputs[k];
    Input& kept = s->inputs[k];
    kept.name.assign(i.name);
    kept.unit = i.index;
    kept.bitmap = i.input;
    kept.filter = i.filter;
    kept.wrap = i.wrap;
  }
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
      [](platform::rt::Object* object,
         platform::rt::Ref<platform::rt::Object> reuse) -> platform::rt::Ref<platform::rt::Object> {
        auto* shader = dynamic_cast<platform::gl::Shader*>(object);
        if (!shader) return nullptr;
        auto snapshot = reuse.cast<platform::gl::ShaderSnapshot>();
        reuse = nullptr;  // the snapshot alone must hold it to be refilled
        return platform::gl::ShaderSnapshot::take(*shader, std::move(snapshot));
      });
}
