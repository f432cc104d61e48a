#pragma once
// The output of a machine where no device opens: voices play nothing, but
// their queues drain in real time by AudioClock, so positions advance and
// completions come at the end of each sound.

#include "platform/media/AudioDevice.h"

namespace platform::media {

class SilentDevice : public AudioDevice {
 public:
  std::unique_ptr<AudioVoice> createVoice(int32_t rate) override;
  const std::string& get_name() const override;
  bool get_isSilent() const override { return true; }
};

}  // namespace platform::media
