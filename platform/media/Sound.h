#pragma once
// A sound to play: Ogg Vorbis from a file, an asset or encoded bytes in
// memory. Short sounds are decoded whole once and shared by their
// playbacks; long ones (music) keep only their encoded bytes and every
// playback decodes its own stream a few buffers ahead.
//
// A whole sound (`decodedWhole`) is decoded whatever its length and plays
// as one static buffer on the device: a seek while it plays moves the
// playback's offset, with nothing decoded or queued again. For tracks that
// are scrubbed (the chart editor's); song play's music keeps streaming.
//
// A sound that does not decode is a silent sound of length 0: it reports
// the reason once as a trace line and plays nothing (play gives null).
//
// `load` reads local sound assets only (ids through the asset library, so
// content keys stay inside the content folders); network addresses are
// refused with a trace line. It sends "complete" at the next audio poll.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/media/VorbisFile.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::app {
class URLRequest;
}

namespace platform::media {

class SoundChannel;
class SoundTransform;

class Sound : public display::EventDispatcher {
  RT_DECLARE_CLASS(Sound, display::EventDispatcher)
 public:
  // Longer sounds stream instead of being decoded whole.
  static constexpr double STREAM_ABOVE_SECONDS = 8;

  Sound() = default;

  // `name` only labels trace lines.
  static platform::rt::Ref<Sound> fromBytes(std::vector<uint8_t> bytes, const std::string& name = "");
  static platform::rt::Ref<Sound> fromFile(const std::string& path);
  // `source` decoded whole, for static playback; `source` itself stays as
  // it is. Null for a null source; a silent sound for one that is silent.
  static platform::rt::Ref<Sound> decodedWhole(const platform::rt::Ref<Sound>& source);

  // Whole milliseconds; 0 for a sound that did not decode.
  double get_length() const;
  // A new playback from `startTime` ms, repeated `loops` more times from
  // there; null when nothing can play (no voice free, nothing decoded).
  platform::rt::Ref<SoundChannel> play(double startTime = 0, int32_t loops = 0,
                                       platform::rt::Ref<SoundTransform> sndTransform = nullptr);
  void load(platform::rt::Ref<platform::app::URLRequest> stream);
  void close() {}

  bool get_isValid() const { return _channels > 0; }
  bool get_isStreamed() const { return !_pcm && _channels > 0; }
  bool get_isWhole() const { return _whole && _pcm; }
  int32_t get_channels() const { return _channels; }
  int32_t get_rate() const { return _rate; }
  int64_t get_frames() const { return _frames; }
  const std::vector<float>* pcm() const { return _pcm.get(); }
  const std::shared_ptr<const std::vector<float>>& sharedPcm() const { return _pcm; }
  const EncodedBytes& bytes() const { return _bytes; }

 protected:
  // Replaces what the sound holds with these bytes, decoded.
  void decode(EncodedBytes bytes, const std::string& name);

 private:

  EncodedBytes _bytes;
  std::shared_ptr<const std::vector<float>> _pcm;
  int32_t _channels = 0;
  int32_t _rate = 0;
  int64_t _frames = 0;
  bool _whole = false;
};

}  // namespace platform::media
