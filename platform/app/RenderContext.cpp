/*
 * Registers the render context for reflection; built without arguments, it has type "opengl" and
 * no version.
 */
#include "platform/app/RenderContext.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(platform::app::RenderContext, "lime.graphics.RenderContext") {
  c.constructor<std::string, std::string>({std::string("opengl"), std::string()});
  c.field("type", &RenderContext::type);
  c.field("version", &RenderContext::version);
}
