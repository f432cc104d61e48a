/*
 * Builds a screen from its class name and switches to it. switchTo records the name, gets an
 * instance from make and hands it to MusicBeatState; a null from make ends the switch with false,
 * and the current screen stays.
 */
#include "ScreenByName.h"

#include "MusicBeatState.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

using platform::rt::Ref;

std::string ScreenByName::lastRequested;

Ref<flixel::FlxState> ScreenByName::make(const std::string& className) {
  // Looked up first, so an unregistered name gets its own trace line instead of a creation error.
  if (!platform::rt::ClassRegistry::find(className)) {
    RT_TRACE("The screen \"" + className + "\" is not built yet");
    return nullptr;
  }
  Ref<flixel::FlxState> screen;
  try {
    screen = platform::rt::Reflection::createInstance(className).cast<flixel::FlxState>();
  } catch (const platform::rt::Error& e) {
    RT_TRACE("The screen \"" + className + "\" cannot be made: " + e.get_message());
    return nullptr;
  }
  if (!screen) RT_TRACE("\"" + className + "\" is not a screen");
  return screen;
}

bool ScreenByName::switchTo(const std::string& className) {
  // Stored before the attempt, so a name that yields no screen is remembered too.
  lastRequested = className;
  Ref<flixel::FlxState> screen = make(className);
  if (!screen) return false;
  MusicBeatState::switchState(screen);
  return true;
}

RT_REFLECT(ScreenByName, "ScreenByName") {
  c.staticMethod("switchTo", &ScreenByName::switchTo);
  c.staticField("lastRequested", &ScreenByName::lastRequested);
}
