#pragma once
// The demonstration screen shown until the game's own screens exist: an
// animated atlas sprite the camera follows while it zooms, a group of
// sprites moving and fading together, a blinking sprite, a camera shake now
// and then, a dimming overlay opened over it every few seconds, three tweened
// pieces (a banner sliding in, a colour cycle and a pulsing square) and texts
// fixed on the screen: a score that changes every frame, a bordered title
// and a wrapped paragraph with a coloured word from markup. The arrow keys
// push the pad around and a marker follows the mouse, jumping on a click.
// The engine's add-ons show too: a fading trail behind the pad, a line that
// types itself out again every few seconds, a waving sprite, and a box to
// drag about a checkerboard grid.

#include "engine/addons/display/FlxExtendedSprite.h"
#include "engine/addons/effects/FlxTrail.h"
#include "engine/addons/effects/chainable/FlxEffectSprite.h"
#include "engine/addons/plugin/FlxMouseControl.h"
#include "engine/addons/text/FlxTypeText.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "engine/text/FlxText.h"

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
  static constexpr double PAD_STEER_SPEED = 300;  // pixels per second
  static constexpr int32_t MARKER_SIZE = 12;
  static constexpr double MARKER_JUMP = 24;
  static constexpr double TITLE_X = 440;
  static constexpr double TITLE_Y = 24;
  static constexpr double SCORE_X = 900;
  static constexpr double SCORE_Y = 650;
  static constexpr double PARAGRAPH_X = 880;
  static constexpr double PARAGRAPH_Y = 420;
  static constexpr double PARAGRAPH_WIDTH = 340;
  static constexpr uint32_t TITLE_COLOR = 0xFFF0C040u;
  static constexpr uint32_t TITLE_BORDER = 0xFF402060u;
  static constexpr uint32_t MARKUP_COLOR = 0xFFFF6060u;
  // The add-ons, pinned on the screen: seconds between two typings of the
  // line, where it types, the grid with its box, and the waving sprite.
  static constexpr double RETYPE_EVERY = 6.0;
  static constexpr double TYPER_X = 40;
  static constexpr double TYPER_Y = 300;
  static constexpr double GRID_X = 40;
  static constexpr double GRID_Y = 110;
  static constexpr int32_t GRID_WIDTH = 192;
  static constexpr int32_t GRID_HEIGHT = 160;
  static constexpr double WAVE_X = 280;
  static constexpr double WAVE_Y = 120;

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
  platform::rt::Ref<flixel::FlxSprite> marker;
  platform::rt::Ref<flixel::text::FlxText> title;
  platform::rt::Ref<flixel::text::FlxText> score;
  platform::rt::Ref<flixel::text::FlxText> paragraph;
  platform::rt::Ref<flixel::addons::effects::FlxTrail> padTrail;
  platform::rt::Ref<flixel::addons::text::FlxTypeText> typer;
  platform::rt::Ref<flixel::addons::effects::chainable::FlxEffectSprite> waver;
  platform::rt::Ref<flixel::addons::display::FlxExtendedSprite> dragBox;

 private:
  void openOverlay();
  void addTweenedPieces();
  void addTexts();
  void addAddons();
  void retype();
  void steerPad(double elapsed);
  void followMouse(double elapsed);
  // A square pinned to the screen, whatever the camera does.
  platform::rt::Ref<flixel::FlxSprite> screenSprite(double x, double y, int32_t width, int32_t height,
                                                   uint32_t color);

  double _time = 0;
  double _padShiftX = 0;
  double _padShiftY = 0;
  double _padBaseY = 0;
  double _markerJump = 0;
  double _sinceShake = 0;
  double _sinceOverlay = 0;
  int32_t _score = 0;
  double _sinceRetype = 0;
  platform::rt::Ref<flixel::addons::plugin::FlxMouseControl> _mouseControl;
};

}  // namespace demo
