#pragma once
// A state that can play a transition when it becomes current (in) and
// another before it is left (out), and that holds a switch back until the
// out-transition has finished: the first switch request starts it and is
// refused, later ones are refused too (the first target wins), and once it
// has finished every request is granted.
//
// The records are shared, never copied or destroyed here. A state built
// without a record takes the static default of that side, read only then.
// Data of a type that has no effect (anything but "fade" and "tiles")
// counts as no transition, so it neither shows nor holds a switch back.

#include "engine/addons/transition/Transition.h"
#include "engine/addons/transition/TransitionData.h"
#include "engine/core/FlxState.h"
#include "platform/runtime/Callable.h"

namespace flixel::addons::transition {

class FlxTransitionableState : public flixel::FlxState {
  RT_DECLARE_CLASS(FlxTransitionableState, flixel::FlxState)
 public:
  using DataRef = platform::rt::Ref<TransitionData>;

  static DataRef defaultTransIn;
  static DataRef defaultTransOut;
  // Consumed one at a time by states that have that transition.
  static bool skipNextTransIn;
  static bool skipNextTransOut;

  explicit FlxTransitionableState(DataRef transIn = nullptr, DataRef transOut = nullptr);

  void destroy() override;
  void create() override;
  bool switchTo(platform::rt::Ref<flixel::FlxState> nextState) override;

  void transitionIn();
  void transitionOut(platform::rt::Callable onExit = nullptr);
  void finishTransIn();
  void finishTransOut();
  platform::rt::Ref<Transition> createTransition(const DataRef& data);
  void transitionToState(platform::rt::Ref<flixel::FlxState> nextState);

  bool get_hasTransIn() const { return hasEffect(transIn); }
  bool get_hasTransOut() const { return hasEffect(transOut); }

  DataRef transIn;
  DataRef transOut;
  bool transOutFinished = false;
  bool _exiting = false;
  platform::rt::Callable _onExit;

 private:
  static bool hasEffect(const DataRef& data);
};

}  // namespace flixel::addons::transition
