#pragma once
// Produces an ARGB colour by plain per-channel interpolation and, given a
// sprite, gives it the colour and the colour's alpha on every update, the
// delay included.

#include <cstdint>

#include "engine/tweens/FlxTween.h"

namespace flixel::tweens::misc {

class ColorTween : public FlxTween {
  RT_DECLARE_CLASS(ColorTween, FlxTween)
 public:
  explicit ColorTween(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : FlxTween(std::move(options), std::move(manager)) {}

  ColorTween* tween(double duration, uint32_t fromColor, uint32_t toColor,
                    platform::rt::Ref<FlxSprite> sprite = nullptr);
  void update(double elapsed) override;
  void destroy() override;
  bool isTweenOf(const platform::rt::Value& object, const std::string* field) override;

  uint32_t color = 0;
  uint32_t startColor = 0;
  uint32_t endColor = 0;
  platform::rt::Ref<FlxSprite> sprite;
};

}  // namespace flixel::tweens::misc
