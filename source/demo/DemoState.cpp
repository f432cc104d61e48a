/*
 * Runs the main demonstration screen. The create method adds the pieces from back to front, since
 * the order of adding is the order of drawing, and builds the moving ones only while animate is
 * on. After that, update drives the pad, the group, the zoom and the health value from one running
 * clock, and separate counters start the shake, the typed line and the overlay. Pieces with their
 * own tween or path move without help from update. The destroy method also undoes what was
 * registered outside the screen.
 */
#include "demo/DemoState.h"

#include <algorithm>
#include <cmath>

#include "demo/DemoAtlas.h"
#include "demo/DemoNextState.h"
#include "demo/DemoOverlay.h"
#include "engine/addons/display/FlxGridOverlay.h"
#include "engine/addons/effects/chainable/FlxWaveEffect.h"
#include "engine/core/FlxFlicker.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButtonID.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/tile/FlxTileblock.h"
#include "engine/tweens/motion/CircularMotion.h"
#include "engine/util/FlxPath.h"
#include "engine/util/FlxSpriteUtil.h"
#include "platform/display/BitmapData.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/text/FlxTextFormatMarkerPair.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"

namespace demo {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::util::FlxColor;
using platform::rt::make;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using platform::rt::Record;
using platform::rt::Ref;

namespace {

// Sets both the number of stripes (2400 / 160 = 15) and the right limit of the camera's scrolling.
constexpr double WORLD_WIDTH = 2400;
// One entry for each square of the group; the loop in create indexes it with 0 to 4.
constexpr uint32_t GROUP_COLORS[] = {0xFF40C0E0u, 0xFF60E080u, 0xFFE0E060u, 0xFFE08040u, 0xFFE04080u};

}  // namespace

// The caller chooses how the screen enters, but it leaves with the tile sweep in every case.
DemoState::DemoState(DataRef transIn) : FlxTransitionableState(std::move(transIn), tilesOut()) {}

// Makes new data on each call, so two screens do not share one transition object or its direction
// point. The point (1, 0) sends the sweep along the horizontal axis.
DemoState::DataRef DemoState::tilesOut() {
  using flixel::addons::transition::TransitionData;
  return make<TransitionData>(std::string("tiles"), FlxColor(0xFF000000u), 0.6, make<flixel::math::FlxPoint>(1, 0));
}

DemoState::DataRef DemoState::fadeIn() {
  using flixel::addons::transition::TransitionData;
  return make<TransitionData>(std::string("fade"), FlxColor(0xFF000000u), 0.5);
}

void DemoState::create() {
  FlxG::cameras->set_bgColor(0xFF101828u);
  FlxG::sound->playMusic(platform::rt::Value(MUSIC));
  // Stripes across a world wider than the screen, so following shows.
  for (int i = 0; i < WORLD_WIDTH / 160; ++i) {
    // Each stripe is 80 wide in a 160 step, so the background colour shows through as the other
    // half of the pattern.
    auto stripe = make<FlxSprite>(i * 160.0, 0);
    stripe->makeGraphic(80, FlxG::height, FlxColor(0xFF1C2844u));
    add(stripe);
  }

  pad = make<FlxSprite>(PAD_X, PAD_Y);
  pad->set_frames(DemoAtlas::frames());
  // The prefix is looked up in the frames set just above, so the atlas must be assigned first. It
  // matches "pad0000" to "pad0007"; at 12 frames a second one turn takes about 0.67 seconds.
  pad->animation->addByPrefix("spin", "pad", 12);
  pad->animation->play(std::string("spin"));
  // Below the pad: its after-images. The still picture of the render test leaves it out.
  if (animate) {
    // Six after-images, starting at alpha 0.4 and each 0.06 fainter than the one before, so the
    // last has 0.1.
    padTrail = make<flixel::addons::effects::FlxTrail>(pad, nullptr, 6, 4, 0.4, 0.06);
    add(padTrail);
  }
  add(pad);

  group = make<flixel::group::FlxSpriteGroup>(GROUP_X, GROUP_Y);
  for (int k = 0; k < 5; ++k) {
    // Positions are relative to the group, which adds its own on add: the last square, at 280,
    // lands at x 480.
    auto square = make<FlxSprite>(k * 70.0, 0);
    // One white graphic tinted five ways: the squares draw as one batch.
    square->makeGraphic(50, 50);
    square->set_color(FlxColor(GROUP_COLORS[k]));
    group->add(square);
  }
  add(group);

  blinker = make<FlxSprite>(BLINKER_X, BLINKER_Y);
  blinker->makeGraphic(80, 80, FlxColor(0xFFE04050u));
  add(blinker);
  // No duration: blinks for as long as the screen is up.
  flixel::effects::FlxFlicker::flicker(blinker.get(), 0, 0.25);

  addDrawnPieces();
  // The still picture of the render test leaves them out.
  if (animate) {
    addTweenedPieces();
    addMovingPieces();
  }

  addTexts();
  addControls();
  if (animate) {
    addAddons();
    addWidgets();
  }

  // Stops the view at the ends of the striped world, even when the pad swings close to them.
  FlxG::camera->setScrollBoundsRect(0, 0, WORLD_WIDTH, FlxG::height);
  FlxG::camera->follow(pad.get(), flixel::FlxCameraFollowStyle::LOCKON, 0.08);
  // The follow above eases towards the pad by a small part at a time; snapping once makes the
  // screen open already on it instead of panning in from the left.
  FlxG::camera->snapToTarget();
  FlxTransitionableState::create();
}

void DemoState::addTexts() {
  using namespace flixel::text;
  // A field width of 0 lets the text size itself to one line; the paragraph below gets a real
  // width so that it wraps.
  title = make<FlxText>(TITLE_X, TITLE_Y, 0, std::string("DRUMVALE"), 48);
  title->set_color(FlxColor(TITLE_COLOR));
  title->setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColor(TITLE_BORDER), 3);

