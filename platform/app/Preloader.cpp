#include "platform/app/Preloader.h"

#include <algorithm>

#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

void Preloader::addLibrary(const std::string& name) {
  if (std::find(_libraries.begin(), _libraries.end(), name) == _libraries.end()) _libraries.push_back(name);
}

void Preloader::start() {
  if (_started) return;
  _started = true;
  const auto total = static_cast<int32_t>(_libraries.size());
  if (onProgress) onProgress(total, total);
  _complete = true;
  // Taken out first: completion may replace or drop this preloader.
  Complete complete = std::move(onComplete);
  onComplete = nullptr;
  if (complete) complete();
}

}  // namespace platform::app

RT_REFLECT(platform::app::Preloader, "openfl.display.Preloader") {
  c.property("complete", &Preloader::get_complete);
  c.method("start", &Preloader::start);
}
