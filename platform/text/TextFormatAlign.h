#pragma once
// Horizontal alignment of a paragraph inside a text field.

#include <cstdint>

namespace platform::text {

enum class TextFormatAlign : int32_t { LEFT = 0, CENTER, RIGHT, JUSTIFY };

}  // namespace platform::text
