/*
 * Publishes `put` and the `_inPool` flag by name for reflection.
 */
#include "engine/util/IFlxPooled.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::IFlxPooled, "flixel.util.IFlxPooled") {
  c.method("put", &IFlxPooled::put);
  c.field("_inPool", &IFlxPooled::_inPool);
}
