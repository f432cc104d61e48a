#pragma once
// The application's fixed configuration: name, version and its one window.

#include <string>

#include "platform/app/WindowAttributes.h"

namespace platform::app {

struct ApplicationConfig {
  std::string title = "Drumvale: Veltrum Engine";
  std::string version = "0.2.7";
  WindowAttributes window;
};

}  // namespace platform::app
