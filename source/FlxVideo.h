#pragma once
// Video cut-scenes' focus handling. Screens hand window focus changes here;
// while no video exists both do nothing (playback comes with cut-scenes).

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

class FlxVideo : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxVideo, platform::rt::Object)
 public:
  FlxVideo() = delete;

  // Resumes the current video, when there is one.
  static void onFocus();
  // Pauses the current video, when there is one.
  static void onFocusLost();
};
