#pragma once
// Screens and overlays reached by class name: the menus lead to screens
// that come with their own classes (the main menu, the chart editor, the
// gameplay changers). A class that is not registered, or cannot be made
// without arguments, gives null with a trace line, so the menu that asked
// stays usable.

#include <string>

#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class StateLookup : public platform::rt::Object {
  RT_DECLARE_CLASS(StateLookup, platform::rt::Object)
 public:
  StateLookup() = delete;

  // A new screen of that class, or null (traced: `notBuilt` when given and
  // the class is missing, else a line naming the class).
  static platform::rt::Ref<flixel::FlxState> newState(const std::string& className,
                                                      const std::string& notBuilt = "");
  // A new overlay of that class, or null (traced).
  static platform::rt::Ref<flixel::FlxSubState> newSubState(const std::string& className);
  // Switches (with the fade) to a new screen of that class; false, with the
  // trace line, when there is none.
  // `lastRequested` remembers the name asked for, made or not.
  static bool switchTo(const std::string& className, const std::string& notBuilt = "");
  static std::string lastRequested;
};
