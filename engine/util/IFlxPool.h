#pragma once
// What a pool offers to code that holds it only through its owner's accessor.

#include <cstdint>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::util {

class IFlxPool : public platform::rt::Object {
  RT_DECLARE_CLASS(IFlxPool, platform::rt::Object)
 public:
  virtual void preAllocate(int32_t count) = 0;
  virtual int32_t get_length() const = 0;
};

}  // namespace flixel::util
