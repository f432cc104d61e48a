/*
 * Exposes the filter and its one field, shader, to by-name access through reflection.
 */
#include "platform/gl/ShaderFilter.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(platform::gl::ShaderFilter, "openfl.filters.ShaderFilter") {
  c.constructor<platform::rt::Ref<platform::gl::Shader>>({platform::rt::Value()});
  c.field("shader", &ShaderFilter::shader);
}
