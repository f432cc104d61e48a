#pragma once
// The demonstration screen shown until the game's own screens exist: an
// animated atlas sprite the camera follows while it zooms, a group of
// sprites moving and fading together, a blinking sprite, a camera shake now
// and then, a dimming overlay opened over it every few seconds, three tweened
// pieces (a banner sliding in, a colour cycle and a pulsing square) and texts
// fixed on the screen: a score that changes every frame, a bordered title
// and a wrapped paragraph with a coloured word from markup. The arrow keys
// push the pad around and a marker follows the mouse, jumping on a click.
// On the left: vector shapes drawn into a sprite, a tile block, and (while
// animated) a square on a looping path and one circling under a motion tween.

#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionSet.h"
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
  static constexpr double SHAPES_X = 40;
  static constexpr double SHAPES_Y = 120;
  static constexpr uint32_t CIRCLE_COLOR = 0xFFE0A040u;
  static constexpr uint32_t ROUND_RECT_COLOR = 0xFF40A0E0u;
  static constexpr uint32_t POLYGON_COLOR = 0xFFA040E0u;
  static constexpr double TILES_X = 40;
  static constexpr double TILES_Y = 240;
  static constexpr uint32_t TILE_COLOR = 0xFF6A8A3Au;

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
  platform::rt::Ref<flixel::FlxSprite> shapes;
  platform::rt::Ref<flixel::FlxSprite> tiles;
  platform::rt::Ref<flixel::FlxSprite> walker;
  platform::rt::Ref<flixel::FlxSprite> circler;
  // The pad's controls: left, right, up and down, each on an arrow key and
  // its WASD twin.
  platform::rt::Ref<flixel::input::actions::FlxActionSet> moveSet;
  platform::rt::Ref<flixel::input::actions::FlxActionDigital> accept;

  // How far the player pushed the pad, and the marker's current jump.
  double get_padShiftX() const { return _padShiftX; }
  double get_padShiftY() const { return _padShiftY; }
  double get_markerJump() const { return _markerJump; }

 private:
  void openOverlay();
  void addTweenedPieces();
  void addTexts();
  void addDrawnPieces();
  void addMovingPieces();
  void addControls();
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
};

}  // namespace demo
