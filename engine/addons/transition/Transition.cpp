/*
 * Wraps one effect, chosen by the data's type, in a substate and forwards start, status and finish
 * callback to it. The effect is created in constructed() and added as a member, so the group's
 * update drives it.
 */
#include "engine/addons/transition/Transition.h"

#include "engine/addons/transition/TransitionFade.h"
#include "engine/addons/transition/TransitionTiles.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::transition {

using platform::rt::Callable;
using platform::rt::make;

Transition::Transition(DataRef data) : FlxSubState(0), _initData(std::move(data)) {}

void Transition::constructed() {
  FlxSubState::constructed();
  _effect = createEffect(_initData);
  _initData = nullptr;
  if (!_effect) return;
  // Keeps the effect fixed on screen when the camera scrolls.
  _effect->scrollFactor->set(0, 0);
  add(_effect);
}

// A new kind of effect must also be accepted by FlxTransitionableState::hasEffect(), or states
// will treat it as no transition.
Transition::EffectRef Transition::createEffect(const DataRef& data) {
  if (!data) return nullptr;
  if (data->type == "fade") return make<TransitionFade>(data);
  if (data->type == "tiles") return make<TransitionTiles>(data);
  return nullptr;
}

void Transition::start(int32_t status) {
  if (_effect) _effect->start(status);
}

void Transition::setStatus(int32_t status) {
  if (_effect) _effect->setStatus(status);
}

// The group update already updates the effect, its only member: a second
// update would run the tile delays and animations at twice their rate.
void Transition::update(double elapsed) { FlxSubState::update(elapsed); }

void Transition::destroy() {
  FlxSubState::destroy();
  // Must run while _effect is still set, because the setter does nothing without one. It cuts the
  // effect's link to the state the callback is bound to.
  set_finishCallback(nullptr);
  if (_effect) _effect->destroy();
  _effect = nullptr;
}

Callable Transition::get_finishCallback() const { return _effect ? _effect->finishCallback : Callable(); }

Callable Transition::set_finishCallback(Callable value) {
  // Returns null even for a real callable, which is dropped and will never be called.
  if (!_effect) return nullptr;
  _effect->finishCallback = value;
  return value;
}

}  // namespace flixel::addons::transition

RT_REFLECT(flixel::addons::transition::Transition, "flixel.addons.transition.Transition") {
  using T = flixel::addons::transition::Transition;
  c.constructor<T::DataRef>();
  c.field("_effect", &T::_effect);
  c.property("finishCallback", &T::get_finishCallback, &T::set_finishCallback);
  c.method("createEffect", &T::createEffect);
  c.method("start", &T::start);
  c.method("setStatus", &T::setStatus);
  c.method("update", &T::update);
  c.method("destroy", &T::destroy);
}
