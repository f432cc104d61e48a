#pragma once
// Stand-in for the engine's transitionable state until it is built: a
// FlxState with the two optional transition descriptions and the two skip
// flags the game's screens read and clear. It plays no transitions.

#include "engine/core/FlxState.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

namespace flixel::addons::ui {

// A transition description; the stand-in only carries it.
class TransitionDataShim : public platform::rt::Object {
  RT_DECLARE_CLASS(TransitionDataShim, platform::rt::Object)
};

class TransitionableStateShim : public flixel::FlxState {
  RT_DECLARE_CLASS(TransitionableStateShim, flixel::FlxState)
 public:
  explicit TransitionableStateShim(platform::rt::Ref<TransitionDataShim> transIn = nullptr,
                                   platform::rt::Ref<TransitionDataShim> transOut = nullptr)
      : transIn(std::move(transIn)), transOut(std::move(transOut)) {}

  void destroy() override;

  static bool skipNextTransIn;
  static bool skipNextTransOut;

  platform::rt::Ref<TransitionDataShim> transIn;
  platform::rt::Ref<TransitionDataShim> transOut;
};

using FlxTransitionableState = TransitionableStateShim;
using TransitionData = TransitionDataShim;

}  // namespace flixel::addons::ui
