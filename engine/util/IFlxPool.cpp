#include "engine/util/IFlxPool.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::IFlxPool, "flixel.util.IFlxPool") {
  c.method("preAllocate", &IFlxPool::preAllocate);
  c.property("length", &IFlxPool::get_length);
}

// The generic pool form, reachable by name like every pooled class's own
// pool; nothing creates one by name.
RT_STATIC_INIT(FlxPool_generic, -100) {
  static platform::rt::ClassInfo generic("flixel.util.FlxPool", &flixel::util::IFlxPool::static_class());
  generic.markComplete();
  platform::rt::ClassRegistry::add(generic);
}
