/*
 * Turns class names into live screens and overlays without letting a bad name stop the caller. A
 * name is looked up in the class registry, checked, built through reflection and cast to the
 * wanted type; a failure at any of these steps becomes a trace line and a null result. switchTo
 * sits on top of newState and hands over to MusicBeatState only when a screen was really made.
 */
#include "StateLookup.h"

#include "MusicBeatState.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

using platform::rt::Object;
using platform::rt::Ref;

std::string StateLookup::lastRequested;

namespace {

Ref<Object> instanceOf(const std::string& className, const std::string& notBuilt = "") {
  const platform::rt::ClassInfo* info = platform::rt::ClassRegistry::find(className);
  // Two different failures end in null here: a class that is unknown or cannot be created, which
  // may use the caller's own wording, and a constructor that throws a runtime Error, which is
  // traced with that error's message.
  if (!info || !info->get_canCreate()) {
    RT_TRACE(notBuilt.empty() ? className + " is not built yet" : notBuilt);
    return nullptr;
  }
  try {
    return platform::rt::Reflection::createInstance(className);
  } catch (const platform::rt::Error& e) {
    RT_TRACE(className + " cannot be opened: " + e.get_message());
    return nullptr;
  }
}

}  // namespace

Ref<flixel::FlxState> StateLookup::newState(const std::string& className, const std::string& notBuilt) {
  const platform::rt::ClassInfo* info = platform::rt::ClassRegistry::find(className);
  // The type is checked before construction, so the constructor of a class that is no screen never
  // runs. An unknown class passes through, and instanceOf reports it.
  if (info && !info->isSubclassOf(flixel::FlxState::static_class())) {
    RT_TRACE(className + " is not a screen");  // and is never made just to find out
    return nullptr;
  }
  Ref<Object> made = instanceOf(className, notBuilt);
  Ref<flixel::FlxState> state = made.cast<flixel::FlxState>();
  if (made && !state) RT_TRACE(className + " is not a screen");
  return state;
}

Ref<flixel::FlxSubState> StateLookup::newSubState(const std::string& className) {
  Ref<Object> made = instanceOf(className);
  Ref<flixel::FlxSubState> overlay = made.cast<flixel::FlxSubState>();
  if (made && !overlay) RT_TRACE(className + " is not an overlay");
  return overlay;
}

bool StateLookup::switchTo(const std::string& className, const std::string& notBuilt) {
  // Recorded before the attempt, so the name is kept even when the switch fails.
  lastRequested = className;
  Ref<flixel::FlxState> next = newState(className, notBuilt);
  if (!next) return false;
  MusicBeatState::switchState(next);
  return true;
}

RT_REFLECT(StateLookup, "StateLookup") {
  c.staticMethod("newState", &StateLookup::newState, {platform::rt::Value("")});
  c.staticMethod("newSubState", &StateLookup::newSubState);
  c.staticMethod("switchTo", &StateLookup::switchTo, {platform::rt::Value("")});
  c.staticField("lastRequested", &StateLookup::lastRequested);
}
