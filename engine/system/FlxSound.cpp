/*
 * Plays a sound through one channel at a time and keeps its volume, pan and end point up to date.
 * A load method resets the object, sets `_sound` and runs `init`; `play` or `resume` then goes
 * through `startSound`, which opens the channel, and `update` follows it until `detachChannel`
 * lets it go. `_time` keeps the position when a pause drops the channel, so playback can go on
 * from there. The volume factors are multiplied together in `updateTransform`.
 */
#include "engine/system/FlxSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSoundGroup.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/app/URLRequest.h"
#include "platform/assets/Assets.h"
#include "platform/display/Event.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Record.h"

namespace flixel::system {

using platform::assets::AssetType;
using platform::assets::Assets;
using platform::media::Sound;
using platform::media::SoundChannel;
using platform::media::SoundTransform;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

FlxSound::FlxSound() {
  // Kept in a field so that `startSound` and `detachChannel` add and remove the same callable.
  _onChannelComplete = Callable::bind(this, &FlxSound::stopped);
  reset();
}

FlxSound::~FlxSound() = default;

// Goes through `destroy`, which drops the channel and clears `exists`, then restores the defaults
// and a fresh transform. `play` does nothing from here until `init` sets `exists` again.
void FlxSound::reset() {
  destroy();
  x = y = 0;
  name.clear();
  artist.clear();
  amplitude = amplitudeLeft = amplitudeRight = 0;
  autoDestroy = false;
  if (!_transform)
    _transform = make<SoundTransform>();
  else
    _transform->pan = 0;
  onComplete = nullptr;
  looped = false;
  loopTime = 0;
  endTime = 0;
  _paused = false;
  _volume = 1;
  _time = 0;
  _volumeAdjust = 1;
  _target = nullptr;
  _radius = 0;
  _proximityPan = false;
  set_visible(false);
}

void FlxSound::destroy() {
  _transform = nullptr;
  set_exists(false);
  set_active(false);
  _target = nullptr;
  name.clear();
  artist.clear();
  detachChannel();
  // Has to run while `_sound` and `_onStreamLoaded` are both still set, or the listener would stay
  // on the old sound.
  if (_sound && _onStreamLoaded) _sound->removeEventListener(platform::display::Event::COMPLETE, _onStreamLoaded);
  _onStreamLoaded = nullptr;
  _sound = nullptr;
  onComplete = nullptr;
  FlxBasic::destroy();
}

void FlxSound::detachChannel() {
  if (!_channel) return;
  // Removed before `stop`, so nothing that call dispatches can be taken for the natural end of the
  // sound.
  _channel->removeEventListener(SoundChannel::SOUND_COMPLETE, _onChannelComplete);
  _channel->stop();
  _channel = nullptr;
}

void FlxSound::kill() {
  FlxBasic::kill();
  // Keeps `_sound`, unlike `destroy`, so the sound can play again once `exists` is set.
  cleanup(false, true);
}

// The reference is weak: the result is null when no group was set or the group has been freed.
Ref<FlxSoundGroup> FlxSound::get_group() const { return _group.lock(); }

// Takes a sound, a class to create one from, or an asset key. Null returns before the reset and
// leaves the current sound as it was. A key that matches no asset leaves `_sound` null, with a
// length of 0 and nothing for `play` to start.
FlxSound* FlxSound::loadEmbedded(const Value& embeddedSound, bool loopedA, bool autoDestroyA, Callable onCompleteA) {
  if (embeddedSound.isNull()) return this;
  reset();
  if (auto sound = embeddedSound.as<Sound>()) {
    _sound = sound;
  } else if (embeddedSound.isClass()) {
    if (const platform::rt::ClassInfo* cls = embeddedSound.asClass(); cls && cls->get_canCreate())
      _sound = cls->create().cast<Sound>();
  } else if (embeddedSound.isString()) {
    const std::string& key = embeddedSound.asString();
    if (Assets::exists(key, AssetType::SOUND) || Assets::exists(key, AssetType::MUSIC)) _sound = Assets::getSound(key);
  }
  init(loopedA, autoDestroyA, std::move(onCompleteA));
  return this;
}

FlxSound* FlxSound::loadStream(const std::string& soundURL, bool loopedA, bool autoDestroyA, Callable onCompleteA,
                               Callable onLoad) {
  reset();
  _sound = make<Sound>();
  // Weak because this object stores the listener itself; a strong reference would form a cycle
  // that keeps it alive.
  platform::rt::WeakRef<FlxSound> self(this);
  Sound* loading = _sound.get();
  _onStreamLoaded = Callable::from([self, loading, onLoad](Ref<platform::display::Event> event) {
    Ref<FlxSound> sound = self.lock();
    if (!sound) return;
    if (event && event->get_target()) event->get_target()->removeEventListener(platform::display::Event::COMPLETE, sound->_onStreamLoaded);
    // Another load may have replaced `_sound` in the meantime, and its length must not be
    // overwritten by this one.
    if (sound->_sound.get() != loading) return;
    sound->_onStreamLoaded = nullptr;
    // `init` may have read the length before the data arrived, so it is read again.
    sound->_length = sound->_sound->get_length();
    if (onLoad) onLoad();
  });
  _sound->addEventListener(platform::display::Event::COMPLETE, _onStreamLoaded);
  _sound->load(make<platform::app::URLRequest>(soundURL));
  init(loopedA, autoDestroyA, std::move(onCompleteA));
  return this;
}

void FlxSound::init(bool loopedA, bool autoDestroyA, Callable onCompleteA) {
  looped = loopedA;
  autoDestroy = autoDestroyA;
  updateTransform();
  // Undoes the false left by `reset`; without it `play` would return at once.
  set_exists(true);
  onComplete = std::move(onCompleteA);
  _length = _sound ? _sound->get_length() : 0;
  endTime = _length;
}

FlxSound* FlxSound::proximity(double xa, double ya, Ref<FlxObject> targetObject, double radius, bool pan) {
  x = xa;
  y = ya;
  _target = std::move(targetObject);
  _radius = radius;
  _proximityPan = pan;
  return this;
}

void FlxSound::setPosition(double xa, double ya) {
  x = xa;
  y = ya;
}

// Without `forceRestart`, a playing sound is left alone, its end time included, and a paused one
// goes on from where it stopped, ignoring `startTime`. `forceRestart` clears the pause first, so
// `startTime` then counts.
FlxSound* FlxSound::play(bool forceRestart, double startTime, std::optional<double> endTimeA) {
  if (!get_exists()) return this;
  if (forceRestart)
    cleanup(false, true);
  else if (get_playing())
    return this;
  if (_paused)
    resume();
  else
    startSound(startTime);
  endTime = endTimeA;
  return this;
}

FlxSound* FlxSound::resume() {
  if (_paused) startSound(_time);
  return this;
}

FlxSound* FlxSound::pause() {
  if (!_channel) return this;
  // Read before `detachChannel` drops the channel; `resume` starts from this value.
  _time = _channel->get_position();
  _paused = true;
  detachChannel();
  set_active(false);
  return this;
}

// With `autoDestroy` set this is a full reset, so `play` has no effect until something is loaded
// again.
FlxSound* FlxSound::stop() {
  cleanup(autoDestroy, true);
  return this;
}

void FlxSound::startSound(double startTime) {
  if (!_sound) return;
  _time = startTime;
  _paused = false;
  _channel = _sound->play(_time, 0, _transform);
  if (_channel) {
    _channel->addEventListener(SoundChannel::SOUND_COMPLETE, _onChannelComplete);
    set_active(true);
  } else {
    // No channel was given, so the sound ceases to exist and later `play` calls return at once.
    set_exists(false);
    set_active(false);
  }
}

// Reached from the channel's completion event and from `update` when the end point has passed.
// `onComplete` runs before the cleanup, which may clear it, and also runs at the end of each round
// of a looped sound.
void FlxSound::stopped(Ref<platform::display::Event>) {
  if (onComplete) onComplete();
  if (looped) {
    cleanup(false);
    std::optional<double> keep = endTime;
    if (!get_exists() || get_playing()) return;
    startSound(loopTime);
    endTime = keep;
  } else {
    cleanup(autoDestroy);
  }
}

// Either resets the whole object or only lets the channel go. Without `resetPosition`, `_time` and
// `_paused` keep their values.
void FlxSound::cleanup(bool destroySound, bool resetPosition) {
  if (destroySound) {
    reset();
    return;
  }
  detachChannel();
  set_active(false);
  if (resetPosition) {
    _time = 0;
    _paused = false;
  }
}

void FlxSound::update(double) {
  if (!_channel) return;
  _time = _channel->get_position();
  double factor = 1;
  if (_target) {
    auto targetPosition = _target->getPosition();
    // Distance as a share of the radius: 50 away with a radius of 200 gives 0.25, so a factor of
    // 0.75, and from the radius outwards the factor is 0. NaN, as from 0 / 0, counts as 1 and
    // silences the sound.
    double d = targetPosition->distanceTo(flixel::math::FlxPoint::weak(x, y)) / _radius;
    // Returns the point to its pool, so the distance must be taken first.
    targetPosition->put();
    factor = 1 - std::clamp(std::isnan(d) ? 1.0 : d, 0.0, 1.0);
    // A sound 100 to the right of its target with a radius of 200 pans to 0.5.
    if (_proximityPan && _transform) _transform->pan = std::clamp((x - _target->x) / _radius, -1.0, 1.0);
  }
  _volumeAdjust = factor;
  updateTransform();
  if (!_channel) return;
  double volume = _transform ? _transform->volume : 0;
  // Peaks are divided by the volume, so 0.3 at a volume of 0.5 reads 0.6. The other branch avoids
  // dividing by zero.
  if (volume > 0) {
    amplitudeLeft = _channel->get_leftPeak() / volume;
    amplitudeRight = _channel->get_rightPeak() / volume;
    amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
  } else {
    amplitude = amplitudeLeft = amplitudeRight = 0;
  }
  // With an empty `endTime`, the end is left to the channel's completion event.
  if (endTime && _time >= *endTime) stopped();
}

void FlxSound::updateTransform() {
  if (!_transform) return;
  double master = 1;
  if (const auto& front = FlxG::sound) master = (front->muted ? 0 : 1) * front->get_volume();
  Ref<FlxSoundGroup> group = get_group();
  // A master of 0.5, a group at 1, an own volume of 0.8 and a distance factor of 0.75 give 0.3.
  // Muting makes the product 0, and a missing group counts as 1.
  _transform->volume = master * (group ? group->get_volume() : 1) * _volume * _volumeAdjust;
  if (_channel) _channel->set_soundTransform(_transform);
}

FlxSound* FlxSound::fadeOut(double duration, double to, Callable onCompleteA) {
  // Ends an earlier fade, so that two tweens do not call `volumeTween` side by side.
  if (fadeTween) fadeTween->cancel();
  auto options = platform::rt::Record::of({{"onComplete", Value(onCompleteA)}});
  fadeTween = flixel::tweens::FlxTween::num(_volume, to, duration, options, Callable::bind(this, &FlxSound::volumeTween));
  return this;
}

FlxSound* FlxSound::fadeIn(double duration, double from, double to, Callable onCompleteA) {
  // A sound that is already playing is not restarted; its fade begins at `from`, whatever its
  // volume is now.
  if (!get_playing()) play();
  if (fadeTween) fadeTween->cancel();
  auto options = platform::rt::Record::of({{"onComplete", Value(onCompleteA)}});
  fadeTween = flixel::tweens::FlxTween::num(from, to, duration, options, Callable::bind(this, &FlxSound::volumeTween));
  return this;
}

double FlxSound::set_volume(double value) {
  // NaN is turned into 0 first, as clamping would let it through. The caller gets back the value
  // as given, not the clamped one.
  _volume = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0);
  updateTransform();
  return value;
}

