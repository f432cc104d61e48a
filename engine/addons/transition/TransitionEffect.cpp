/*
 * Carries an effect from its start to a single report at its end. start() notes the goal status, a
 * subclass does the visible work and then calls delayThenFinish(), and the timer made there leads
 * to onFinish(), which raises `finished` and hands control to `finishCallback`. The timer
 * reference is shared with destroy(), so an effect torn down while it waits makes no late report.
 */
#include "engine/addons/transition/TransitionEffect.h"

#include "engine/addons/transition/TransitionStatus.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::transition {

using platform::rt::Callable;
using platform::rt::make;

TransitionEffect::TransitionEffect(DataRef data) : FlxTypedSpriteGroup(), _data(std::move(data)) {}

void TransitionEffect::start(int32_t status) {
  _started = true;
  _endStatus = status == TransitionStatus::IN ? TransitionStatus::FULL : TransitionStatus::EMPTY;
}

void TransitionEffect::setStatus(int32_t) {}

void TransitionEffect::destroy() {
  // Cancelled before anything else goes, or the pending timer would still call onFinish() on a
  // destroyed effect. The null check lets a second call pass.
  if (_finishTimer) _finishTimer->cancel();
  _finishTimer = nullptr;
  FlxTypedSpriteGroup::destroy();
  finishCallback = nullptr;
}

void TransitionEffect::delayThenFinish() {
  _finishTimer = make<flixel::util::FlxTimer>();
  _finishTimer->start(_finalDelayTime, Callable::bind(this, &TransitionEffect::onFinish), 1);
}

void TransitionEffect::onFinish(flixel::util::FlxTimer*) {
  _finishTimer = nullptr;
  // Raised before the callback check, so an effect without a callback still shows that it is done.
  finished = true;
  if (!finishCallback) return;
  // Cleared before the call: a callback installed by the call stays.
  Callable callback = std::move(finishCallback);
  finishCallback = nullptr;
  callback();
}

}  // namespace flixel::addons::transition

RT_REFLECT(flixel::addons::transition::TransitionEffect, "flixel.addons.transition.TransitionEffect") {
  using T = flixel::addons::transition::TransitionEffect;
  c.constructor<T::DataRef>();
  c.field("finishCallback", &T::finishCallback);
  c.field("finished", &T::finished);
  c.field("_started", &T::_started);
  c.field("_endStatus", &T::_endStatus);
  c.field("_finalDelayTime", &T::_finalDelayTime);
  c.field("_data", &T::_data);
  c.method("start", &T::start);
  c.method("setStatus", &T::setStatus);
  c.method("delayThenFinish", &T::delayThenFinish);
  c.method("onFinish", &T::onFinish);
  c.method("destroy", &T::destroy);
}
