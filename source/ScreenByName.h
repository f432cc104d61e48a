#pragma once
// Screens that song play leads to but does not own (the menus, the
// editors) are reached by class name through the class registry, so song
// play builds before they exist: a missing one is a trace line, not an error.

#include <string>

#include "engine/core/FlxState.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class ScreenByName : public platform::rt::Object {
  RT_DECLARE_CLASS(ScreenByName, platform::rt::Object)
 public:
  ScreenByName() = delete;

  // A new screen of that class, or null (with a trace line) when the class
  // is not registered or is not a screen.
  static platform::rt::Ref<flixel::FlxState> make(const std::string& className);
  // Switches to a new screen of that class through the fade; false (with a
  // trace line) when there is none. `lastRequested` remembers the name.
  static bool switchTo(const std::string& className);
  static std::string lastRequested;
};
