/*
 * Registers the four calls that input managers share with the reflection system, so they can be
 * reached by name.
 */
#include "engine/input/IFlxInputManager.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::IFlxInputManager, "flixel.input.IFlxInputManager") {
  c.method("reset", &IFlxInputManager::reset);
  c.method("update", &IFlxInputManager::update);
  c.method("onFocus", &IFlxInputManager::onFocus);
  c.method("onFocusLost", &IFlxInputManager::onFocusLost);
}
