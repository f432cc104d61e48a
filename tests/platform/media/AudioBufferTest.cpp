// Decoding a sound file whole into 16-bit PCM for tools that read samples.
#include "platform/media/AudioBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/media/VorbisEncoder.h"

using platform::media::AudioBuffer;
using platform::media::VorbisEncoder;

// Encodes tones to Ogg Vorbis in memory, decodes them again through AudioBuffer and checks rate,
// channel count, frame count and byte layout. The second test covers input that cannot be decoded,
// which gives an empty result, and a buffer built directly from samples.
TEST(AudioBufferTest, DecodesOggVorbisAtItsOwnRateAndChannels) {
  const struct {
    int32_t rate, channels;
  } cases[] = {{44100, 2}, {48000, 1}};
  for (const auto& c : cases) {
    const int32_t frames = c.rate / 2;
    std::vector<float> pcm(static_cast<size_t>(frames * c.channels));
    for (int32_t i = 0; i < frames; ++i)
      for (int32_t ch = 0; ch < c.channels; ++ch)
        pcm[static_cast<size_t>(i * c.channels + ch)] = ch == 0 ? 0.5f * std::sin(i * 0.05f) : 0.0f;
    auto buffer = AudioBuffer::fromBytes(VorbisEncoder::encode(pcm, c.channels, c.rate), "tone");
    ASSERT_TRUE(buffer) << c.rate;
    EXPECT_EQ(buffer->sampleRate, c.rate);
    EXPECT_EQ(buffer->channels, c.channels);
    EXPECT_EQ(buffer->bitsPerSample, 16);
    EXPECT_NEAR(buffer->get_frames(), frames, 2048) << "whole frames of all channels";
    int32_t peak = 0;
    // One frame takes 2 bytes per channel, so the stride of 4 for stereo or 2 for mono visits the
    // first channel alone.
    for (size_t i = 0; i + 1 < buffer->data.size(); i += 2 * static_cast<size_t>(c.channels))
      peak = std::max(peak, std::abs(static_cast<int16_t>(buffer->data[i] | (buffer->data[i + 1] << 8))));
    // Amplitude 0.5 of the 16-bit range is 0.5 x 32768 = 16384; the tolerance leaves room for the
    // lossy codec.
    EXPECT_NEAR(peak, 16384, 1500) << "little-endian, first channel first";
  }
}

TEST(AudioBufferTest, WhatCannotBeDecodedGivesNone) {
  EXPECT_FALSE(AudioBuffer::fromBytes({1, 2, 3, 4}, "junk"));
  EXPECT_FALSE(AudioBuffer::fromBytes({}, "empty"));
  EXPECT_FALSE(AudioBuffer::fromFile("no/such/file.ogg"));
  auto made = AudioBuffer::fromSamples({1, -1}, 1, 22050);
  // As 16 bits, -1 is 0xFFFF.
  EXPECT_EQ(made->data, (std::vector<uint8_t>{0x01, 0x00, 0xFF, 0xFF}));
  EXPECT_EQ(made->get_frames(), 2);
}
