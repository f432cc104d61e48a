#pragma once
// A GLSL program by its two sources, with one named parameter per declared
// attribute and uniform and one input per sampler. Parameters exist from
// construction on (the sources are read, not compiled), so values can be set
// before any GL context exists; the program is compiled on first use.

#include <cstdint>
#include <initializer_list>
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
  // How often a source was replaced after construction: a shader that
  // stands in for another's sources can tell they are still its own.
  uint32_t get_sourceChanges() const { return _sourceChanges; }
  // Moves on whenever the parameters are made again: pointers to them kept
  // by a caller are stale once it moved.
  uint32_t get_parameterGeneration() {
    ensureInit();
    return _parameterGeneration;
  }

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

  // A lighter program that draws exactly what this one draws while some of
  // its bool uniforms hold given values (a general program's common case).
  // It is compiled from its own sources but given this shader's values by
  // name. A change of either source drops it.
  struct PlainCase {
    int parameter = -1;  // index among the parameters
    bool value = false;
  };
  void setPlainVariant(std::string vertexSource, std::string fragmentSource,
                       std::initializer_list<std::pair<std::string_view, bool>> when);
  // Null without a variant (or when its sources do not build).
  ShaderProgram* plainProgram();
  const std::vector<PlainCase>& get_plainCase() const { return _plainCase; }

 protected:
  std::string _glVertexSource;
  std::string _glFragmentSource;

 private:
  void ensureInit() {
    if (!_initialized) init();
  }
  void dropPlainVariant();
  bool _initialized = false;
  uint32_t _sourceChanges = 0;
  uint32_t _compiledChanges = 0;
  uint32_t _parameterGeneration = 0;
  std::vector<rt::Ref<ShaderParameter>> _parameters;
  std::vector<rt::Ref<ShaderInput>> _inputs;
  rt::Ref<rt::Record> _data;
  rt::Ref<ShaderProgram> _program;
  uint32_t _programGeneration = 0;
  std::string _programError;
  std::string _compiledVertex;
  std::string _compiledFragment;
  std::string _plainVertex;
  std::string _plainFragment;
  std::vector<PlainCase> _plainCase;
  rt::Ref<ShaderProgram> _plainProgram;
  uint32_t _plainGeneration = 0;
  bool _plainFailed = false;
};

}  // namespace platform::gl
