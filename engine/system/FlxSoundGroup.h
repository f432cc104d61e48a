#pragma once
// Sounds that share one volume factor (not clamped: 2 doubles them). A
// sound is in at most one group, and that group is its `group`: add and
// remove here and FlxSound::set_group call each other to keep it so.

#include <cstdint>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::system {

class FlxSound;

class FlxSoundGroup : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxSoundGroup, platform::rt::Object)
 public:
  explicit FlxSoundGroup(double volume = 1);

  bool add(const platform::rt::Ref<FlxSound>& sound);
  bool remove(const platform::rt::Ref<FlxSound>& sound);
  void pause();
  void resume();

  double get_volume() const { return volume; }
  // Every member re-applies its transform.
  double set_volume(double value);
  const std::vector<platform::rt::Ref<FlxSound>>& get_sounds() const { return sounds; }

 private:
  std::vector<platform::rt::Ref<FlxSound>> sounds;
  double volume = 1;
};

}  // namespace flixel::system
