#pragma once
// The substate that hosts one transition effect over a transitionable
// state. Its background is transparent, so the state below stays visible
// around the effect. The effect is updated once per frame, as a member.
//
// Data of a type with no effect ("none" or an unknown kind) gives a host
// without an effect: it draws nothing, and status, start and finish callback
// do nothing.

#include <cstdint>

#include "engine/addons/transition/TransitionData.h"
#include "engine/addons/transition/TransitionEffect.h"
#include "engine/core/FlxSubState.h"
#include "platform/runtime/Callable.h"

namespace flixel::addons::transition {

class Transition : public flixel::FlxSubState {
  RT_DECLARE_CLASS(Transition, flixel::FlxSubState)
 public:
  using DataRef = platform::rt::Ref<TransitionData>;
  using EffectRef = platform::rt::Ref<TransitionEffect>;

  explicit Transition(DataRef data);
  void constructed() override;

  // "fade" or "tiles"; null for any other type.
  EffectRef createEffect(const DataRef& data);
  void start(int32_t status);
  void setStatus(int32_t status);
  void update(double elapsed) override;
  void destroy() override;

  platform::rt::Callable get_finishCallback() const;
  platform::rt::Callable set_finishCallback(platform::rt::Callable value);

  EffectRef _effect;

 private:
  DataRef _initData;
};

}  // namespace flixel::addons::transition
