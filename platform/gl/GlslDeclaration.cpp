/*
 * Reads a declared type's spelling to tell how many numbers one element takes and whether they are
 * integers.
 */
#include "platform/gl/GlslDeclaration.h"

namespace platform::gl {

int GlslDeclaration::components() const {
  if (type == "float" || type == "int" || type == "bool" || isSampler()) return 1;
  if (type == "mat2") return 4;
  if (type == "mat3") return 9;
  if (type == "mat4") return 16;
  if (type.size() == 4 && type.compare(1, 3, "vec") == 0 && type[0] >= '2' && type[0] <= '4') return type[0] - '0';
  // Prefixed vectors carry their digit at index 4: `ivec3` has `vec` at index 1 and gives '3' -
  // '0' = 3.
  if (type.size() == 5 && type.compare(1, 3, "vec") == 0 && type[4] >= '2' && type[4] <= '4') return type[4] - '0';
  if (type.size() == 4 && type.compare(0, 3, "vec") == 0 && type[3] >= '2' && type[3] <= '4') return type[3] - '0';
  return 1;
}

bool GlslDeclaration::isIntegral() const {
  return type == "int" || type == "bool" || isSampler() || type.rfind("ivec", 0) == 0 || type.rfind("bvec", 0) == 0;
}

}  // namespace platform::gl
