#include "engine/tweens/FlxTween.h"

#include "engine/tweens/FlxTweenManager.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::tweens {

platform::rt::Ref<FlxTweenManager> FlxTween::globalManager;

}  // namespace flixel::tweens

RT_REFLECT(flixel::tweens::FlxTween, "flixel.tweens.FlxTween") {
  c.staticField("globalManager", &FlxTween::globalManager);
  c.method("destroy", &FlxTween::destroy);
}
