/*
 * Registers the constructor and the empty methods for use by name, with the header's defaults
 * repeated: an empty shader string and a null argument for enable.
 */
#include "engine/graphics/postprocess/PostProcess.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::effects::postprocess::PostProcess, "flixel.effects.postprocess.PostProcess") {
  c.constructor<std::string>({""});
  c.method("enable", &PostProcess::enable, {platform::rt::Value()});
  c.method("capture", &PostProcess::capture);
  c.method("rebuild", &PostProcess::rebuild);
  c.method("update", &PostProcess::update);
  c.method("render", &PostProcess::render);
  c.method("setUniform", &PostProcess::setUniform);
  c.method("set_to", &PostProcess::set_to);
}
