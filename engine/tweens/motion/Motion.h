#pragma once
// The base of the tweens that move one object along a fixed course: the
// subclasses turn the eased progress into `x`, `y`, and the object is put
// there. The object is held immovable while the motion runs and gets its
// flag back when the motion ends. A motion without an object computes its
// course and moves nothing.

#include <string>

#include "engine/core/FlxObject.h"
#include "engine/tweens/FlxTween.h"

namespace flixel::tweens::motion {

class Motion : public FlxTween {
  RT_DECLARE_CLASS(Motion, FlxTween)
 public:
  explicit Motion(TweenOptions options = nullptr, platform::rt::Ref<FlxTweenManager> manager = nullptr)
      : FlxTween(std::move(options), std::move(manager)) {}

  Motion* setObject(platform::rt::Ref<flixel::FlxObject> object);
  // Puts the object on the current position.
  void postUpdate();

  void destroy() override;
  void update(double elapsed) override;
  void onEnd() override;
  // Any field of the object, "x" or "y".
  bool isTweenOf(const platform::rt::Value& object, const std::string* field) override;

  double x = 0;
  double y = 0;
  platform::rt::Ref<flixel::FlxObject> _object;
  bool _wasObjectImmovable = false;
};

}  // namespace flixel::tweens::motion
