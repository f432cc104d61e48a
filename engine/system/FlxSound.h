#pragma once
// One playable sound (an effect, a music track or a stream) over the
// platform's Sound, the SoundChannel of its current playback and a
// SoundTransform. Its audible volume is master volume x mute x group
// volume x own volume x proximity factor; fades are number tweens of the
// global manager; completion (the channel's "soundComplete" or `endTime`)
// loops, stops, or resets the sound so that the front end can recycle it.
// Times are milliseconds, fade durations seconds.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/FlxBasic.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/WeakRef.h"

namespace platform::display {
class Event;
}
namespace platform::media {
class Sound;
class SoundChannel;
class SoundTransform;
}  // namespace platform::media

namespace flixel {
class FlxObject;
}
namespace flixel::tweens {
class FlxTween;
}

namespace flixel::system {

class FlxSoundGroup;

class FlxSound : public FlxBasic {
  RT_DECLARE_CLASS(FlxSound, FlxBasic)
 public:
  FlxSound();
  ~FlxSound() override;

  // A platform Sound, a class of one, or an asset key (of type SOUND, else
  // MUSIC); anything else loads nothing. Null changes nothing.
  FlxSound* loadEmbedded(const platform::rt::Value& embeddedSound, bool looped = false, bool autoDestroy = false,
                         platform::rt::Callable onComplete = nullptr);
  // Local sound files only: see platform::media::Sound::load.
  FlxSound* loadStream(const std::string& soundURL, bool looped = false, bool autoDestroy = false,
                       platform::rt::Callable onComplete = nullptr, platform::rt::Callable onLoad = nullptr);
  FlxSound* proximity(double x, double y, platform::rt::Ref<FlxObject> targetObject, double radius, bool pan = true);
  void setPosition(double xa = 0, double ya = 0);
  FlxSound* play(bool forceRestart = false, double startTime = 0, std::optional<double> endTime = std::nullopt);
  FlxSound* resume();
  FlxSound* pause();
  FlxSound* stop();
  FlxSound* fadeOut(double duration = 1, double to = 0, platform::rt::Callable onComplete = nullptr);
  FlxSound* fadeIn(double duration = 1, double from = 0, double to = 1, platform::rt::Callable onComplete = nullptr);
  double getActualVolume() const { return _volume * _volumeAdjust; }

  void update(double elapsed) override;
  void kill() override;
  void destroy() override;
  void reset();
  void onFocus();
  void onFocusLost();
  std::string toString() override;

  double get_volume() const { return _volume; }
  double set_volume(double value);
  double get_time() const { return _time; }
  // While playing: a whole sound (platform Sound::decodedWhole) plays on
  // from `ms` on the same channel; any other sound restarts there. While
  // paused or stopped only the time is kept.
  double set_time(double ms);
  // While both play: this sound's playback moves, on its own channel, to
  // the sample `leader` is playing, and its time becomes the leader's: a
  // track meant to sound with another (vocals with their music) is put
  // back on it without a seam. False, and nothing changes, when that
  // cannot be done to the sample (see SoundChannel::alignWith).
  bool alignWith(const FlxSound& leader);
  double get_length() const { return _length; }
  bool get_playing() const { return _channel != nullptr; }
  double get_pan() const;
  double set_pan(double value);
  platform::rt::Ref<FlxSoundGroup> get_group() const;
  platform::rt::Ref<FlxSoundGroup> set_group(platform::rt::Ref<FlxSoundGroup> value);
  bool get_paused() const { return _paused; }
  const std::string& get_name() const { return name; }
  const std::string& get_artist() const { return artist; }
  double get_amplitude() const { return amplitude; }
  double get_amplitudeLeft() const { return amplitudeLeft; }
  double get_amplitudeRight() const { return amplitudeRight; }
  platform::rt::Value get_endTime() const { return endTime ? platform::rt::Value(*endTime) : platform::rt::Value(); }
  platform::rt::Value set_endTime(const platform::rt::Value& value);

  // Re-applies master volume, mute, group volume, own volume and proximity
  // to the transform (and the channel, while playing).
  void updateTransform();

  double x = 0;
  double y = 0;
  bool persist = false;
  bool autoDestroy = false;
  platform::rt::Callable onComplete;
  bool looped = false;
  double loopTime = 0;
  std::optional<double> endTime = 0;
  platform::rt::Ref<flixel::tweens::FlxTween> fadeTween;

  // The platform side, for callers that look below the engine.
  const platform::rt::Ref<platform::media::Sound>& get_sound() const { return _sound; }
  const platform::rt::Ref<platform::media::SoundChannel>& get_channel() const { return _channel; }
  const platform::rt::Ref<platform::media::SoundTransform>& get_transform() const { return _transform; }

 private:
  void init(bool looped, bool autoDestroy, platform::rt::Callable onComplete);
  void startSound(double startTime);
  void stopped(platform::rt::Ref<platform::display::Event> event = nullptr);
  void cleanup(bool destroySound, bool resetPosition = true);
  void volumeTween(double value) { set_volume(value); }
  void detachChannel();

  std::string name;
  std::string artist;
  double amplitude = 0;
  double amplitudeLeft = 0;
  double amplitudeRight = 0;
  // Not owning: the group holds its sounds.
  platform::rt::WeakRef<FlxSoundGroup> _group;
  platform::rt::Ref<platform::media::Sound> _sound;
  platform::rt::Ref<platform::media::SoundChannel> _channel;
  platform::rt::Ref<platform::media::SoundTransform> _transform;
  bool _paused = false;
  double _volume = 1;
  double _time = 0;
  double _length = 0;
  double _volumeAdjust = 1;
  platform::rt::Ref<FlxObject> _target;
  double _radius = 0;
  bool _proximityPan = false;
  bool _alreadyPaused = false;
  platform::rt::Callable _onChannelComplete;
  platform::rt::Callable _onStreamLoaded;

};

}  // namespace flixel::system
