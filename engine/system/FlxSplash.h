#pragma once
// The intro splash state, shown once per run when the game does not skip it.
// It has no animation of its own: its first update hands over to
// `nextState`, and that switch fires the game-start signals.

#include "engine/core/FlxState.h"
#include "platform/runtime/ClassInfo.h"

namespace flixel::system {

class FlxSplash : public flixel::FlxState {
  RT_DECLARE_CLASS(FlxSplash, flixel::FlxState)
 public:
  FlxSplash() = default;

  void update(double elapsed) override;

  // The state class the splash switches to when it ends.
  static const platform::rt::ClassInfo* nextState;

 private:
  bool _handedOver = false;
};

}  // namespace flixel::system
