#pragma once
// The demonstration screen shown until the game's own screens exist: an
// animated atlas sprite the camera follows while it zooms, a group of
// sprites moving and fading together, a blinking sprite, a camera shake now
// and then, a dimming overlay opened over it every few seconds, and three
// tweened pieces: a banner sliding in, a colour cycle and a pulsing square.

#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxTypedSpriteGroup.h"

namespace demo {

class DemoState : public flixel::FlxState {
  RT_DECLARE_CLASS(DemoState, flixel::FlxState)
 public:
  // Seconds between two shakes, and between two overlays.
  static constexpr double SHAKE_EVERY = 4.0;
  static constexpr double OVERLAY_EVERY = 6.0;
  // Where the demo's pieces stand at the start (the render test reads them).
  static constexpr double PAD_X = 592;
  static constexpr double PAD_Y = 312;
  static constexpr double GROUP_X = 200;
  static constexpr double GROUP_Y = 560;
  static constexpr double BLINKER_X = 1040;
  static constexpr double BLINKER_Y = 120;

  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  // Turned off by the render test, which wants a still picture.
  bool animate = true;

  platform::rt::Ref<flixel::FlxSprite> pad;
  platform::rt::Ref<flixel::group::FlxSpriteGroup> group;
  platform::rt::Ref<flixel::FlxSprite> blinker;
  platform::rt::Ref<flixel::FlxSprite> banner;
  platform::rt::Ref<flixel::FlxSprite> cycler;
  platform::rt::Ref<flixel::FlxSprite> pulser;

 private:
  void openOverlay();
  void addTweenedPieces();
  // A square pinned to the screen, whatever the camera does.
  platform::rt::Ref<flixel::FlxSprite> screenSprite(double x, double y, int32_t width, int32_t height,
                                                   uint32_t color);

  double _time = 0;
  double _sinceShake = 0;
  double _sinceOverlay = 0;
};

}  // namespace demo
