#pragma once
// The debugger's bitmap log. It is not attached.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system::frontEnds {

class BitmapLogFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(BitmapLogFrontEnd, platform::rt::Object)
 public:
  BitmapLogFrontEnd() = default;
};

}  // namespace flixel::system::frontEnds
