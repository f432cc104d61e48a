#pragma once
// The debugger's watch list. It is not attached.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system::frontEnds {

class WatchFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(WatchFrontEnd, platform::rt::Object)
 public:
  WatchFrontEnd() = default;
};

}  // namespace flixel::system::frontEnds
