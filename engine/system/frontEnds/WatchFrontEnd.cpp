#include "engine/system/frontEnds/WatchFrontEnd.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::WatchFrontEnd, "flixel.system.frontEnds.WatchFrontEnd") { c.constructor<>(); }
