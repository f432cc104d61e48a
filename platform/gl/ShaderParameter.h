#pragma once
// One `attribute` or non-sampler `uniform` of a shader, by name. Its value
// is a list of numbers: for an attribute, `components` numbers per vertex;
// for a uniform, its components in order (one 0/1 for a bool, 16 for a mat4
// in column order). An empty list means no value: a uniform is then sent as
// zeros, and an attribute takes its default.

#include <string>
#include <vector>

#include "platform/gl/GlslDeclaration.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::gl {

class ShaderParameter : public rt::Object {
  RT_DECLARE_CLASS(ShaderParameter, rt::Object)
 public:
  ShaderParameter() = default;
  explicit ShaderParameter(const GlslDeclaration& declaration, int index = 0)
      : name(declaration.name),
        type(declaration.type),
        index(index),
        isAttribute(declaration.kind == GlslDeclaration::Kind::Attribute),
        _declaration(declaration) {}

  std::string name;
  std::string type;
  // Position among the shader's parameters.
  int index = 0;
  bool isAttribute = false;
  std::vector<double> value;

  // Numbers per vertex (attributes) or per element (uniforms).
  int get_components() const { return _declaration.components(); }
  const GlslDeclaration& get_declaration() const { return _declaration; }

  // A one-element list for a bool uniform.
  void setBool(bool v) { value.assign(1, v ? 1.0 : 0.0); }
  bool getBool() const { return !value.empty() && value[0] != 0; }

 private:
  GlslDeclaration _declaration;
};

}  // namespace platform::gl
