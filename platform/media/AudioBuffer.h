#pragma once
// A sound file decoded whole into PCM: 16-bit little-endian samples, the
// channels interleaved, at the file's own rate and channel count. For tools
// that read the samples themselves (the chart editor's waveform); playback
// goes through Sound.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::media {

class AudioBuffer : public platform::rt::Object {
  RT_DECLARE_CLASS(AudioBuffer, platform::rt::Object)
 public:
  AudioBuffer() = default;

  // Null (with a trace line) when the file cannot be read or is no Ogg Vorbis.
  static platform::rt::Ref<AudioBuffer> fromFile(const std::string& path);
  static platform::rt::Ref<AudioBuffer> fromBytes(const std::vector<uint8_t>& encoded, const std::string& name = "");
  // A buffer over samples already in memory (tests and generated sounds).
  static platform::rt::Ref<AudioBuffer> fromSamples(const std::vector<int16_t>& interleaved, int32_t channels,
                                                    int32_t sampleRate);

  int32_t get_frames() const;

  int32_t sampleRate = 0;
  int32_t channels = 0;
  int32_t bitsPerSample = 16;
  std::vector<uint8_t> data;
};

}  // namespace platform::media
