#include "engine/system/FlxSplash.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

namespace flixel::system {

const platform::rt::ClassInfo* FlxSplash::nextState = nullptr;

void FlxSplash::update(double elapsed) {
  flixel::FlxState::update(elapsed);
  if (_handedOver) return;
  _handedOver = true;
  platform::rt::Ref<flixel::FlxState> next;
  try {
    if (nextState) next = nextState->create().cast<flixel::FlxState>();
  } catch (const platform::rt::Error& e) {
    RT_TRACE(std::string("Cannot create the state after the splash: ") + e.what());
  }
  if (!next) next = platform::rt::make<flixel::FlxState>();
  flixel::FlxG::switchState(next);
  if (flixel::FlxG::game) flixel::FlxG::game->_gameJustStarted = true;
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxSplash, "flixel.system.FlxSplash") {
  c.constructor<>();
  c.staticProperty(
      "nextState", [] { return FlxSplash::nextState ? FlxSplash::nextState->get_name() : std::string(); },
      +[](std::string name) { FlxSplash::nextState = platform::rt::Reflection::resolveClass(name); });
}
