#pragma once
// The step between a screen that starts song play (or an editor) and the
// switch: it picks the level folder the next screen loads from, the stage
// file's directory the last chart chose or "shared", and may stop the menu
// music. No loading screen is shown, so this stays a class of statics.

#include "engine/core/FlxState.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class LoadingState : public platform::rt::Object {
  RT_DECLARE_CLASS(LoadingState, platform::rt::Object)
 public:
  LoadingState() = delete;

  // Consumes StageData::forceNextDirectory (null afterwards, always), sets
  // the current level and hands back `target` itself.
  static platform::rt::Ref<flixel::FlxState> getNextState(platform::rt::Ref<flixel::FlxState> target,
                                                          bool stopMusic = false);
  static void loadAndSwitchState(platform::rt::Ref<flixel::FlxState> target, bool stopMusic = false);
};
