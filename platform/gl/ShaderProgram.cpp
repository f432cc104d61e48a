/*
 * Turns a vertex and a fragment source into a linked GL program and answers location queries for
 * it. The constructor compiles both stages, links them and drops the shader objects; a compile or
 * link failure deletes what was made so far and throws with the driver's log. Locations are asked
 * of the driver once per name and then kept in maps that the const lookups fill. The context
 * generation noted at creation decides whether the destructor may delete the program.
 */
#include "platform/gl/ShaderProgram.h"

#include <epoxy/gl.h>

#include <type_traits>
#include <vector>

#include "platform/gl/GlContext.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace platform::gl {

static_assert(std::is_same_v<GLuint, uint32_t> && std::is_same_v<GLint, int32_t>,
              "the header's integer types stand for GL's");

namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero and is 0 when there is no log, so at least one
  // zeroed byte keeps the result a valid empty string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

GLuint compile(GLenum stage, const std::string& source, const char* stageName) {
  std::string text = ShaderProgram::withVersion(source);
  GLuint shader = glCreateShader(stage);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string log = shaderLog(shader);
    glDeleteShader(shader);
    throw rt::Error(std::string("The ") + stageName + " shader does not compile:\n" + log);
  }
  return shader;
}

}  // namespace

std::string ShaderProgram::withVersion(const std::string& source) {
  // Leading blanks are skipped before the test, so "\n#version 130" comes back unchanged; a blank
  // source gives npos and gets the prefix.
  size_t first = source.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && source.compare(first, 8, "#version") == 0) return source;
  return "#version 120\n" + source;
}

ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, "vertex");
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource, "fragment");
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  _id = glCreateProgram();
  _generation = GlContext::get_generation();
  glAttachShader(_id, vs);
  glAttachShader(_id, fs);
  // Position on attribute 0: some drivers draw nothing while 0 is unused.
  glBindAttribLocation(_id, 0, "openfl_Position");
  // Attribute bindings take effect at link time, so the bind has to come first.
  glLinkProgram(_id);
  // The linked program keeps its own executable. A shader still attached would outlive its
  // deletion until the program went too.
  glDetachShader(_id, vs);
  glDetachShader(_id, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string log = programLog(_id);
    // The destructor does not run for a constructor that throws, so the program is deleted here.
    glDeleteProgram(_id);
    _id = 0;
    throw rt::Error("The shader program does not link:\n" + log);
  }
}

ShaderProgram::~ShaderProgram() {
  if (_id && GlContext::owns(_generation)) glDeleteProgram(_id);
}

int32_t ShaderProgram::attributeLocation(std::string_view name) const {
  auto it = _attributes.find(name);
  if (it != _attributes.end()) return it->second;
  std::string key(name);
  GLint location = glGetAttribLocation(_id, key.c_str());
  // A result of -1 is kept as well, so a name the program lacks costs one driver query, not one
  // per draw.
  _attributes.emplace(std::move(key), location);
  return location;
}

int32_t ShaderProgram::uniformLocation(std::string_view name) const {
  auto it = _uniforms.find(name);
  if (it != _uniforms.end()) return it->second;
  std::string key(name);
  GLint location = glGetUniformLocation(_id, key.c_str());
  _uniforms.emplace(std::move(key), location);
  return location;
}

void ShaderProgram::use() const { glUseProgram(_id); }

}  // namespace platform::gl

RT_REFLECT(platform::gl::ShaderProgram, "platform.gl.ShaderProgram") {
  c.property("id", &ShaderProgram::get_id);
}
