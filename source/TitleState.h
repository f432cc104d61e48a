#pragma once
// The title screen's statics that the settings write: the key codes of the
// engine's volume keys. The screen itself builds on them.

#include <cstdint>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

class TitleState : public platform::rt::Object {
  RT_DECLARE_CLASS(TitleState, platform::rt::Object)
 public:
  static std::vector<int32_t> muteKeys;
  static std::vector<int32_t> volumeDownKeys;
  static std::vector<int32_t> volumeUpKeys;
};
