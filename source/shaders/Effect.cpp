#include "shaders/Effect.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"
#include "shaders/EffectUniforms.h"

void Effect::setValue(platform::rt::Ref<platform::gl::Shader> shader, const std::string& name, double value) {
  if (!shader) {
    RT_TRACE("setValue: no shader to set \"" + name + "\" on");
    return;
  }
  EffectUniforms::setScalar(*shader, name, value);
}

RT_REFLECT(Effect, "Effect") {
  c.constructor<>();
  c.method("setValue", &Effect::setValue);
}
