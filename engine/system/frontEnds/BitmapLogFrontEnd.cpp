#include "engine/system/frontEnds/BitmapLogFrontEnd.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::BitmapLogFrontEnd, "flixel.system.frontEnds.BitmapLogFrontEnd") {
  c.constructor<>();
}
