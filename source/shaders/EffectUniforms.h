#pragma once
// What every effect driver does with its shader's uniforms: scalar writes
// as one-element lists, time advanced in place, the strong registration of
// an animated driver's update with the running song play, and the shader
// classes' uniforms made readable by name.

#include <span>
#include <string_view>

#include "PlayState.h"
#include "platform/gl/GlslParser.h"
#include "platform/gl/Shader.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Convert.h"

class EffectUniforms {
 public:
  // The uniform becomes [value]; a name the shader lacks is traced.
  static void setScalar(platform::gl::Shader& shader, std::string_view name, double value);
  static void setFlag(platform::gl::Shader& shader, std::string_view name, bool value) {
    setScalar(shader, name, value ? 1.0 : 0.0);
  }
  // A driver setting's setter: the field keeps the value and the uniform
  // gets a copy. Returns the value.
  static double storeScalar(platform::gl::Shader& shader, double& field, std::string_view name, double value) {
    field = value;
    setScalar(shader, name, value);
    return value;
  }
  // Element 0 of the uniform, 0 when the list is empty.
  static double scalar(platform::gl::Shader& shader, std::string_view name);
  // Adds to element 0 in place (an empty list first gets one element), so a
  // warm call allocates nothing.
  static void addToScalar(platform::gl::Shader& shader, std::string_view name, double amount);

  // Appends the driver's update to the running song play's list. The
  // callable holds the driver strongly: the list alone may keep an applied
  // and then cleared effect alive, and it must keep advancing. Without a
  // song play the driver stays unregistered. Returns whether it registered.
  template <class T>
  static bool registerUpdate(T* driver, void (T::*update)(double)) {
    platform::rt::Ref<PlayState> play = PlayState::get_instance();
    if (!play) return false;
    platform::rt::CallableKey key;
    key.target = static_cast<const platform::rt::Object*>(driver);
    key.method = platform::rt::CallableKey::bytesOf(update);
    platform::rt::Ref<T> strong(driver);
    play->shaderUpdates.push_back(platform::rt::Callable::withKey(
        [strong, update](std::span<const platform::rt::Value> args) -> platform::rt::Value {
          return platform::rt::detail::invokeTyped<void, double>([&](double elapsed) { ((*strong).*update)(elapsed); },
                                                                 args);
        },
        key));
    return true;
  }

  // One read-only field per uniform the class's own body declares (the
  // engine header's are the base class's), giving its parameter object.
  template <class T>
  static void reflect(platform::rt::ClassBuilder<T>& c, const char* fragmentSource) {
    for (const std::string& name : ownUniforms(fragmentSource)) {
      platform::rt::FieldInfo f;
      f.name = name;
      f.isProperty = true;
      f.get = [name](platform::rt::Object& o) {
        auto& shader = static_cast<platform::gl::Shader&>(o);
        if (auto parameter = shader.findParameter(name)) return platform::rt::Value(parameter);
        return platform::rt::Value(shader.findInput(name));
      };
      c.info().addField(std::move(f));
    }
  }

 private:
  static std::vector<std::string> ownUniforms(const char* fragmentSource);
};
