#pragma once
// The engine's version number and its printable form.

#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system {

class FlxVersion : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxVersion, platform::rt::Object)
 public:
  FlxVersion(int32_t major = 0, int32_t minor = 0, int32_t patch = 0) : major(major), minor(minor), patch(patch) {}

  // "Quillforge 4.10.0", then "@" and seven characters of `sha` when it is set.
  std::string toString() const;

  // The source revision; empty in this build.
  static std::string sha;

  int32_t major;
  int32_t minor;
  int32_t patch;
};

}  // namespace flixel::system
