#pragma once
// How a symbol instance treats frame numbers past its end: "loop" wraps,
// "playonce" clamps, "singleframe" keeps a graphic instance on its first
// frame (and otherwise wraps).

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace animateatlas {

class LoopMode : public platform::rt::Object {
  RT_DECLARE_CLASS(LoopMode, platform::rt::Object)
 public:
  LoopMode() = delete;

  static const std::string LOOP;
  static const std::string PLAY_ONCE;
  static const std::string SINGLE_FRAME;

  // Exactly one of the three texts (case-sensitive).
  static bool isValid(const std::string& value) { return value == LOOP || value == PLAY_ONCE || value == SINGLE_FRAME; }
};

}  // namespace animateatlas
