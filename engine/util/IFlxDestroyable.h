#pragma once
// What every object with an early release offers.

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::util {

class IFlxDestroyable : public platform::rt::Object {
  RT_DECLARE_CLASS(IFlxDestroyable, platform::rt::Object)
 public:
  // Releases the object's references; the object stays valid for holders.
  virtual void destroy() = 0;
};

}  // namespace flixel::util
