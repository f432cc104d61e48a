/*
 * Binds the console's two flags and four registration calls by name for reflective callers;
 * registrations made that way end in the same empty bodies as direct calls.
 */
#include "engine/system/frontEnds/ConsoleFrontEnd.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::ConsoleFrontEnd, "flixel.system.frontEnds.ConsoleFrontEnd") {
  using C = flixel::system::frontEnds::ConsoleFrontEnd;
  c.constructor<>();
  c.field("autoPause", &C::autoPause);
  c.field("stepAfterCommand", &C::stepAfterCommand);
  c.method("registerFunction", &C::registerFunction);
  c.method("registerObject", &C::registerObject);
  c.method("registerClass", &C::registerClass);
  c.method("registerEnum", &C::registerEnum);
}
