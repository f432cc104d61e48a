#pragma once
// One Ogg Vorbis decoder over encoded bytes in memory (shared, so several
// playbacks of one sound stream from the same bytes). Output is float
// frames, channels interleaved, in the file's own channel count.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::media {

using EncodedBytes = std::shared_ptr<const std::vector<uint8_t>>;

class VorbisFile {
 public:
  VorbisFile();
  ~VorbisFile();
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  // False, with `error` set, for bytes that are no Ogg Vorbis stream.
  bool open(EncodedBytes bytes, std::string& error);
  bool get_isOpen() const { return _open; }
  int32_t get_channels() const { return _channels; }
  int32_t get_rate() const { return _rate; }
  // Total frames; 0 when the stream does not say.
  int64_t get_frames() const { return _frames; }

  // Up to `frames` frames into `out` (frames x channels floats); 0 at the
  // end or on a decoding error past repair.
  int32_t read(float* out, int32_t frames);
  bool seek(int64_t frame);

  // The whole stream decoded; false (with `error`) when nothing decodes.
  static bool decodeAll(EncodedBytes bytes, std::vector<float>& pcm, int32_t& channels, int32_t& rate,
                        std::string& error);

  // The decoder's state with its read position in the bytes.
  struct State;

 private:
  std::unique_ptr<State> _state;
  bool _open = false;
  int32_t _channels = 0;
  int32_t _rate = 0;
  int64_t _frames = 0;
};

}  // namespace platform::media
