#pragma once
// How the application window is created. The defaults are the game's own
// window: fixed at build time, read once when the window opens.

#include <string>

namespace platform::app {

struct WindowAttributes {
  std::string title = "Drumvale: Veltrum Engine";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;
  // A hardware GL context with depth and stencil buffers.
  bool hardware = true;
  bool depthBuffer = true;
  bool stencilBuffer = true;
  // Frame pacing is ours (the stage frame rate), not the display's.
  bool vsync = false;
  // Tests and tools open the window without showing it.
  bool hidden = false;
};

}  // namespace platform::app
