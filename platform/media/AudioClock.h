#pragma once
// The monotonic clock the audio layer reads (seconds). Tests replace it to
// drive the playback-position interpolation and the silent device by hand.

#include <functional>

namespace platform::media {

class AudioClock {
 public:
  using Source = std::function<double()>;

  static double now();
  // A null source restores the steady clock.
  static void set_source(Source source);
};

}  // namespace platform::media
