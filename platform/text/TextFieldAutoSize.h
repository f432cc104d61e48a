#pragma once
// Whether a text field sizes itself to its text: NONE keeps the set size,
// LEFT makes the height follow the text, and the width too when the text
// does not wrap (the left edge stays where it is).

#include <cstdint>

namespace platform::text {

enum class TextFieldAutoSize : int32_t { NONE = 0, LEFT };

}  // namespace platform::text
