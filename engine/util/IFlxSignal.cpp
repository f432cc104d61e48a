/*
 * Publishes the listener-management calls by name; `get_dispatch` and the inherited `destroy` are
 * not registered here.
 */
#include "engine/util/IFlxSignal.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::IFlxSignal, "flixel.util.IFlxSignal") {
  c.method("add", &IFlxSignal::add);
  c.method("addOnce", &IFlxSignal::addOnce);
  c.method("remove", &IFlxSignal::remove);
  c.method("removeAll", &IFlxSignal::removeAll);
  c.method("has", &IFlxSignal::has);
}
