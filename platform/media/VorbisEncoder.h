#pragma once
// Encodes float frames (channels interleaved) as Ogg Vorbis bytes: the
// engine's own sounds are synthesised and encoded at run time, and tests
// make their sounds the same way.

#include <cstdint>
#include <vector>

namespace platform::media {

class VorbisEncoder {
 public:
  // Quality -0.1..1 (0.4 is transparent for tones). Empty on failure.
  static std::vector<uint8_t> encode(const std::vector<float>& pcm, int32_t channels, int32_t rate,
                                     float quality = 0.4f);
};

}  // namespace platform::media
