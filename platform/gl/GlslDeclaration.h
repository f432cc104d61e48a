#pragma once
// One `attribute` or `uniform` declared in a GLSL source.

#include <string>

namespace platform::gl {

struct GlslDeclaration {
  enum class Kind { Attribute, Uniform };
  Kind kind = Kind::Uniform;
  std::string type;  // "float", "vec4", "mat4", "bool", "sampler2D", ...
  std::string name;
  int arraySize = 1;  // uniform arrays: number of elements

  bool isSampler() const { return type.rfind("sampler", 0) == 0; }
  // Numbers per element: 1 for float/int/bool, 2..4 for vectors, 4/9/16 for matrices.
  int components() const;
  // Integer-valued on the GPU side (ints, bools and their vectors; samplers).
  bool isIntegral() const;
};

}  // namespace platform::gl
