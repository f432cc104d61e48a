#pragma once
// Receives the window's events; the stage is the usual listener.

#include "platform/app/WindowEvent.h"

namespace platform::app {

class WindowListener {
 public:
  virtual ~WindowListener() = default;
  virtual void onWindowEvent(const WindowEvent& event) = 0;
};

}  // namespace platform::app
