/*
 * Registers the parameter class for reflection under its openfl name; `components` goes through a
 * getter because it is computed from the declaration.
 */
#include "platform/gl/ShaderParameter.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(platform::gl::ShaderParameter, "openfl.display.ShaderParameter") {
  c.constructor<>();
  c.field("name", &ShaderParameter::name);
  c.field("type", &ShaderParameter::type);
  c.field("index", &ShaderParameter::index);
  c.field("value", &ShaderParameter::value);
  c.property("components", &ShaderParameter::get_components);
}
