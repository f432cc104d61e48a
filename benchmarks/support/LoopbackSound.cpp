/*
 * Puts a sound device that renders on request under the process-wide mixer, and an audio clock
 * that moves only by the frames asked for. The constructor installs both and the destructor
 * replaces both, so the object must outlive the play that relies on them.
 */
#include "benchmarks/support/LoopbackSound.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/media/AudioClock.h"
#include "platform/media/OpenALDevice.h"
#include "platform/media/SilentDevice.h"
#include "platform/media/SoundMixer.h"

namespace bench {

LoopbackSound::LoopbackSound() {
  // Set before the device is opened, so the clock is hand-moved even when opening fails.
  platform::media::AudioClock::set_source([this] { return _clock; });
  std::string error;
  auto device = platform::media::OpenALDevice::openLoopback(kRate, error);
  if (!device) {
    std::fprintf(stderr, "loopback sound device unavailable: %s\n", error.c_str());
    return;
  }
  // The raw pointer is taken before ownership moves to the mixer.
  _device = device.get();
  platform::media::SoundMixer::useDevice(std::move(device));
}

LoopbackSound::~LoopbackSound() {
  platform::media::SoundMixer::useDevice(std::make_unique<platform::media::SilentDevice>());
  platform::media::AudioClock::set_source(nullptr);
}

void LoopbackSound::mix(int32_t ms) {
  platform::media::SoundMixer::poll();  // refills the streams before they are mixed
  stall(ms);
}

void LoopbackSound::stall(int32_t ms) {
  // 20 ms gives 882 frames, 1,764 floats at two per frame. A fraction is dropped, and the clock
  // moves by the same whole frames.
  const int32_t frames = kRate * ms / 1000;
  _buffer.resize(static_cast<size_t>(frames) * 2);
  if (_device) _device->render(_buffer.data(), frames);
  _clock += static_cast<double>(frames) / kRate;
}

}  // namespace bench
