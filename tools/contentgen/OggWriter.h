#pragma once
// Ogg Vorbis encoding through libvorbisenc. The stream serial number is
// fixed by the caller, so the same samples always give the same bytes.

#include <cstdint>
#include <vector>

namespace contentgen {

// `samples` are interleaved, `channels` 1 or 2, in -1..1.
std::vector<uint8_t> encodeVorbis(const std::vector<float>& samples, int channels, int rate, int serial,
                                  float quality = 0.25f);

}  // namespace contentgen
