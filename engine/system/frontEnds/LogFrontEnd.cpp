#include "engine/system/frontEnds/LogFrontEnd.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::LogFrontEnd, "flixel.system.frontEnds.LogFrontEnd") {
  c.constructor<>();
  c.method("add", &LogFrontEnd::add);
  c.method("warn", &LogFrontEnd::warn);
  c.method("error", &LogFrontEnd::error);
  c.method("notice", &LogFrontEnd::notice);
  c.method("clear", &LogFrontEnd::clear);
}