  score = make<FlxText>(SCORE_X, SCORE_Y, 0, std::string("Score: 0"), 24);
  score->setBorderStyle(FlxTextBorderStyle::SHADOW, FlxColor(0xFF000000u), 2);

  paragraph = make<FlxText>(PARAGRAPH_X, PARAGRAPH_Y, PARAGRAPH_WIDTH, std::nullopt, 16);
  // The text between two asterisks gets this colour in bold, and the asterisks themselves are
  // removed from what is shown.
  auto marked = make<FlxTextFormatMarkerPair>(make<FlxTextFormat>(FlxColor(MARKUP_COLOR), true), "*");
  paragraph->applyMarkup("Press the four lane keys as the notes reach their receptors, in time with the *drums*: "
                         "every hit is judged into score, accuracy and combo.",
                         {marked});

  // Fixed on the screen while the camera follows the pad.
  for (auto& text : {title, score, paragraph}) {
    text->scrollFactor->set(0, 0);
    add(text);
  }
}

// Sets positions, zoom and health before the base update, so the members update with this frame's
// values. With animate off, only the base update runs.
void DemoState::update(double elapsed) {
  if (animate) {
    // Grows per frame and not per second, so the text has to be rebuilt on every update.
    score->set_text("Score: " + std::to_string(_score += 37));
    _time += elapsed;
    steerPad(elapsed);
    // Computed afresh from the start position, so errors do not build up, and steering has to be
    // kept in its own shift or the next frame would overwrite it. The swing alone covers x 92 to
    // 1092.
    pad->set_x(PAD_X + std::sin(_time * 0.7) * 500 + _padShiftX);
    pad->set_y(_padBaseY + _padShiftY);
    followMouse(elapsed);
    group->set_x(GROUP_X + std::sin(_time * 1.3) * 120);
    // Ranges from 0.1 to 1.0, so the group never fades out completely.
    group->set_alpha(0.55 + 0.45 * std::sin(_time * 2));
    // Starts at 1.0, rises to 1.2 and returns in about 10.5 seconds; it does not go below 1.0.
    FlxG::camera->set_zoom(1.0 + 0.2 * (0.5 - 0.5 * std::cos(_time * 0.6)));
    // The time past the limit is dropped: a counter reaching 4.01 restarts at 0, not at 0.01.
    if ((_sinceShake += elapsed) >= SHAKE_EVERY) {
      _sinceShake = 0;
      FlxG::camera->shake(0.01, 0.4);
    }
    // The typed line exists only if animate was on during create, and its counter does not run
    // without it.
    if (typer && (_sinceRetype += elapsed) >= RETYPE_EVERY) {
      _sinceRetype = 0;
      retype();
    }
    // The counter keeps running while the screen is leaving, but no overlay is opened over the
    // closing transition.
    if ((_sinceOverlay += elapsed) >= OVERLAY_EVERY && !_exiting) {
      _sinceOverlay = 0;
      openOverlay();
    }
    // The sine keeps the value within 0 to 2, which is the range given to the health bar.
    if (healthSource) healthSource->set("health", 1.0 + std::sin(_time * 0.8));
  }
  FlxTransitionableState::update(elapsed);
}

