#include "engine/system/frontEnds/DebuggerFrontEnd.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::DebuggerFrontEnd, "flixel.system.frontEnds.DebuggerFrontEnd") {
  c.constructor<>();
  c.field("precision", &DebuggerFrontEnd::precision);
}
