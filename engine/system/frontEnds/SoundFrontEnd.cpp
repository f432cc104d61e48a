/*
 * Plays, pools and controls the game's sounds. One long-lived music sound is reused for each
 * track, while effects come from a recycled list; both get a volume, a group and a start from the
 * play and load calls. The master volume and mute flag are kept here and reach the output through
 * volumeHandler, which receives 0 while muted. Each step update() advances the sounds, then reads
 * the volume keys. Saved preferences are read once, at the end of construction.
 */
#include "engine/system/frontEnds/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxSave.h"
#include "platform/assets/Assets.h"
#include "platform/media/Sound.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

namespace flixel::system::frontEnds {

using flixel::system::FlxSound;
using flixel::system::FlxSoundGroup;
using platform::assets::AssetType;
using platform::assets::Assets;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// A saved number, or NaN for anything else (a hand-edited or corrupt save).
double savedNumber(const Value& v) {
  if (v.isNumber()) return v.asFloat();
  if (v.isString()) {
    const std::string& text = v.asString();
    char* end = nullptr;
    double parsed = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot read, so "0.5x" gives 0.5, while "abc" leaves
    // end at the start and falls through to NaN. It also accepts "inf" and "nan", which the
    // caller's isfinite test rejects.
    if (end != text.c_str()) return parsed;
  }
  return std::nan("");
}

}  // namespace

SoundFrontEnd::SoundFrontEnd() {
  using flixel::input::keyboard::FlxKey;
  volume = 1.0;
  list = make<flixel::group::FlxTypedGroup<FlxSound>>();
  defaultSoundGroup = make<FlxSoundGroup>();
  defaultMusicGroup = make<FlxSoundGroup>();
  soundTrayEnabled = true;
  volumeUpKeys = {FlxKey::PLUS, FlxKey::NUMPADPLUS};
  volumeDownKeys = {FlxKey::MINUS, FlxKey::NUMPADMINUS};
  muteKeys = {FlxKey::ZERO, FlxKey::NUMPADZERO};
  muted = false;
  // Must stay last: the saved volume and mute flag override the defaults set above.
  loadSavedPrefs();
}

void SoundFrontEnd::loadSavedPrefs() {
  if (!FlxG::save || !FlxG::save->data) return;
  const auto& data = FlxG::save->data;
  Value saved = data->get("volume");
  if (!saved.isNull()) {
    double value = savedNumber(saved);
    // NaN would pass the clamp and silence every sound for good.
    if (std::isfinite(value))
      set_volume(value);
    else
      RT_TRACE("The saved volume is not a number; using 1");
  }
  Value mute = data->get("mute");
  if (!mute.isNull()) muted = mute.asBool();
}

SoundFrontEnd::SoundRef SoundFrontEnd::recycleSound() {
  return list->recycle(&FlxSound::static_class(), [] { return make<FlxSound>(); });
}

// The same FlxSound is reloaded for every track, so a reference to music stays good across calls
// until destroy() drops it. An active track is stopped before the new one is loaded.
void SoundFrontEnd::playMusic(const Value& embeddedMusic, double volumeA, bool looped, GroupRef group) {
  if (!music)
    music = make<FlxSound>();
  else if (music->get_active())
    music->stop();
  music->loadEmbedded(embeddedMusic, looped);
  music->set_volume(volumeA);
  // Keeps the music through destroy(false), which takes only sounds that do not persist.
  music->persist = true;
  music->set_group(group ? group : defaultMusicGroup);
  music->play();
}

SoundFrontEnd::SoundRef SoundFrontEnd::play(const Value& embeddedSound, double volumeA, bool looped, GroupRef group,
                                            bool autoDestroy, Callable onComplete) {
  Value source = embeddedSound;
  // A string is an asset id and is resolved to its sound first; an unknown id resolves to null.
  // Any other value goes to loadEmbedded as it is.
  if (embeddedSound.isString()) source = Value(cache(embeddedSound.asString()));
  SoundRef sound = recycleSound();
  sound->loadEmbedded(source, looped, autoDestroy, std::move(onComplete));
  loadHelper(sound, volumeA, std::move(group), true);
  return sound;
}

