#pragma once
// The sound service behind FlxG.sound: the background music, a recycling
// list of sound effects, the default sound and music groups, the master
// volume and mute with the keys that change them, and when to show the
// volume tray. Volume and mute come back from the engine save slot
// ("volume", "mute") at construction; the tray writes them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FlxTypedGroup.h"
#include "engine/system/FlxSound.h"
#include "engine/system/FlxSoundGroup.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace platform::media {
class Sound;
}

namespace flixel::system::frontEnds {

class SoundFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(SoundFrontEnd, platform::rt::Object)
 public:
  using SoundRef = platform::rt::Ref<flixel::system::FlxSound>;
  using GroupRef = platform::rt::Ref<flixel::system::FlxSoundGroup>;

  SoundFrontEnd();

  void playMusic(const platform::rt::Value& embeddedMusic, double volume = 1, bool looped = true,
                 GroupRef group = nullptr);
  SoundRef play(const platform::rt::Value& embeddedSound, double volume = 1, bool looped = false,
                GroupRef group = nullptr, bool autoDestroy = true, platform::rt::Callable onComplete = nullptr);
  SoundRef load(const platform::rt::Value& embeddedSound = platform::rt::Value(), double volume = 1,
                bool looped = false, GroupRef group = nullptr, bool autoDestroy = false, bool autoPlay = false,
                const std::string& url = "", platform::rt::Callable onComplete = nullptr,
                platform::rt::Callable onLoad = nullptr);
  SoundRef stream(const std::string& url, double volume = 1, bool looped = false, GroupRef group = nullptr,
                  bool autoDestroy = true, platform::rt::Callable onComplete = nullptr,
                  platform::rt::Callable onLoad = nullptr);
  // The library's cached sound for a key of type SOUND or MUSIC; null otherwise.
  platform::rt::Ref<platform::media::Sound> cache(const std::string& embeddedSound);
  void cacheAll();
  void pause();
  void resume();
  // Destroys the sounds that are not persistent (all of them when forced).
  void destroy(bool forceDestroy = false);
  void toggleMuted();
  void changeVolume(double amount);
  void showSoundTray();

  // Once per step, after the input managers.
  void update(double elapsed);
  // Focus changes while auto-pause is on: sounds pause and resume.
  void onFocus();
  void onFocusLost();

  double get_volume() const { return volume; }
  double set_volume(double value);

  SoundRef music;
  bool muted = false;
  platform::rt::Callable volumeHandler;
  std::vector<int32_t> volumeUpKeys;
  std::vector<int32_t> volumeDownKeys;
  std::vector<int32_t> muteKeys;
  bool soundTrayEnabled = true;
  GroupRef defaultMusicGroup;
  GroupRef defaultSoundGroup;
  platform::rt::Ref<flixel::group::FlxTypedGroup<flixel::system::FlxSound>> list;

 private:
  void loadHelper(const SoundRef& sound, double volume, GroupRef group, bool autoPlay = false);
  void destroySound(const SoundRef& sound);
  void loadSavedPrefs();
  SoundRef recycleSound();

  double volume = 1;
};

}  // namespace flixel::system::frontEnds