void DemoState::addControls() {
  using flixel::input::FlxInputState;
  using flixel::input::actions::FlxActionDigital;
  using flixel::input::keyboard::FlxKey;
  moveSet = make<flixel::input::actions::FlxActionSet>("move");
  // The order matters: steerPad reads these actions by index, 0 for left, 1 for right, 2 for up
  // and 3 for down.
  const std::pair<const char*, std::pair<int32_t, int32_t>> directions[] = {
      {"left", {FlxKey::LEFT, FlxKey::A}},
      {"right", {FlxKey::RIGHT, FlxKey::D}},
      {"up", {FlxKey::UP, FlxKey::W}},
      {"down", {FlxKey::DOWN, FlxKey::S}},
  };
  for (auto& [name, keys] : directions) {
    auto action = make<FlxActionDigital>(name);
    // Either key is enough, and PRESSED keeps the action triggered for as long as the key is held.
    action->addKey(keys.first, FlxInputState::PRESSED)->addKey(keys.second, FlxInputState::PRESSED);
    moveSet->add(action);
  }
  // Kept outside the move set, so followMouse checks it directly. JUST_PRESSED gives one jump for
  // each press, however long it is held.
  accept = make<FlxActionDigital>("accept");
  accept->addKey(FlxKey::ENTER, FlxInputState::JUST_PRESSED)
      ->addMouse(flixel::input::mouse::FlxMouseButtonID::LEFT, FlxInputState::JUST_PRESSED);
}

// The move set pushes the pad around on top of its swing.
void DemoState::steerPad(double elapsed) {
  // Refreshes the triggered flags read below; without it they would not follow the keys.
  moveSet->update();
  // Scaled by time so that the speed does not depend on the frame rate: 1/60 of a second moves the
  // pad 5 pixels.
  const double step = PAD_STEER_SPEED * elapsed;
  const auto& move = moveSet->digitalActions;
  // Each direction is tested on its own, so opposite keys cancel out and two neighbouring ones
  // move the pad diagonally.
  if (move[0]->triggered) _padShiftX -= step;
  if (move[1]->triggered) _padShiftX += step;
  if (move[2]->triggered) _padShiftY -= step;
  if (move[3]->triggered) _padShiftY += step;
}

// A marker sits under the cursor and jumps up on every accept.
void DemoState::followMouse(double elapsed) {
  // Made on the first animated update, after create has added its pieces, so it is drawn above
  // them.
  if (!marker) {
    marker = screenSprite(0, 0, MARKER_SIZE, MARKER_SIZE, 0xFF40E0FFu);
    _padBaseY = pad->get_y();
  }
  if (accept->check()) {
    _markerJump = MARKER_JUMP;
    FlxG::sound->play(platform::rt::Value(CLICK));
  }
  // Falls at 96 pixels a second, so a full jump of 24 is over in a quarter of a second, and stops
  // at 0.
  _markerJump = std::max(0.0, _markerJump - MARKER_JUMP * 4 * elapsed);
  // Uses screen coordinates because the marker does not scroll; half its size is taken off to
  // centre it on the cursor.
  marker->set_x(FlxG::mouse->screenX - MARKER_SIZE / 2.0);
  marker->set_y(FlxG::mouse->screenY - MARKER_SIZE / 2.0 - _markerJump);
}

// Adds the sprite itself, so callers must not add it again, and the order of the calls decides
// which one lies on top.
Ref<FlxSprite> DemoState::screenSprite(double x, double y, int32_t width, int32_t height, uint32_t color) {
  auto sprite = make<FlxSprite>(x, y);
  sprite->makeGraphic(width, height, FlxColor(color));
  sprite->scrollFactor->set(0, 0);
  add(sprite);
  return sprite;
}

void DemoState::addTweenedPieces() {
  // Slides in from the left, overshooting a little before it settles.
  banner = screenSprite(-260, 40, 240, 36, 0xFFF0F0F0u);
  // The banner starts with its right edge at x -20, out of view at normal zoom, and waits there
  // for 0.3 seconds.
  FlxTween::tween(banner, Record::of({{"x", 40.0}}), 1.2,
                  Record::of({{"ease", FlxEase::byName("backOut")}, {"startDelay", 0.3}}));
  // Opaque orange to translucent blue and back, without end.
  cycler = screenSprite(1040, 240, 80, 80, 0xFFFFFFFFu);
  // The graphic is plain white, so the tint shows as the exact colour; the alpha goes from 0xFF to
  // 0x80 along with it.
  FlxTween::color(cycler, 2, 0xFFE08040u, 0x804060E0u, Record::of({{"type", FlxTween::PINGPONG}}));
  // Grows and shrinks about its centre, eased at both turns.
  pulser = screenSprite(1040, 400, 80, 80, 0xFF60E080u);
  FlxTween::tween(pulser, Record::of({{"scale.x", 1.5}, {"scale.y", 1.5}}), 0.8,
                  Record::of({{"type", FlxTween::PINGPONG}, {"ease", FlxEase::byName("sineInOut")}}));
}