SoundFrontEnd::SoundRef SoundFrontEnd::load(const Value& embeddedSound, double volumeA, bool looped, GroupRef group,
                                            bool autoDestroy, bool autoPlay, const std::string& url,
                                            Callable onComplete, Callable onLoad) {
  // One of the two sources is required; when both are given, the embedded sound wins and the url
  // is ignored.
  if (embeddedSound.isNull() && url.empty()) return nullptr;
  SoundRef sound = recycleSound();
  if (!embeddedSound.isNull()) {
    sound->loadEmbedded(embeddedSound, looped, autoDestroy, std::move(onComplete));
    loadHelper(sound, volumeA, std::move(group), autoPlay);
    // Embedded data is ready at once, so onLoad runs before this call returns, and only if the
    // sound really got its data.
    if (onLoad && sound->get_sound()) onLoad();
    return sound;
  }
  Callable loadCallback = onLoad;
  if (autoPlay) {
    // The callback holds the sound weakly, so it does not keep it alive while the stream loads. If
    // the sound is gone by then, play() is skipped but onLoad still runs.
    platform::rt::WeakRef<FlxSound> weak(sound.get());
    loadCallback = Callable::from([weak, onLoad]() {
      if (Ref<FlxSound> s = weak.lock()) s->play();
      if (onLoad) onLoad();
    });
  }
  sound->loadStream(url, looped, autoDestroy, std::move(onComplete), loadCallback);
  loadHelper(sound, volumeA, std::move(group));
  return sound;
}

SoundFrontEnd::SoundRef SoundFrontEnd::stream(const std::string& url, double volumeA, bool looped, GroupRef group,
                                              bool autoDestroy, Callable onComplete, Callable onLoad) {
  if (url.empty()) return nullptr;
  // The null embedded value steers load() into its url branch, and autoPlay is on, so playback
  // begins from the load callback.
  return load(Value(), volumeA, looped, std::move(group), autoDestroy, true, url, std::move(onComplete),
              std::move(onLoad));
}

void SoundFrontEnd::loadHelper(const SoundRef& sound, double volumeA, GroupRef group, bool autoPlay) {
  // Set before play() so that playback starts at the requested level.
  sound->set_volume(volumeA);
  if (autoPlay) sound->play();
  sound->set_group(group ? group : defaultSoundGroup);
}

Ref<platform::media::Sound> SoundFrontEnd::cache(const std::string& embeddedSound) {
  // An id may be registered under either type, so both are tried before the sound is fetched.
  if (Assets::exists(embeddedSound, AssetType::SOUND) || Assets::exists(embeddedSound, AssetType::MUSIC))
    return Assets::getSound(embeddedSound, true);
  return nullptr;
}

void SoundFrontEnd::cacheAll() {
  // Only ids listed as SOUND are preloaded; those listed as MUSIC are left to be loaded on use.
  for (const std::string& id : Assets::list(AssetType::SOUND)) cache(id);
}

void SoundFrontEnd::pause() {
  if (music && music->get_exists() && music->get_active()) music->pause();
  for (int32_t i = 0; i < list->get_length(); ++i)
    if (const SoundRef& s = list->members[i]; s && s->get_exists() && s->get_active()) s->pause();
}

void SoundFrontEnd::resume() {
  // Unlike pause(), this does not test the active flag, so inactive sounds are asked to resume
  // too.
  if (music && music->get_exists()) music->resume();
  for (int32_t i = 0; i < list->get_length(); ++i)
    if (const SoundRef& s = list->members[i]; s && s->get_exists()) s->resume();
}

void SoundFrontEnd::destroy(bool forceDestroy) {
  if (music && (forceDestroy || !music->persist)) {
    destroySound(music);
    music = nullptr;
  }
  for (int32_t i = 0; i < list->get_length(); ++i) {
    // The copy holds the sound while it is destroyed. The list keeps its entry, leaving the object
    // there for recycleSound().
    SoundRef s = list->members[i];
    if (s && (forceDestroy || !s->persist)) destroySound(s);
  }
}

void SoundFrontEnd::destroySound(const SoundRef& sound) {
  // The sound may be in either default group, so both are told to drop it; a group supplied by the
  // caller is not touched here.
  defaultMusicGroup->remove(sound);
  defaultSoundGroup->remove(sound);
  sound->destroy();
}

void SoundFrontEnd::toggleMuted() {
  muted = !muted;
  // volume itself is not changed by muting, so unmuting restores it: at 0.7 the handler gets 0,
  // then 0.7 on the next toggle.
  if (volumeHandler) volumeHandler(muted ? 0.0 : volume);
  showSoundTray();
}

void SoundFrontEnd::changeVolume(double amount) {
  // Cleared before set_volume(), which would otherwise still send 0 to the handler. Muted at 0.95,
  // a step of 0.1 gives 1.05, clamped to 1, and the handler hears 1.
  muted = false;
  set_volume(volume + amount);
  showSoundTray();
}

