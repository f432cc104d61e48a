// Ogg Vorbis bytes through the decoder (open, reads, a seek back into the
// stream and reads again), a whole decode, and the sound made from them,
// decoded whole and played for a moment on the audio device.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/VorbisFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using platform::media::VorbisFile;

void readAround(const platform::media::EncodedBytes& bytes) {
  VorbisFile file;
  std::string error;
  if (!file.open(bytes, error)) return;
  std::vector<float> out(static_cast<size_t>(1024) * static_cast<size_t>(file.get_channels()));
  int64_t read = 0;
  for (int i = 0; i < 64; ++i) {
    int32_t got = file.read(out.data(), 1024);
    if (got <= 0) break;
    read += got;
  }
  for (int64_t frame : {read / 2, file.get_frames() - 1, int64_t{0}, file.get_frames() + 10}) {
    if (file.seek(frame)) (void)file.read(out.data(), 1024);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startOnce(&DV_FUZZ_STATIC_INIT);
  std::vector<uint8_t> copy(data, data + size);
  auto bytes = std::make_shared<const std::vector<uint8_t>>(copy);
  readAround(bytes);

  std::vector<float> pcm;
  int32_t channels = 0, rate = 0;
  std::string error;
  (void)VorbisFile::decodeAll(bytes, pcm, channels, rate, error);

  auto sound = platform::media::Sound::fromBytes(std::move(copy), "fuzz.ogg");
  (void)sound->get_length();
  auto whole = platform::media::Sound::decodedWhole(sound);
  for (const auto& s : {sound, whole}) {
    if (!s) continue;
    if (auto channel = s->play(0)) {
      (void)channel->get_position();
      channel->stop();
    }
  }
  return 0;
}
