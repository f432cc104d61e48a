#pragma once
// A dimming overlay with a panel in the middle that closes itself after a
// moment: the background of a substate over a zoomed camera.

#include "engine/core/FlxSubState.h"

namespace demo {

class DemoOverlay : public flixel::FlxSubState {
  RT_DECLARE_CLASS(DemoOverlay, flixel::FlxSubState)
 public:
  static constexpr uint32_t DIM_COLOR = 0x99000000u;
  static constexpr double SHOWN_FOR = 1.5;

  DemoOverlay() : FlxSubState(DIM_COLOR) {}
  void create() override;
  void update(double elapsed) override;

 private:
  double _shown = 0;
};

}  // namespace demo
