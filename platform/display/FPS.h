#pragma once
// The display kit's stock frame-rate counter: a text field showing "FPS: "
// and the frames drawn in the last second, averaged with the count before
// and rounded. The text changes only when the count does, so a steady rate
// lays out and rasterises nothing.
//
// It counts the "enterFrame" events it receives while on the stage, timed by
// Lib::getTimer (so a fake clock drives it in tests). Its font "_sans" is
// the kit's device sans family.

#include <cstdint>
#include <vector>

#include "platform/display/BitmapData.h"  // TextField.h needs it complete
#include "platform/display/TextField.h"
#include "platform/runtime/Callable.h"

namespace platform::display {

class FPS : public TextField {
  RT_DECLARE_CLASS(FPS, TextField)
 public:
  explicit FPS(double x = 10, double y = 10, uint32_t color = 0x000000);
  ~FPS() override;

  // The rate shown (frames per second).
  int32_t get_currentFPS() const { return _currentFPS; }

  // One drawn frame at `now` milliseconds; the "enterFrame" listener.
  void frameAt(int32_t now);

 private:
  void onEnterFrame(platform::rt::Ref<Event> event);
  // Frame times of the last second, oldest first, in a ring.
  void push(int32_t now);
  void dropBefore(int32_t cutoff);

  std::vector<int32_t> _times;
  size_t _first = 0;
  size_t _count = 0;
  int32_t _cacheCount = 0;
  int32_t _currentFPS = 0;
  platform::rt::Callable _listener;
};

}  // namespace platform::display
