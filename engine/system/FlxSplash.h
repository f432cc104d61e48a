#pragma once
// The engine's intro screen, shown once per run when the game does not
// skip it: on black, the logo is built piece by piece in five colours while
// the jingle plays and the engine's name below takes each new piece's
// colour; then both fade out over three seconds and the game switches to
// `nextState`. While it runs the keyboard is off and the fixed time step and
// auto-pause are switched off; the end restores them and the background
// colour (the keyboard is on again whatever it was before).
//
// The logo and the name are display objects on the stage, above the game.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FlxState.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/runtime/ClassInfo.h"

namespace flixel::util {
class FlxTimer;
}
namespace flixel::tweens {
class FlxTween;
}

namespace flixel::system {

class FlxSplash : public flixel::FlxState {
  RT_DECLARE_CLASS(FlxSplash, flixel::FlxState)
 public:
  FlxSplash() = default;

  void create() override;
  void destroy() override;
  void onResize(int32_t width, int32_t height) override;

  // Draws the next piece; run by each of the five timers.
  void timerCallback(platform::rt::Ref<flixel::util::FlxTimer> timer);
  // The fade-out is over: settings back, display objects gone, next state.
  void onComplete(platform::rt::Ref<flixel::tweens::FlxTween> tween);

  void drawGreen();
  void drawYellow();
  void drawRed();
  void drawBlue();
  void drawLightBlue();

  // The state class the splash switches to when it ends.
  static const platform::rt::ClassInfo* nextState;
  // No jingle when set.
  static bool muted;

  platform::rt::Ref<platform::display::Sprite> _sprite;
  platform::rt::Ref<platform::display::Graphics> _gfx;
  platform::rt::Ref<platform::display::TextField> _text;
  std::vector<double> _times;
  std::vector<int32_t> _colors;
  std::vector<std::function<void()>> _functions;
  int32_t _curPart = 0;
  uint32_t _cachedBgColor = 0;
  bool _cachedTimestep = true;
  bool _cachedAutoPause = true;

 private:
  void drawPolygon(uint32_t color, std::initializer_list<std::pair<double, double>> points);
};

}  // namespace flixel::system
