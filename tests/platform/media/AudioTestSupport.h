#pragma once
// Sounds made by the tests themselves (tones encoded with libvorbisenc), a
// hand-driven audio clock, and devices to play them on.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/AudioClock.h"
#include "platform/media/OpenALDevice.h"
#include "platform/media/SilentDevice.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"
#include "platform/media/VorbisEncoder.h"

namespace testing_media {

constexpr int32_t kRate = 44100;

// A sine of `hz` (left) and `hz` x 1.5 (right, when stereo) at amplitude `amp`.
inline std::vector<float> tone(double seconds, double hz = 440, int32_t channels = 2, double amp = 0.5,
                               int32_t rate = kRate) {
  auto frames = static_cast<size_t>(std::llround(seconds * rate));
  std::vector<float> pcm(frames * channels);
  for (size_t i = 0; i < frames; ++i)
    for (int32_t c = 0; c < channels; ++c)
      pcm[i * channels + c] = static_cast<float>(amp * std::sin(2 * M_PI * hz * (1 + 0.5 * c) * i / rate));
  return pcm;
}

inline std::vector<uint8_t> toneOgg(double seconds, double hz = 440, int32_t channels = 2, double amp = 0.5) {
  return platform::media::VorbisEncoder::encode(tone(seconds, hz, channels, amp), channels, kRate);
}

inline platform::rt::Ref<platform::media::Sound> toneSound(double seconds, double hz = 440, int32_t channels = 2,
                                                           double amp = 0.5) {
  return platform::media::Sound::fromBytes(toneOgg(seconds, hz, channels, amp), "tone");
}

// The audio clock, moved by hand for the test's lifetime.
struct FakeClock {
  FakeClock() {
    platform::media::AudioClock::set_source([this] { return now; });
  }
  ~FakeClock() { platform::media::AudioClock::set_source(nullptr); }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;
  double now = 1000;
};

// A loopback device mixing only when asked, with the clock advanced by the
// frames rendered; the silent device is back afterwards.
struct Loopback {
  Loopback() {
    std::string error;
    auto device = platform::media::OpenALDevice::openLoopback(kRate, error);
    EXPECT_TRUE(device) << error;
    device_ = device.get();
    platform::media::SoundMixer::useDevice(std::move(device));
  }
  ~Loopback() { platform::media::SoundMixer::useDevice(std::make_unique<platform::media::SilentDevice>()); }
  Loopback(const Loopback&) = delete;
  Loopback& operator=(const Loopback&) = delete;

  // Mixes `frames` (stereo interleaved into `out`), then moves the clock on.
  std::vector<float> render(int32_t frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    if (device_) device_->render(out.data(), frames);
    clock.now += static_cast<double>(frames) / kRate;
    rendered += frames;
    return out;
  }

  FakeClock clock;
  platform::media::OpenALDevice* device_ = nullptr;
  int64_t rendered = 0;
};

}  // namespace testing_media