void SoundFrontEnd::showSoundTray() {
  if (FlxG::game && FlxG::game->soundTray && soundTrayEnabled) FlxG::game->soundTray->show(false);
}

void SoundFrontEnd::update(double elapsed) {
  if (music && music->get_active()) music->update(elapsed);
  if (list && list->get_active()) list->update(elapsed);
  // Without a keyboard the sounds above have still been advanced; only the volume keys are
  // skipped.
  if (!FlxG::keys) return;
  using flixel::input::FlxInputState;
  // At most one action runs per step: mute wins over volume up, and up over down. Acting on
  // release makes a held key count once.
  if (FlxG::keys->checkKeyArrayState(muteKeys, FlxInputState::JUST_RELEASED))
    toggleMuted();
  else if (FlxG::keys->checkKeyArrayState(volumeUpKeys, FlxInputState::JUST_RELEASED))
    changeVolume(0.1);
  else if (FlxG::keys->checkKeyArrayState(volumeDownKeys, FlxInputState::JUST_RELEASED))
    changeVolume(-0.1);
}

void SoundFrontEnd::onFocusLost() {
  if (music) music->onFocusLost();
  for (int32_t i = 0; i < list->get_length(); ++i)
    if (const SoundRef& s = list->members[i]) s->onFocusLost();
}

void SoundFrontEnd::onFocus() {
  if (music) music->onFocus();
  for (int32_t i = 0; i < list->get_length(); ++i)
    if (const SoundRef& s = list->members[i]) s->onFocus();
}

double SoundFrontEnd::set_volume(double value) {
  // NaN needs its own test because both comparisons in std::clamp are false for it, so it would
  // come out unchanged.
  double clamped = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0);
  // The handler runs before the field is stored, so code called from it still reads the old
  // volume.
  if (volumeHandler) volumeHandler(muted ? 0.0 : clamped);
  volume = clamped;
  return clamped;
}

}  // namespace flixel::system::frontEnds

RT_REFLECT(flixel::system::frontEnds::SoundFrontEnd, "flixel.system.frontEnds.SoundFrontEnd") {
  using platform::rt::Value;
  c.constructor<>();
  c.field("music", &SoundFrontEnd::music);
  c.field("muted", &SoundFrontEnd::muted);
  c.field("volumeHandler", &SoundFrontEnd::volumeHandler);
  c.field("volumeUpKeys", &SoundFrontEnd::volumeUpKeys);
  c.field("volumeDownKeys", &SoundFrontEnd::volumeDownKeys);
  c.field("muteKeys", &SoundFrontEnd::muteKeys);
  c.field("soundTrayEnabled", &SoundFrontEnd::soundTrayEnabled);
  c.field("defaultMusicGroup", &SoundFrontEnd::defaultMusicGroup);
  c.field("defaultSoundGroup", &SoundFrontEnd::defaultSoundGroup);
  c.field("list", &SoundFrontEnd::list);
  c.property("volume", &SoundFrontEnd::get_volume, &SoundFrontEnd::set_volume);
  // Defaults line up with the trailing parameters. Music loops unless told otherwise, while the
  // other calls play once.
  c.method("playMusic", &SoundFrontEnd::playMusic, {1.0, true, Value()});
  c.method("play", &SoundFrontEnd::play, {1.0, false, Value(), true, Value()});
  // Here every parameter has a default, and autoDestroy and autoPlay are both off, whereas play
  // and stream default autoDestroy to true. With no arguments at all the call returns null.
  c.method("load", &SoundFrontEnd::load,
           {Value(), 1.0, false, Value(), false, false, "", Value(), Value()});
  c.method("stream", &SoundFrontEnd::stream, {1.0, false, Value(), true, Value(), Value()});
  c.method("cache", &SoundFrontEnd::cache);
  c.method("cacheAll", &SoundFrontEnd::cacheAll);
  c.method("pause", &SoundFrontEnd::pause);
  c.method("resume", &SoundFrontEnd::resume);
  c.method("destroy", &SoundFrontEnd::destroy, {false});
  c.method("toggleMuted", &SoundFrontEnd::toggleMuted);
  c.method("changeVolume", &SoundFrontEnd::changeVolume);
  c.method("showSoundTray", &SoundFrontEnd::showSoundTray);
  c.method("update", &SoundFrontEnd::update);
  c.method("onFocus", &SoundFrontEnd::onFocus);
  c.method("onFocusLost", &SoundFrontEnd::onFocusLost);
}
