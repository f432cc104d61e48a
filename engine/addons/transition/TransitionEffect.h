#pragma once
// The base of the fade and tile effects: a sprite group that knows the data
// it was built from and the status it runs towards, and reports its finish
// once through a timer, so the report always comes at the timer manager's
// next update, never inside the call that ended the effect.

#include <cstdint>

#include "engine/addons/transition/TransitionData.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "engine/util/FlxTimer.h"
#include "platform/runtime/Callable.h"

namespace flixel::addons::transition {

class TransitionEffect : public flixel::group::FlxSpriteGroup {
  RT_DECLARE_CLASS(TransitionEffect, flixel::group::FlxSpriteGroup)
 public:
  using DataRef = platform::rt::Ref<TransitionData>;

  explicit TransitionEffect(DataRef data);

  // Starts running towards FULL (for IN) or EMPTY; effects call it first.
  virtual void start(int32_t status);
  // Sets the starting picture; nothing in the base.
  virtual void setStatus(int32_t status);
  // Harmless when repeated: the host destroys its effect twice.
  void destroy() override;

  void delayThenFinish();
  void onFinish(flixel::util::FlxTimer* timer);

  platform::rt::Callable finishCallback;
  bool finished = false;
  bool _started = false;
  int32_t _endStatus = 0;
  double _finalDelayTime = 0.0;
  DataRef _data;

 private:
  // The pending report, cancelled when the effect goes first.
  platform::rt::Ref<flixel::util::FlxTimer> _finishTimer;
};

}  // namespace flixel::addons::transition
