#include "engine/tweens/FlxTweenManager.h"

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::tweens {

void FlxTweenManager::constructed() {
  FlxBasic::constructed();
  set_visible(false);
  _clearListener = platform::rt::Callable::bind(this, &FlxTweenManager::clear);
  if (FlxG::signals) FlxG::signals->preStateSwitch.add(_clearListener);
}

void FlxTweenManager::update(double) {}

void FlxTweenManager::clear() {}

void FlxTweenManager::destroy() {
  if (FlxG::signals && _clearListener) FlxG::signals->preStateSwitch.remove(_clearListener);
  _clearListener = nullptr;
  FlxBasic::destroy();
}

}  // namespace flixel::tweens

RT_REFLECT(flixel::tweens::FlxTweenManager, "flixel.tweens.FlxTweenManager") {
  c.constructor<>();
  c.method("update", &FlxTweenManager::update);
  c.method("clear", &FlxTweenManager::clear);
  c.method("destroy", &FlxTweenManager::destroy);
}
