#pragma once
// The debugger's bitmap log. It is not attached: bitmaps handed to it are dropped.

#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace flixel::system::frontEnds {

class BitmapLogFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(BitmapLogFrontEnd, platform::rt::Object)
 public:
  BitmapLogFrontEnd() = default;

  void add(platform::rt::Value, std::string = "") {}
  void clearAt(int32_t = -1) {}
  void clear() {}
  void viewCache() {}
};

}  // namespace flixel::system::frontEnds
