#pragma once
// Finds the attributes and uniforms a GLSL source declares, in source order,
// whether or not the compiler keeps them: a shader's parameters exist by
// name even when the program does not use them.

#include <string>
#include <vector>

#include "platform/gl/GlslDeclaration.h"

namespace platform::gl {

class GlslParser {
 public:
  static std::vector<GlslDeclaration> declarations(const std::string& source);
  // The source without comments (newlines kept, so line numbers match).
  static std::string stripComments(const std::string& source);
};

}  // namespace platform::gl
