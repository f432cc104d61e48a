#pragma once
// Voices on OpenAL Soft: one source per voice with a short queue of float
// stereo buffers, played straight to the left and right outputs
// (AL_SOFT_direct_channels), gain applied by the mixer. Sources and their
// buffers are pooled by the device. A whole sound played statically is
// uploaded once, as 16-bit stereo, and shared by its playbacks until the
// sound is gone.

#include <memory>
#include <string>

#include "platform/media/AudioDevice.h"

namespace platform::media {

class OpenALDevice : public AudioDevice {
 public:
  // The default output; null (with `error` set) when none opens.
  static std::unique_ptr<OpenALDevice> openDefault(std::string& error);
  // A loopback device that mixes only when render() asks, at `rate`.
  static std::unique_ptr<OpenALDevice> openLoopback(int32_t rate, std::string& error);
  ~OpenALDevice() override;

  std::unique_ptr<AudioVoice> createVoice(int32_t rate) override;
  const std::string& get_name() const override { return _name; }
  void activate() override;
  // False once OpenAL reports the output gone (ALC_CONNECTED).
  bool get_isConnected() const override;
  void sampleClock() override;
  void playTogether(AudioVoice* const* voices, int32_t count) override;
  bool render(float* out, int32_t frames) override;
  // Whole sounds held as static buffers for their playbacks, one each.
  int32_t get_staticBufferCount() const;

  // Shared with the voices, so a voice outliving its device stays harmless.
  struct Core;

 private:
  explicit OpenALDevice(std::shared_ptr<Core> core, std::string name);
  std::shared_ptr<Core> _core;
  std::string _name;
};

}  // namespace platform::media
