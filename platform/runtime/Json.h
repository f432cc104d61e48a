#pragma once
// JSON text to values and back, in the form the game's data and save files
// use: objects become Records in their written field order, integers that
// fit 32 bits become ints and every other number a float.

#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace platform::rt {

class Json {
 public:
  // Throws rt::Error naming the offset and the fault for malformed text.
  static Value parse(std::string_view text);

  // Compact with an empty indent; otherwise one member per line, nested by
  // `indent`, "key": value. Floats as formatFloat (a whole float has no
  // fraction), NaN and infinities as null. Records, IntMaps (decimal keys)
  // and reflected objects (their fields) write as objects; callables as null,
  // and not at all as object members.
  static std::string stringify(const Value& value, std::string_view indent = "");
};

}  // namespace platform::rt