// A circle, a rounded rectangle and a triangle drawn into one canvas, and a
// block of tiles from a one-tile sheet made here; both pinned to the screen.
void DemoState::addDrawnPieces() {
  using flixel::util::FlxSpriteUtil;
  shapes = make<FlxSprite>(SHAPES_X, SHAPES_Y);
  // The last argument asks for a bitmap of its own. The shapes are drawn into it, and a shared
  // cached graphic would show them on other sprites too.
  shapes->makeGraphic(300, 100, FlxColor(0u), true);
  FlxSpriteUtil::drawCircle(shapes.get(), 50, 50, 40, FlxColor(CIRCLE_COLOR));
  FlxSpriteUtil::drawRoundRectComplex(shapes.get(), 110, 10, 80, 80, 20, 4, 4, 20, FlxColor(ROUND_RECT_COLOR));
  std::vector<Ref<flixel::math::FlxPoint>> corners{flixel::math::FlxPoint::get(210, 90),
                                                   flixel::math::FlxPoint::get(250, 10),
                                                   flixel::math::FlxPoint::get(290, 90)};
  FlxSpriteUtil::drawPolygon(shapes.get(), corners, FlxColor(POLYGON_COLOR));
  // The points came from the pool, so they go back once the polygon is drawn and must not be used
  // after this.
  for (auto& corner : corners) corner->put();
  shapes->scrollFactor->set(0, 0);
  add(shapes);

  auto sheet = make<platform::display::BitmapData>(16, 16, true, TILE_COLOR);
  auto block = make<flixel::tile::FlxTileblock>(static_cast<int32_t>(TILES_X), static_cast<int32_t>(TILES_Y), 128, 32);
  // Cuts the sheet into 16-pixel tiles and fills the 128 by 32 block with 8 by 2 of them.
  block->loadTiles(sheet, 16, 16);
  block->scrollFactor->set(0, 0);
  tiles = block;
  add(tiles);
}

// A square walking a loop around the shapes, facing its way, and one
// circling below them.
void DemoState::addMovingPieces() {
  // Starts on the first corner, so it sets off along the first side.
  walker = screenSprite(32, 222, 16, 16, 0xFFF0F0F0u);
  auto path = make<flixel::util::FlxPath>();
  // The path guides the sprite's centre, and 32 + 8, 222 + 8 gives the first corner (40, 230). One
  // lap is 760 pixels, which takes 4.75 seconds at the speed of 160 below.
  path->add(40, 230)->add(360, 230)->add(360, 290)->add(40, 290);
  walker->set_path(path);
  path->start(std::nullopt, 160, flixel::util::FlxPath::LOOP_FORWARD, true);

  circler = screenSprite(0, 0, 16, 16, 0xFFE0E0E0u);
  // Circles around (200, 360) with radius 50, one lap in 3 seconds; the tween sets the position,
  // so the 0, 0 above is only a placeholder.
  FlxTween::circularMotion(circler, 200, 360, 50, 90, true, 3, true, Record::of({{"type", FlxTween::LOOPING}}));
}

