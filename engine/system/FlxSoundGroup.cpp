/*
 * Keeps a list of sounds and passes pause, resume and volume changes on to them. Membership is
 * stored twice, here and in the sound's own group reference, so add and remove change the list and
 * also call the sound's setter.
 */
#include "engine/system/FlxSoundGroup.h"

#include <algorithm>

#include "engine/system/FlxSound.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system {

using platform::rt::Ref;

FlxSoundGroup::FlxSoundGroup(double volumeA) { set_volume(volumeA); }

bool FlxSoundGroup::add(const Ref<FlxSound>& sound) {
  if (!sound || std::find(sounds.begin(), sounds.end(), sound) != sounds.end()) return false;
  // Listed before the setter runs, so that an add made from there finds the sound and ends with
  // false instead of recursing.
  sounds.push_back(sound);
  sound->set_group(Ref<FlxSoundGroup>(this));
  return true;
}

bool FlxSoundGroup::remove(const Ref<FlxSound>& sound) {
  auto it = std::find(sounds.begin(), sounds.end(), sound);
  if (!sound || it == sounds.end()) return false;
  sound->set_group(nullptr);
  // The setter may have walked the list meanwhile: look again.
  it = std::find(sounds.begin(), sounds.end(), sound);
  if (it != sounds.end()) sounds.erase(it);
  return true;
}

void FlxSoundGroup::pause() {
  for (size_t i = 0; i < sounds.size(); ++i) sounds[i]->pause();
}

void FlxSoundGroup::resume() {
  for (size_t i = 0; i < sounds.size(); ++i) sounds[i]->resume();
}

double FlxSoundGroup::set_volume(double value) {
  // Stored first, because updateTransform works from the group's current volume.
  volume = value;
  for (size_t i = 0; i < sounds.size(); ++i) sounds[i]->updateTransform();
  return value;
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxSoundGroup, "flixel.system.FlxSoundGroup") {
  c.constructor<double>({1.0});
  c.property("volume", &FlxSoundGroup::get_volume, &FlxSoundGroup::set_volume);
  c.property("sounds", &FlxSoundGroup::get_sounds);
  c.method("add", &FlxSoundGroup::add);
  c.method("remove", &FlxSoundGroup::remove);
  c.method("pause", &FlxSoundGroup::pause);
  c.method("resume", &FlxSoundGroup::resume);
}
