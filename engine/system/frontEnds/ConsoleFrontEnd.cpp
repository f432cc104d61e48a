#include "engine/system/frontEnds/ConsoleFrontEnd.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::ConsoleFrontEnd, "flixel.system.frontEnds.ConsoleFrontEnd") { c.constructor<>(); }
