#pragma once
// How a shader input samples its bitmap.

#include <cstdint>

namespace platform::gl {

enum class TextureFilter : int32_t { NEAREST = 0, LINEAR = 1 };
enum class TextureWrap : int32_t { CLAMP = 0, REPEAT = 1 };

}  // namespace platform::gl
