/*
 * An update moves scale on, rebuilds the packed colour one channel at a time and passes colour and
 * alpha to the sprite if there is one. Working from the two fixed ends rather than from the last
 * colour keeps truncation from adding up.
 */
#include "engine/tweens/misc/ColorTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxSprite.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::tweens::misc {

namespace {
// One 8-bit channel between its start and end, truncated toward zero.
uint32_t channelAt(uint32_t from, uint32_t to, int shift, double scale) {
  double start = (from >> shift) & 0xFF;
  double end = (to >> shift) & 0xFF;
  // From 255 to 0 at scale 0.5 this is 127.5, cut to 127.
  double value = std::trunc((end - start) * scale + start);
  // A scale outside 0 to 1 can leave the channel's range, and the bits would then spill into its
  // neighbours. The negated test also turns NaN into 0, which a plain test for below 0 would let
  // through.
  if (!(value >= 0)) value = 0;
  return static_cast<uint32_t>(std::min(value, 255.0));
}
}  // namespace

ColorTween* ColorTween::tween(double tweenDuration, uint32_t fromColor, uint32_t toColor,
                              platform::rt::Ref<FlxSprite> target) {
  endColor = toColor;
  duration = tweenDuration;
  startColor = color = fromColor;
  sprite = std::move(target);
  start();
  return this;
}

void ColorTween::update(double elapsed) {
  FlxTween::update(elapsed);
  uint32_t alpha = channelAt(startColor, endColor, 24, scale);
  color = alpha << 24 | channelAt(startColor, endColor, 16, scale) << 16 |
          channelAt(startColor, endColor, 8, scale) << 8 | channelAt(startColor, endColor, 0, scale);
  if (sprite) {
    sprite->set_color(color);
    // The sprite takes alpha as a share of 1, so 0x80 arrives as about 0.502.
    sprite->set_alpha(alpha / 255.0);
  }
}

void ColorTween::destroy() {
  FlxTween::destroy();
  sprite = nullptr;
}

bool ColorTween::isTweenOf(const platform::rt::Value& object, const std::string* field) {
  return sprite && object.asObject().get() == sprite.get() && (!field || *field == "color");
}

}  // namespace flixel::tweens::misc

RT_REFLECT(flixel::tweens::misc::ColorTween, "flixel.tweens.misc.ColorTween") {
  using platform::rt::Value;
  c.constructor<flixel::tweens::TweenOptions, platform::rt::Ref<flixel::tweens::FlxTweenManager>>({Value(), Value()});
  c.field("color", &ColorTween::color);
  c.field("startColor", &ColorTween::startColor);
  c.field("endColor", &ColorTween::endColor);
  c.field("sprite", &ColorTween::sprite);
  c.method("tween", &ColorTween::tween, {Value()});
}
