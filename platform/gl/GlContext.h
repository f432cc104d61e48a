#pragma once
// Which GL context GL objects belong to. The window reports its context's
// creation and end; an object made under one context frees its GL names only
// while that same context lives (afterwards they went with the context).

#include <cstdint>

namespace platform::gl {

class GlContext {
 public:
  // 0 while no context is current.
  static uint32_t get_generation();
  static bool get_alive() { return get_generation() != 0; }
  // A new context became current; returns its generation.
  static uint32_t contextCreated();
  // The context of `generation` became current again.
  static void makeCurrent(uint32_t generation);
  // The context of `generation` ends; nothing is current if it was.
  static void contextDestroyed(uint32_t generation);
  // The context's largest texture side; 0 while no context is current.
  static int32_t get_maxTextureSize();
  // True when an object made under `generation` may still free its names.
  static bool owns(uint32_t generation) { return generation != 0 && generation == get_generation(); }
};

}  // namespace platform::gl
