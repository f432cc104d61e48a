#pragma once
// What a window renders with: the engine reads `type` to pick its render mode.

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::app {

class RenderContext : public rt::Object {
  RT_DECLARE_CLASS(RenderContext, rt::Object)
 public:
  RenderContext(std::string type = "opengl", std::string version = "") : type(std::move(type)), version(std::move(version)) {}
  // "opengl" for the GL window.
  std::string type;
  // The driver's version string, empty before a context exists.
  std::string version;
};

}  // namespace platform::app
