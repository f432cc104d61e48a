#pragma once
// The sound service behind FlxG.sound. Here only the calls the frame loop
// makes; music, the sound list, volume and mute come with the sound layer.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system::frontEnds {

class SoundFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(SoundFrontEnd, platform::rt::Object)
 public:
  SoundFrontEnd() = default;

  // Once per step, after the input managers.
  void update(double elapsed);
  // Destroys the sounds that are not persistent (all of them when forced).
  void destroy(bool forceDestroy = false);
  // Focus changes while auto-pause is on: sounds pause and resume.
  void onFocus();
  void onFocusLost();
};

}  // namespace flixel::system::frontEnds
