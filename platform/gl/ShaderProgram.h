#pragma once
// A linked GL program made from a vertex and a fragment source in the
// GLSL 1.x dialect (attribute, varying, texture2D, gl_FragColor). The
// platform adds the version line; the sources stay as written.

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::gl {

class ShaderProgram : public rt::Object {
  RT_DECLARE_CLASS(ShaderProgram, rt::Object)
 public:
  // Compiles and links in the current GL context. Throws rt::Error naming
  // the failing stage, with the driver's info log.
  ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource);
  ~ShaderProgram() override;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // "#version 120" unless the source brings its own version line.
  static std::string withVersion(const std::string& source);

  GLuint get_id() const { return _id; }
  // -1 for names the program does not use (or does not have).
  GLint attributeLocation(const std::string& name) const;
  GLint uniformLocation(const std::string& name) const;

  void use() const;

 private:
  GLuint _id = 0;
  uint32_t _generation = 0;
  mutable std::unordered_map<std::string, GLint> _attributes;
  mutable std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace platform::gl
