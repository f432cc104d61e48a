/*
 * Setting up stores the start and the signed distance, shows the first angle on the sprite and
 * then starts the run. Each update lets FlxTween move scale on and rebuilds the angle from those
 * two numbers, so rounding does not add up over the steps.
 */
#include "engine/tweens/misc/AngleTween.h"

#include <cmath>

#include "engine/core/FlxSprite.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::tweens::misc {

AngleTween* AngleTween::tween(double fromAngle, double toAngle, double tweenDuration,
                              platform::rt::Ref<FlxSprite> target) {
  angle = _start = fromAngle;
  // Not reduced to the shortest way: 350 to 10 covers -340, turning back through 180.
  _range = toAngle - fromAngle;
  duration = tweenDuration;
  sprite = std::move(target);
  if (sprite) sprite->set_angle(std::fmod(fromAngle, 360));
  start();
  return this;
}

void AngleTween::update(double elapsed) {
  FlxTween::update(elapsed);
  angle = _start + _range * scale;
  // fmod keeps the sign: 450 turns the sprite to 90 and -450 to -90.
  if (sprite) sprite->set_angle(std::fmod(angle, 360));
}

void AngleTween::destroy() {
  FlxTween::destroy();
  sprite = nullptr;
}

bool AngleTween::isTweenOf(const platform::rt::Value& object, const std::string* field) {
  return sprite && object.asObject().get() == sprite.get() && (!field || *field == "angle");
}

}  // namespace flixel::tweens::misc

RT_REFLECT(flixel::tweens::misc::AngleTween, "flixel.tweens.misc.AngleTween") {
  using platform::rt::Value;
  c.constructor<flixel::tweens::TweenOptions, platform::rt::Ref<flixel::tweens::FlxTweenManager>>({Value(), Value()});
  c.field("angle", &AngleTween::angle);
  c.field("sprite", &AngleTween::sprite);
  c.method("tween", &AngleTween::tween, {Value()});
}
