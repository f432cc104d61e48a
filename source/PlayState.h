#pragma once
// Song play's statics that the shared routines read: the difficulty chosen
// for the song being played. Song play itself builds on them.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

class PlayState : public platform::rt::Object {
  RT_DECLARE_CLASS(PlayState, platform::rt::Object)
 public:
  // An index into CoolUtil::difficulties, set by the story and free-play menus.
  static int32_t storyDifficulty;
};