double FlxSound::set_time(double ms) {
  // A whole sound moves its playback's offset; any other restarts there.
  if (get_playing() && !_channel->seek(ms)) {
    cleanup(false, true);
    startSound(ms);
  }
  // Also serves a paused sound, which `resume` then starts from here.
  _time = ms;
  return ms;
}

bool FlxSound::alignWith(const FlxSound& leader) {
  // Both sounds need a channel; on failure `_time` stays as it was.
  if (!_channel || !leader._channel || !_channel->alignWith(*leader._channel)) return false;
  _time = leader._time;
  return true;
}

double FlxSound::get_pan() const { return _transform ? _transform->pan : 0; }

double FlxSound::set_pan(double value) {
  if (_transform) _transform->pan = value;
  return value;
}

Ref<FlxSoundGroup> FlxSound::set_group(Ref<FlxSoundGroup> value) {
  Ref<FlxSoundGroup> old = get_group();
  if (old == value) return value;
  // Set before `remove` and `add`, so a nested call with the same group would return at the check
  // above.
  _group = value;
  Ref<FlxSound> self(this);
  if (old) old->remove(self);
  if (value) value->add(self);
  updateTransform();
  return value;
}

Value FlxSound::set_endTime(const Value& value) {
  // Anything but a number clears the end point, and the sound then runs to its own end.
  if (value.isNumber())
    endTime = value.asFloat();
  else
    endTime = std::nullopt;
  return value;
}

