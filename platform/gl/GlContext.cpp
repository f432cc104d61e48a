/*
 * Numbers GL contexts and remembers which one is current, so a number kept from an ended context
 * can be told from the living one.
 */
#include "platform/gl/GlContext.h"

#include <epoxy/gl.h>

namespace platform::gl {

namespace {
uint32_t& current() {
  static uint32_t generation = 0;
  return generation;
}
uint32_t& counter() {
  static uint32_t next = 0;
  return next;
}
}  // namespace

int32_t GlContext::get_maxTextureSize() {
  if (!get_alive()) return 0;
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

uint32_t GlContext::get_generation() { return current(); }
// Incrementing before use makes the first generation 1, which keeps 0 free to mean no context.
uint32_t GlContext::contextCreated() { return current() = ++counter(); }
void GlContext::makeCurrent(uint32_t generation) { current() = generation; }
void GlContext::contextDestroyed(uint32_t generation) {
  if (current() == generation) current() = 0;
}

}  // namespace platform::gl
