#pragma once
// The hand-off between opening the window and starting the game: the
// application's asset libraries load, progress goes to a display (the
// engine's preloader, when there is one), and completion starts the game.
//
// Every library here is on disk and loads on demand, so nothing is
// asynchronous: `start` reports every library loaded and completes at once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::app {

class Preloader : public rt::Object {
  RT_DECLARE_CLASS(Preloader, rt::Object)
 public:
  using Progress = std::function<void(int32_t loaded, int32_t total)>;
  using Complete = std::function<void()>;

  Preloader() = default;

  // A library of the manifests to have loaded before completion.
  void addLibrary(const std::string& name);
  const std::vector<std::string>& get_libraries() const { return _libraries; }

  // Loads the libraries, reporting progress, then completes once.
  void start();
  bool get_complete() const { return _complete; }

  Progress onProgress;
  Complete onComplete;

 private:
  std::vector<std::string> _libraries;
  bool _started = false;
  bool _complete = false;
};

}  // namespace platform::app
