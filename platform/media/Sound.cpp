/*
 * Turns Vorbis bytes into a playable sound held in one of two forms: decoded float samples for
 * short sounds, the encoded bytes for long ones. The fromBytes, fromFile and load paths all end in
 * decode, which picks the form, while decodedWhole makes a fully decoded sound from either. Read
 * and decode failures in these paths are traced instead of thrown, and play answers null for a
 * sound that is not valid.
 */
#include "platform/media/Sound.h"

#include <cmath>

#include "platform/app/URLRequest.h"
#include "platform/assets/Assets.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundMixer.h"
#include "platform/media/SoundTransform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Trace.h"

namespace platform::media {

using platform::rt::make;
using platform::rt::Ref;

Ref<Sound> Sound::fromBytes(std::vector<uint8_t> bytes, const std::string& name) {
  auto sound = make<Sound>();
  sound->decode(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), name);
  return sound;
}

Ref<Sound> Sound::fromFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = platform::rt::FileSystem::getBytes(path);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Sound \"" + path + "\" cannot be read: " + e.get_message());
    // An unreadable file gives an empty sound, not null, so the caller still gets an object to
    // hold.
    return make<Sound>();
  }
  return fromBytes(std::move(bytes), path);
}

Ref<Sound> Sound::decodedWhole(const Ref<Sound>& source) {
  if (!source) return nullptr;
  auto whole = make<Sound>();
  whole->_whole = true;
  if (!source->get_isValid()) return whole;
  if (source->_pcm) {
    // Both sounds share one sample buffer; nothing is decoded or copied again.
    whole->_pcm = source->_pcm;
  } else {
    auto pcm = std::make_shared<std::vector<float>>();
    int32_t channels = 0, rate = 0;
    std::string error;
    // The channel count below is taken from the source, so a decode that disagrees with it would
    // make the frame count wrong.
    if (!VorbisFile::decodeAll(source->_bytes, *pcm, channels, rate, error) || channels != source->_channels) {
      RT_TRACE("Sound cannot be decoded whole: " + error);
      return whole;
    }
    whole->_pcm = std::move(pcm);
  }
  whole->_channels = source->_channels;
  whole->_rate = source->_rate;
  whole->_frames = static_cast<int64_t>(whole->_pcm->size() / static_cast<size_t>(whole->_channels));
  return whole;
}

void Sound::decode(EncodedBytes bytes, const std::string& name) {
  // Cleared first, so that a failed decode leaves an empty sound and not the audio of an earlier
  // load.
  _bytes = nullptr;
  _pcm = nullptr;
  _channels = _rate = 0;
  _frames = 0;
  std::string error;
  VorbisFile file;
  if (!file.open(bytes, error)) {
    RT_TRACE("Sound \"" + name + "\" cannot be decoded: " + error);
    return;
  }
  // Compared in frames; a sound exactly at the limit is still decoded whole.
  bool stream = file.get_frames() > STREAM_ABOVE_SECONDS * file.get_rate();
  if (stream) {
    _bytes = std::move(bytes);
    _channels = file.get_channels();
    _rate = file.get_rate();
    _frames = file.get_frames();
    return;
  }
  auto pcm = std::make_shared<std::vector<float>>();
  int32_t channels = 0, rate = 0;
  if (!VorbisFile::decodeAll(bytes, *pcm, channels, rate, error)) {
    RT_TRACE("Sound \"" + name + "\" cannot be decoded: " + error);
    return;
  }
  _channels = channels;
  _rate = rate;
  // Samples are interleaved, so 88200 floats in two channels make 44100 frames. Read the size
  // before pcm is moved from on the next line.
  _frames = static_cast<int64_t>(pcm->size() / channels);
  _pcm = std::move(pcm);
}

double Sound::get_length() const {
  if (_rate <= 0) return 0;
  // Whole milliseconds, rounded down: 1000 frames at 44100 last 22.67 ms and give 22.
  return std::floor(static_cast<double>(_frames) * 1000.0 / _rate);
}

Ref<SoundChannel> Sound::play(double startTime, int32_t loops, Ref<SoundTransform> sndTransform) {
  if (!get_isValid()) return nullptr;
  auto channel = make<SoundChannel>();
  // A channel that cannot start is dropped, so the caller gets null here as well as for an invalid
  // sound.
  if (!channel->start(Ref<Sound>(this), startTime, loops, sndTransform))
    return nullptr;
  return channel;
}

void Sound::load(Ref<platform::app::URLRequest> stream) {
  std::string url = stream ? stream->url : "";
  // Refused before decode runs, so the sound keeps what it held and no COMPLETE is queued.
  if (url.find("://") != std::string::npos) {
    RT_TRACE("Sound \"" + url + "\" not loaded: only local sound files can be loaded");
    return;
  }
  decode(std::make_shared<const std::vector<uint8_t>>(platform::assets::Assets::getBytes(url)), url);
  SoundMixer::queueEvent(Ref<display::EventDispatcher>(this), display::Event::COMPLETE);
}

}  // namespace platform::media

RT_REFLECT(platform::media::Sound, "openfl.media.Sound") {
  c.constructor<>();
  c.property("length", &Sound::get_length);
  c.method("play", &Sound::play, {0.0, 0, platform::rt::Value()});
  c.method("load", &Sound::load);
  c.method("close", &Sound::close);
}