void FlxSound::onFocus() {
  if (!_alreadyPaused) resume();
}

void FlxSound::onFocusLost() {
  // Recorded before `pause` sets `_paused`, so `onFocus` leaves a sound alone that was paused
  // beforehand. A stopped sound stays silent too, as `resume` acts only on a paused one.
  _alreadyPaused = _paused;
  pause();
}

std::string FlxSound::toString() {
  using flixel::util::LabelValuePair;
  return flixel::util::FlxStringUtil::getDebugString({LabelValuePair::weak("playing", get_playing()),
                                                      LabelValuePair::weak("time", _time),
                                                      LabelValuePair::weak("length", _length),
                                                      LabelValuePair::weak("volume", _volume)});
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxSound, "flixel.system.FlxSound") {
  using platform::rt::Value;
  c.constructor<>();
  c.field("x", &FlxSound::x);
  c.field("y", &FlxSound::y);
  c.field("persist", &FlxSound::persist);
  c.field("autoDestroy", &FlxSound::autoDestroy);
  c.field("onComplete", &FlxSound::onComplete);
  c.field("looped", &FlxSound::looped);
  c.field("loopTime", &FlxSound::loopTime);
  c.field("fadeTween", &FlxSound::fadeTween);
  c.property("endTime", &FlxSound::get_endTime, &FlxSound::set_endTime);
  // Registered with a getter alone, like the artist, amplitude, length and playing properties.
  c.property("name", &FlxSound::get_name);
  c.property("artist", &FlxSound::get_artist);
  c.property("amplitude", &FlxSound::get_amplitude);
  c.property("amplitudeLeft", &FlxSound::get_amplitudeLeft);
  c.property("amplitudeRight", &FlxSound::get_amplitudeRight);
  c.property("volume", &FlxSound::get_volume, &FlxSound::set_volume);
  c.property("time", &FlxSound::get_time, &FlxSound::set_time);
  c.property("length", &FlxSound::get_length);
  c.property("playing", &FlxSound::get_playing);
  c.property("pan", &FlxSound::get_pan, &FlxSound::set_pan);
  c.property("group", &FlxSound::get_group, &FlxSound::set_group);
  c.method("loadEmbedded", &FlxSound::loadEmbedded, {false, false, Value()});
  c.method("loadStream", &FlxSound::loadStream, {false, false, Value(), Value()});
  // The single default goes to the last parameter, `pan`.
  c.method("proximity", &FlxSound::proximity, {true});
  c.method("setPosition", &FlxSound::setPosition, {0.0, 0.0});
  c.method("play", &FlxSound::play, {false, 0.0, Value()});
  c.method("resume", &FlxSound::resume);
  c.method("pause", &FlxSound::pause);
  c.method("stop", &FlxSound::stop);
  c.method("fadeOut", &FlxSound::fadeOut, {1.0, 0.0, Value()});
  c.method("fadeIn", &FlxSound::fadeIn, {1.0, 0.0, 1.0, Value()});
  c.method("getActualVolume", &FlxSound::getActualVolume);
  c.method("update", &FlxSound::update);
  c.method("kill", &FlxSound::kill);
  c.method("destroy", &FlxSound::destroy);
  c.method("reset", &FlxSound::reset);
  c.method("onFocus", &FlxSound::onFocus);
  c.method("onFocusLost", &FlxSound::onFocusLost);
  c.method("toString", &FlxSound::toString);
}
