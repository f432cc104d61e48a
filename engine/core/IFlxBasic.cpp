/*
 * Publishes the lifecycle methods and toString by name; the flag accessors are not registered
 * here.
 */
#include "engine/core/IFlxBasic.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::IFlxBasic, "flixel.IFlxBasic") {
  c.method("kill", &IFlxBasic::kill);
  c.method("revive", &IFlxBasic::revive);
  c.method("update", &IFlxBasic::update);
  c.method("draw", &IFlxBasic::draw);
  c.method("toString", &IFlxBasic::toString);
}
