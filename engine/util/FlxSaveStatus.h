#pragma once
// How a save slot's write ended.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/util/FlxEnumValues.h"

namespace flixel::util {

enum class FlxSaveStatus : int32_t {
  SUCCESS = 0,  // the store wrote the data
  PENDING = 1,  // the store did not confirm the write
  ERROR = 2,    // the store raised an error
};

template <>
struct FlxEnumNames<FlxSaveStatus> {
  static constexpr std::string_view className = "flixel.util.FlxSaveStatus";
  static constexpr std::array<std::string_view, 3> names{"SUCCESS", "PENDING", "ERROR"};
};

}  // namespace flixel::util
