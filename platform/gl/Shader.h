#pragma once
// A GLSL program by its two sources, with one named parameter per declared
// attribute and uniform and one input per sampler. Parameters exist from
// construction on (the sources are read, not compiled), so values can be set
// before any GL context exists; the program is compiled on first use.

#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/ShaderInput.h"
#include "platform/gl/ShaderParameter.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::gl {

class Shader : public rt::Object {
  RT_DECLARE_CLASS(Shader, rt::Object)
 public:
  Shader() = default;
  Shader(std::string vertexSource, std::string fragmentSource);
  // Reads the declarations once the most derived constructor set its sources.
  void constructed() override;

  const std::string& get_glVertexSource() const { return _glVertexSource; }
  std::string set_glVertexSource(const std::string& source);
  const std::string& get_glFragmentSource() const { return _glFragmentSource; }
  std::string set_glFragmentSource(const std::string& source);

  // Makes the parameters from the sources (again after a source changed;
  // parameters of the same name keep their values).
  void init();
  bool get_initialized() const { return _initialized; }

  const std::vector<rt::Ref<ShaderParameter>>& get_parameters();
  const std::vector<rt::Ref<ShaderInput>>& get_inputs();
  // Null for names the sources do not declare.
  rt::Ref<ShaderParameter> getParameter(const std::string& name) { return findParameter(name); }
  rt::Ref<ShaderInput> getInput(const std::string& name) { return findInput(name); }
  // The same without making a string (the accessors called every draw).
  rt::Ref<ShaderParameter> findParameter(std::string_view name);
  rt::Ref<ShaderInput> findInput(std::string_view name);
  // Every parameter and input by name, for access by name.
  const rt::Ref<rt::Record>& get_data();

  // The program in the current GL context, compiled on first use. Null when
  // the sources do not compile or link; the error is traced once and kept.
  ShaderProgram* program();
  const std::string& get_programError() const { return _programError; }

 protected:
  std::string _glVertexSource;
  std::string _glFragmentSource;

 private:
  void ensureInit() {
    if (!_initialized) init();
  }
  bool _initialized = false;
  std::vector<rt::Ref<ShaderParameter>> _parameters;
  std::vector<rt::Ref<ShaderInput>> _inputs;
  rt::Ref<rt::Record> _data;
  rt::Ref<ShaderProgram> _program;
  uint32_t _programGeneration = 0;
  std::string _programError;
  std::string _compiledVertex;
  std::string _compiledFragment;
};

}  // namespace platform::gl
