/*
 * Builds sound buffers by three routes that end in the same layout: two bytes per sample, low byte
 * first, channels interleaved. A path is read into bytes, those are decoded to floats, and the
 * floats are scaled to 16 bits; ready samples skip straight to the byte split. Each route leaves
 * bitsPerSample at its default of 16, which the frame count relies on.
 */
#include "platform/media/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/media/VorbisFile.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Trace.h"

namespace platform::media {

using platform::rt::make;
using platform::rt::Ref;

Ref<AudioBuffer> AudioBuffer::fromFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = platform::rt::FileSystem::getBytes(path);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Audio \"" + path + "\" cannot be read: " + e.get_message());
    return nullptr;
  }
  return fromBytes(bytes, path);
}

Ref<AudioBuffer> AudioBuffer::fromBytes(const std::vector<uint8_t>& encoded, const std::string& name) {
  std::vector<float> pcm;
  int32_t channels = 0, rate = 0;
  std::string error;
  if (!VorbisFile::decodeAll(std::make_shared<const std::vector<uint8_t>>(encoded), pcm, channels, rate, error) ||
      channels < 1 || rate < 1) {
    RT_TRACE("Audio \"" + name + "\" cannot be decoded: " + error);
    return nullptr;
  }
  auto buffer = make<AudioBuffer>();
  buffer->sampleRate = rate;
  buffer->channels = channels;
  buffer->data.resize(pcm.size() * 2);
  for (size_t i = 0; i < pcm.size(); ++i) {
    // Clamping before the cast keeps the value in range: 1.5 becomes 32767 and -1.0 becomes
    // -32767, so -32768 never comes from here.
    const auto s = static_cast<int16_t>(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767.0f));
    const auto u = static_cast<uint16_t>(s);
    buffer->data[2 * i] = static_cast<uint8_t>(u & 0xFF);
    buffer->data[2 * i + 1] = static_cast<uint8_t>(u >> 8);
  }
  return buffer;
}

Ref<AudioBuffer> AudioBuffer::fromSamples(const std::vector<int16_t>& interleaved, int32_t channels,
                                          int32_t sampleRate) {
  auto buffer = make<AudioBuffer>();
  buffer->sampleRate = sampleRate;
  buffer->channels = std::max(1, channels);
  buffer->data.resize(interleaved.size() * 2);
  for (size_t i = 0; i < interleaved.size(); ++i) {
    // The unsigned copy keeps the bit pattern: -2 is 0xFFFE, stored as FE then FF.
    const auto u = static_cast<uint16_t>(interleaved[i]);
    buffer->data[2 * i] = static_cast<uint8_t>(u & 0xFF);
    buffer->data[2 * i + 1] = static_cast<uint8_t>(u >> 8);
  }
  return buffer;
}

int32_t AudioBuffer::get_frames() const {
  // The fields are public, so both floors keep the divisor at least 1. For 16-bit stereo a frame
  // is 4 bytes, and 10 bytes count as 2 frames, the incomplete one dropped.
  const size_t frameBytes = static_cast<size_t>(std::max(1, channels)) * static_cast<size_t>(std::max(8, bitsPerSample) / 8);
  return static_cast<int32_t>(std::min<size_t>(data.size() / frameBytes, INT32_MAX));
}

}  // namespace platform::media

RT_REFLECT(platform::media::AudioBuffer, "lime.media.AudioBuffer") {
  using T = platform::media::AudioBuffer;
  c.staticMethod("fromFile", &T::fromFile);
  c.field("sampleRate", &T::sampleRate);
  c.field("channels", &T::channels);
  c.field("bitsPerSample", &T::bitsPerSample);
  c.property("frames", &T::get_frames);
}