// A typed line, a waving sprite and a box to drag about a grid, pinned on the screen.
void DemoState::addAddons() {
  using namespace flixel::addons;
  // The plugin is registered globally and does not belong to this screen, so the reference is kept
  // for destroy to remove it.
  _mouseControl = make<plugin::FlxMouseControl>();
  FlxG::plugins->add(_mouseControl);

  auto grid = display::FlxGridOverlay::create(16, 16, GRID_WIDTH, GRID_HEIGHT);
  grid->set_x(GRID_X);
  grid->set_y(GRID_Y);
  grid->scrollFactor->set(0, 0);
  add(grid);
  dragBox = make<display::FlxExtendedSprite>(GRID_X + 16, GRID_Y + 16);
  dragBox->makeGraphic(32, 32, FlxColor(0xFFE04080u));
  dragBox->scrollFactor->set(0, 0);
  // The rectangle confines the box to the grid while it is dragged.
  dragBox->enableMouseDrag(false, false, 255, flixel::math::FlxRect::get(GRID_X, GRID_Y, GRID_WIDTH, GRID_HEIGHT));
  // Snaps on release only, so the box follows the mouse smoothly until then.
  dragBox->enableMouseSnap(16, 16, false, true);
  add(dragBox);

  auto flag = make<FlxSprite>();
  // Needs its own bitmap, because the bands are written straight into its pixels.
  flag->makeGraphic(120, 60, FlxColor(0xFF60E080u), true);
  for (int32_t band = 0; band < 60; band += 20) {
    platform::geom::Rectangle stripe(0, band, 120, 10);
    flag->get_pixels()->fillRect(&stripe, 0xFF2040A0u);
  }
  // Only the effect sprite is added to the screen; the flag serves as its source picture and is
  // not added itself.
  waver = make<effects::chainable::FlxEffectSprite>(
      flag, std::vector<effects::chainable::FlxEffectSprite::EffectRef>{
                make<effects::chainable::FlxWaveEffect>(effects::chainable::FlxWaveMode::ALL, 8)});
  waver->set_x(WAVE_X);
  waver->set_y(WAVE_Y);
  waver->scrollFactor->set(0, 0);
  add(waver);

  typer = make<text::FlxTypeText>(TYPER_X, TYPER_Y, 360,
                                  "Lines type themselves out, one letter at a time, and start again.", 16);
  typer->scrollFactor->set(0, 0);
  typer->showCursor = true;
  add(typer);
  // Starts the first typing now, rather than after the first RETYPE_EVERY seconds.
  retype();
}

// Song play's health bar: 0..2, filling from the right, with a border.
void DemoState::addWidgets() {
  using flixel::ui::FlxBar;
  healthSource = Record::of({{"health", 1.0}});
  healthBar = make<FlxBar>(HEALTH_X, HEALTH_Y, flixel::ui::FlxBarFillDirection::RIGHT_TO_LEFT, HEALTH_WIDTH,
                           HEALTH_HEIGHT, platform::rt::Value(healthSource), "health", 0, 2);
  healthBar->createFilledBar(FlxColor(0xFFE04050u), FlxColor(0xFF60E080u), true, FlxColor(0xFF000000u));
  // Draws the bar for the starting value, half full, before the first update.
  healthBar->updateBar();
  healthBar->scrollFactor->set(0, 0);
  add(healthBar);

  okButton = make<flixel::ui::FlxButton>(OK_X, OK_Y, std::string("OK"),
                                         platform::rt::Callable::bind(this, &DemoState::openNextScreen));
  add(okButton);
}

void DemoState::openNextScreen() { FlxG::switchState(make<DemoNextState>()); }

// Clears the line and types the same text again. Its 65 characters at 0.04 seconds each take about
// 2.6 seconds, well within the 6 between two runs.
void DemoState::retype() {
  typer->resetText(typer->get_finalText());
  typer->start(0.04, true);
}

void DemoState::openOverlay() { openSubState(make<DemoOverlay>()); }

void DemoState::destroy() {
  // This flicker has no end of its own, so it must be stopped while the sprite is still at hand.
  if (blinker) flixel::effects::FlxFlicker::stopFlickering(blinker.get());
  pad = nullptr;
  group = nullptr;
  blinker = nullptr;
  marker = nullptr;
  banner = nullptr;
  cycler = nullptr;
  pulser = nullptr;
  title = nullptr;
  score = nullptr;
  paragraph = nullptr;
  shapes = nullptr;
  tiles = nullptr;
  walker = nullptr;
  circler = nullptr;
  // The actions were not added to the screen like the sprites, so the base class does not reach
  // them and they are destroyed here.
  moveSet = flixel::util::FlxDestroyUtil::destroy(moveSet);
  accept = flixel::util::FlxDestroyUtil::destroy(accept);
  padTrail = nullptr;
  typer = nullptr;
  waver = nullptr;
  dragBox = nullptr;
  healthBar = nullptr;
  okButton = nullptr;
  healthSource = nullptr;
  // Empty when the screen was built with animate off. Otherwise the plugin's shared state is
  // cleared first and then the plugin is removed, so that it does not outlive the screen.
  if (_mouseControl) {
    flixel::addons::plugin::FlxMouseControl::clear();
    if (FlxG::plugins) FlxG::plugins->remove(_mouseControl);
    _mouseControl = nullptr;
  }
  FlxTransitionableState::destroy();
}

}  // namespace demo

RT_REFLECT(demo::DemoState, "demo.DemoState") {
  // Created by class, the screen gets an empty entering transition; DemoNextState passes a fade
  // instead.
  c.constructor<demo::DemoState::DataRef>({platform::rt::Value()});
  c.field("animate", &DemoState::animate);
}
