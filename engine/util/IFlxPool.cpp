#include "engine/util/IFlxPool.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::IFlxPool, "flixel.util.IFlxPool") {
  c.method("preAllocate", &IFlxPool::preAllocate);
  c.property("length", &IFlxPool::get_length);
}
