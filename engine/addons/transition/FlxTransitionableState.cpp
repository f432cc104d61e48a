/*
 * Runs the transitions around a state's life by opening a Transition substate and waiting for its
 * finish callback. create() starts the in-transition, while switchTo() starts the out-transition
 * and refuses the switch for as long as it runs. finishTransOut() then sets transOutFinished and
 * calls the stored _onExit, which asks FlxG for the held target. The two skip flags are static, so
 * they are shared by all states and cleared by the one that uses them.
 */
#include "engine/addons/transition/FlxTransitionableState.h"

#include "engine/addons/transition/TransitionStatus.h"
#include "engine/core/FlxG.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::addons::transition {

using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

FlxTransitionableState::DataRef FlxTransitionableState::defaultTransIn;
FlxTransitionableState::DataRef FlxTransitionableState::defaultTransOut;
bool FlxTransitionableState::skipNextTransIn = false;
bool FlxTransitionableState::skipNextTransOut = false;

FlxTransitionableState::FlxTransitionableState(DataRef transInArg, DataRef transOutArg)
    : FlxState(),
      transIn(transInArg ? std::move(transInArg) : defaultTransIn),
      transOut(transOutArg ? std::move(transOutArg) : defaultTransOut) {}

// These types must match those Transition::createEffect() builds. A type accepted only here would
// open a host without an effect, whose finish callback is never called, and the switch would be
// held back for good.
bool FlxTransitionableState::hasEffect(const DataRef& data) {
  return data && (data->type == "fade" || data->type == "tiles");
}

void FlxTransitionableState::destroy() {
  FlxState::destroy();
  transIn = nullptr;
  transOut = nullptr;
  // Releases the target state that the stored request captured.
  _onExit = nullptr;
}

void FlxTransitionableState::create() {
  FlxState::create();
  transitionIn();
}

bool FlxTransitionableState::switchTo(Ref<flixel::FlxState> nextState) {
  if (!get_hasTransOut()) return true;
  if (!_exiting) transitionToState(std::move(nextState));
  // Normally still false here. With skipNextTransOut set, transitionToState() has already finished
  // the transition, so this same call returns true.
  return transOutFinished;
}

void FlxTransitionableState::transitionToState(Ref<flixel::FlxState> nextState) {
  // Set before anything else: it stops a nested switchTo() from starting a second transition, and
  // tells finishTransOut() to leave the substate open, covering the screen until the switch.
  _exiting = true;
  // The target of this first request, held until the switch.
  Callable request = Callable::from([next = std::move(nextState)] { FlxG::switchState(next); });
  transitionOut(request);
  // Tested after transitionOut(), because finishTransOut() needs the _onExit stored there.
  if (skipNextTransOut) {
    skipNextTransOut = false;
    finishTransOut();
  }
}

void FlxTransitionableState::transitionOut(Callable onExit) {
  _onExit = std::move(onExit);
  if (!get_hasTransOut()) {
    if (_onExit) _onExit();
    return;
  }
  Ref<Transition> trans = createTransition(transOut);
  trans->setStatus(TransitionStatus::EMPTY);
  openSubState(trans);
  trans->set_finishCallback(Callable::bind(this, &FlxTransitionableState::finishTransOut));
  // The statuses describe the effect, not the state: leaving plays IN, growing from EMPTY to full
  // cover, and entering plays OUT, shrinking from FULL.
  trans->start(TransitionStatus::IN);
}

void FlxTransitionableState::transitionIn() {
  // A state without an in-transition returns before the skip flag is read, so the flag stays set
  // for a later state.
  if (!get_hasTransIn()) return;
  if (skipNextTransIn) {
    skipNextTransIn = false;
    finishTransIn();
    return;
  }
  Ref<Transition> trans = createTransition(transIn);
  trans->setStatus(TransitionStatus::FULL);
  openSubState(trans);
  trans->set_finishCallback(Callable::bind(this, &FlxTransitionableState::finishTransIn));
  trans->start(TransitionStatus::OUT);
}

void FlxTransitionableState::finishTransIn() { closeSubState(); }

void FlxTransitionableState::finishTransOut() {
  // Must come before the callback, since the switch it requests is granted by this flag.
  transOutFinished = true;
  if (!_exiting) closeSubState();
  if (_onExit) {
    // The local copy keeps the callable and its captured target alive if the switch destroys this
    // state, which clears _onExit, during the call.
    Callable onExit = _onExit;
    onExit();
  }
}

Ref<Transition> FlxTransitionableState::createTransition(const DataRef& data) {
  if (!hasEffect(data)) return nullptr;
  return make<Transition>(data);
}

}  // namespace flixel::addons::transition

RT_REFLECT(flixel::addons::transition::FlxTransitionableState,
           "flixel.addons.transition.FlxTransitionableState") {
  using T = flixel::addons::transition::FlxTransitionableState;
  using platform::rt::Value;
  c.constructor<T::DataRef, T::DataRef>({Value(), Value()});
  c.staticField("defaultTransIn", &T::defaultTransIn);
  c.staticField("defaultTransOut", &T::defaultTransOut);
  c.staticField("skipNextTransIn", &T::skipNextTransIn);
  c.staticField("skipNextTransOut", &T::skipNextTransOut);
  c.field("transIn", &T::transIn);
  c.field("transOut", &T::transOut);
  c.field("transOutFinished", &T::transOutFinished);
  c.field("_exiting", &T::_exiting);
  c.field("_onExit", &T::_onExit);
  c.property("hasTransIn", &T::get_hasTransIn);
  c.property("hasTransOut", &T::get_hasTransOut);
  c.method("create", &T::create);
  c.method("switchTo", &T::switchTo);
  c.method("transitionIn", &T::transitionIn);
  c.method("transitionOut", &T::transitionOut, {Value()});
  c.method("finishTransIn", &T::finishTransIn);
  c.method("finishTransOut", &T::finishTransOut);
  c.method("createTransition", &T::createTransition);
  c.method("transitionToState", &T::transitionToState);
  c.method("destroy", &T::destroy);
}
