/*
 * Each update lets FlxTween move scale on, then sets value from the stored start and signed
 * distance, and only then calls the function, so both hold the same number. From 10 to 4 the
 * distance is -6, and scale 0.5 gives 7.
 */
#include "engine/tweens/misc/NumTween.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::tweens::misc {

NumTween* NumTween::tween(double fromValue, double toValue, double tweenDuration,
                          platform::rt::Callable tweenFunction) {
  value = _start = fromValue;
  _range = toValue - fromValue;
  duration = tweenDuration;
  _tweenFunction = std::move(tweenFunction);
  start();
  return this;
}

void NumTween::update(double elapsed) {
  FlxTween::update(elapsed);
  value = _start + _range * scale;
  if (_tweenFunction) _tweenFunction(value);
}

void NumTween::destroy() {
  FlxTween::destroy();
  _tweenFunction = nullptr;
}

}  // namespace flixel::tweens::misc

RT_REFLECT(flixel::tweens::misc::NumTween, "flixel.tweens.misc.NumTween") {
  using platform::rt::Value;
  c.constructor<flixel::tweens::TweenOptions, platform::rt::Ref<flixel::tweens::FlxTweenManager>>({Value(), Value()});
  c.field("value", &NumTween::value);
  c.method("tween", &NumTween::tween, {Value()});
}
