#pragma once
// Sound for benchmarks that play a real song: OpenAL Soft's loopback device,
// mixed by hand between frames, with the audio clock moved by what was
// mixed. The music then advances exactly with the benchmark's own frame
// clock, however slow the machine, so song play never resyncs. The silent
// device and the steady clock are back afterwards.

#include <cstdint>
#include <vector>

namespace platform::media {
class OpenALDevice;
}

namespace bench {

class LoopbackSound {
 public:
  static constexpr int32_t kRate = 44100;

  LoopbackSound();
  ~LoopbackSound();
  LoopbackSound(const LoopbackSound&) = delete;
  LoopbackSound& operator=(const LoopbackSound&) = delete;

  // Mixes `ms` milliseconds (a whole number of samples at 20 ms steps).
  void mix(int32_t ms);
  // Mixes `ms` milliseconds with no refill before: the game stalled while
  // the output went on.
  void stall(int32_t ms);

 private:
  platform::media::OpenALDevice* _device = nullptr;
  std::vector<float> _buffer;
  double _clock = 1000;
};

}  // namespace bench
