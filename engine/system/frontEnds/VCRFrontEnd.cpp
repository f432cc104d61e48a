#include "engine/system/frontEnds/VCRFrontEnd.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::VCRFrontEnd, "flixel.system.frontEnds.VCRFrontEnd") {
  c.constructor<>();
  c.field("paused", &VCRFrontEnd::paused);
  c.field("stepRequested", &VCRFrontEnd::stepRequested);
  c.method("pause", &VCRFrontEnd::pause);
  c.method("resume", &VCRFrontEnd::resume);
}
