#pragma once
// The base of the effect drivers: an object that owns one shader, read by
// name as its field "shader" (the field lives in each driver, typed as its
// own shader class). Scripts reach `setValue` by name to set any uniform.

#include <string>

#include "platform/gl/Shader.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class Effect : public platform::rt::Object {
  RT_DECLARE_CLASS(Effect, platform::rt::Object)
 public:
  Effect() = default;

  // The shader's uniform of that name becomes [value]. A name the shader
  // lacks (or no shader) changes nothing and leaves a trace line.
  void setValue(platform::rt::Ref<platform::gl::Shader> shader, const std::string& name, double value);
};
