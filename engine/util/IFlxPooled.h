#pragma once
// What a poolable object offers: `put` back to its pool, and the flag that
// makes a second `put` harmless.

#include "engine/util/IFlxDestroyable.h"

namespace flixel::util {

class IFlxPooled : public IFlxDestroyable {
  RT_DECLARE_CLASS(IFlxPooled, IFlxDestroyable)
 public:
  virtual void put() = 0;

  bool _inPool = false;
};

}  // namespace flixel::util
