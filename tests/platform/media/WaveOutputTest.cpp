// Runs in a process of its own (see tests/CMakeLists.txt): OpenAL Soft
// takes its drivers from the environment at the first call, so this test
// names the wave writer before anything opens a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/media/AudioTestSupport.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "platform/media/VorbisFile.h"

namespace {

using namespace testing_media;
using platform::media::SoundMixer;
using platform::rt::make;
using platform::rt::Ref;

// Left at its defaults, with no channels and no samples, this is what readWave returns for a file
// it cannot open or that does not start as RIFF.
struct Wave {
  int32_t channels = 0, rate = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// The top byte is widened before the shift, since as a plain int a byte of 128 or more would run
// into the sign bit. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// PCM 16-bit or float 32-bit, plain or extensible.
Wave readWave(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wave w;
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return w;
  int32_t bits = 0, format = 0;
  // A chunk is a four-byte tag, a four-byte size and its body. The first one follows the 12-byte
  // RIFF header.
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = le32(&b[at + 4]);
    const uint8_t* body = &b[at + 8];
    size_t available = std::min<size_t>(size, b.size() - at - 8);
    if (std::memcmp(&b[at], "fmt ", 4) == 0) {
      format = le16(body);
      w.channels = le16(body + 2);
      w.rate = static_cast<int32_t>(le32(body + 4));
      bits = le16(body + 14);
      // The extensible form keeps the real sample format in the first two bytes of its sub-format
      // field, 24 bytes into the chunk.
      if (format == 0xFFFE) format = le16(body + 24);
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      // The writer may leave the size unset while it runs: take what is there.
      available = b.size() - at - 8;
      // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5. An odd byte at the end is dropped.
      if (format == 1 && bits == 16)
        for (size_t i = 0; i + 1 < available; i += 2) w.samples.push_back(static_cast<int16_t>(le16(body + i)) / 32768.0f);
      if (format == 3 && bits == 32)
        for (size_t i = 0; i + 3 < available; i += 4) {
          // Copied byte by byte because the body need not be aligned for a float.
          float f;
          std::memcpy(&f, body + i, 4);
          w.samples.push_back(f);
        }
      break;
    }
    // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return w;
}

TEST(WaveOutput, WritesTheDecodedSoundAtTheSetVolumeAndPan) {
  // The process id keeps runs at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("dv-wave-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto wav = folder / "mix.wav";
  auto conf = folder / "alsoft.conf";
  // The unnamed stream closes at the end of this statement, so the settings are on disk before the
  // device is opened.
  std::ofstream(conf) << "[general]\ndrivers=wave\n\n[wave]\nfile=" << wav.string() << "\n";
  ::setenv("ALSOFT_DRIVERS", "wave", 1);
  ::setenv("ALSOFT_CONF", conf.c_str(), 1);

  SoundMixer::useDevice(nullptr);  // the default output: the wave writer now
  ASSERT_FALSE(SoundMixer::get_device().get_isSilent());
  std::vector<uint8_t> ogg = toneOgg(0.5, 441, 1, 0.5);
  auto sound = platform::media::Sound::fromBytes(ogg, "tone");
  // A negative pan leaves the left side at full volume and scales the right by 1 + pan: 0.6 * 0.5
  // = 0.3.
  const double volume = 0.6, pan = -0.5;  // left 0.6, right 0.3
  Ref<platform::media::SoundChannel> channel = sound->play(0, 0, make<platform::media::SoundTransform>(volume, pan));
  ASSERT_TRUE(channel);
  // The time limit turns a channel that does not finish into a failed check instead of an endless
  // loop.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (channel->get_playing() && std::chrono::steady_clock::now() < until) {
    SoundMixer::poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(channel->get_playing());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  SoundMixer::useDevice(std::make_unique<platform::media::SilentDevice>());  // closes the file

  Wave w = readWave(wav);
  ASSERT_EQ(w.channels, 2);
  // Samples are compared one to one below, so the output must run at the tone's own rate.
  ASSERT_EQ(w.rate, kRate);
  std::vector<float> decoded;
  int32_t channels = 0, rate = 0;
  std::string error;
  ASSERT_TRUE(platform::media::VorbisFile::decodeAll(std::make_shared<const std::vector<uint8_t>>(ogg), decoded,
                                                     channels, rate, error));
  // The tone starts where the output first leaves silence.
  size_t frames = w.samples.size() / 2, start = 0;
  while (start < frames && std::fabs(w.samples[2 * start]) < 1e-6f && std::fabs(w.samples[2 * start + 1]) < 1e-6f)
    ++start;
  ASSERT_LT(start + decoded.size(), frames + 1) << "the whole tone was written";
  // Find the exact alignment near that point (the first decoded samples are tiny).
  size_t best = start;
  double bestErr = 1e9;
  // Tries offsets from 64 frames before the start to 63 after it. The guard keeps the unsigned
  // subtraction from wrapping when the start is below 64, and the other bound keeps all reads
  // inside the file.
  for (size_t s = start > 64 ? start - 64 : 0; s < start + 64 && s + 4096 < frames; ++s) {
    double err = 0;
    for (size_t i = 1024; i < 4096; ++i) err += std::fabs(w.samples[2 * (s + i)] - volume * decoded[i]);
    if (err < bestErr) bestErr = err, best = s;
  }
  double worstLeft = 0, worstRight = 0;
  // Leaves 256 frames out at both ends, then keeps the largest single difference per side, so one
  // bad sample is enough to fail.
  for (size_t i = 256; i + 256 < decoded.size(); ++i) {
    worstLeft = std::max(worstLeft, std::fabs(w.samples[2 * (best + i)] - 0.6 * decoded[i]));
    worstRight = std::max(worstRight, std::fabs(w.samples[2 * (best + i) + 1] - 0.3 * decoded[i]));
  }
  // 2/1024 is about 0.002 of full scale, or 64 steps of a 16-bit sample.
  EXPECT_LT(worstLeft, 2.0 / 1024);
  EXPECT_LT(worstRight, 2.0 / 1024);
  std::filesystem::remove_all(folder);
}

}  // namespace
