/*
 * Registers the bitmap log's constructor and methods by name; their bodies are empty, so calling
 * them through reflection has no effect.
 */
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::BitmapLogFrontEnd, "flixel.system.frontEnds.BitmapLogFrontEnd") {
  using B = flixel::system::frontEnds::BitmapLogFrontEnd;
  using platform::rt::Value;
  c.constructor<>();
  c.method("add", &B::add, {Value("")});
  c.method("clearAt", &B::clearAt, {Value(-1)});
  c.method("clear", &B::clear);
  c.method("viewCache", &B::viewCache);
}
