/*
 * Publishes the watch list's do-nothing methods by name, so calls through reflection find them;
 * the defaults for add and addExpression repeat those of the C++ signatures.
 */
#include "engine/system/frontEnds/WatchFrontEnd.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::WatchFrontEnd, "flixel.system.frontEnds.WatchFrontEnd") {
  using W = flixel::system::frontEnds::WatchFrontEnd;
  using platform::rt::Value;
  c.constructor<>();
  c.method("add", &W::add, {Value("")});
  c.method("remove", &W::remove);
  c.method("addQuick", &W::addQuick);
  c.method("removeQuick", &W::removeQuick);
  c.method("addMouse", &W::addMouse);
  c.method("removeMouse", &W::removeMouse);
  c.method("addExpression", &W::addExpression, {Value("")});
  c.method("removeExpression", &W::removeExpression);
}
