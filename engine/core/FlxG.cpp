/*
 * Holds the static state behind the global hub and carries out the operations on it. The services
 * are made once at start-up, before there is a game; the game's constructor then calls init, which
 * stores the game, picks the render method and registers the input devices. Setters keep
 * script-written values in range and, once a game exists, pass the results on to its loop fields
 * and stage. State switches and game resets are only recorded here: the game object carries them
 * out at its next step. The reflection block at the end exposes the members by name.
 */
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/FlxGame.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxQuadTree.h"
#include "engine/util/FlxCollision.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/ConsoleFrontEnd.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/frontEnds/WatchFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Array.h"
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Regex.h"
#include "platform/runtime/Trace.h"

namespace flixel {

using namespace flixel::system::frontEnds;
using platform::rt::make;
using platform::rt::Ref;

// Null until createServices has run, like the other services made there.
Ref<flixel::system::FlxVersion> FlxG::VERSION;
bool FlxG::autoPause = true;
bool FlxG::fixedTimestep = true;
double FlxG::timeScale = 1.0;
// Seconds of the current step, already scaled by timeScale; FlxGame::updateElapsed writes it
// before the step's updates read it.
double FlxG::elapsed = 0;
double FlxG::maxElapsed = 0.1;
int32_t FlxG::worldDivisions = 6;
// Made empty by createServices and given its extent by reset, which needs the game's size.
Ref<flixel::math::FlxRect> FlxG::worldBounds;
int32_t FlxG::width = 0;
int32_t FlxG::height = 0;
int32_t FlxG::initialWidth = 0;
int32_t FlxG::initialHeight = 0;
double FlxG::initialZoom = 0;
FlxRenderMethod FlxG::renderMethod = FlxRenderMethod::BLITTING;
bool FlxG::renderBlit = false;
bool FlxG::renderTile = false;
// Both rates stay 0 until the game's constructor sets them, after init.
int32_t FlxG::updateFramerate = 0;
int32_t FlxG::drawFramerate = 0;
Ref<flixel::system::scaleModes::BaseScaleMode> FlxG::scaleMode;

// Null until init. The setters below test it, because settings may be written before a game
// exists.
Ref<FlxGame> FlxG::game;
Ref<FlxCamera> FlxG::camera;
Ref<CameraFrontEnd> FlxG::cameras;
Ref<BitmapFrontEnd> FlxG::bitmap;
Ref<InputFrontEnd> FlxG::inputs;
Ref<SignalFrontEnd> FlxG::signals;
Ref<ConsoleFrontEnd> FlxG::console;
Ref<LogFrontEnd> FlxG::log;
Ref<BitmapLogFrontEnd> FlxG::bitmapLog;
Ref<WatchFrontEnd> FlxG::watch;
Ref<DebuggerFrontEnd> FlxG::debugger;
Ref<flixel::util::FlxSave> FlxG::save;
Ref<flixel::math::FlxRandom> FlxG::random;
Ref<platform::rt::Array> FlxG::swipes;
Ref<flixel::input::keyboard::FlxKeyboard> FlxG::keys;
Ref<flixel::input::mouse::FlxMouse> FlxG::mouse;
Ref<flixel::input::touch::FlxTouchManager> FlxG::touches;
Ref<flixel::input::gamepad::FlxGamepadManager> FlxG::gamepads;
// This one, vcr and sound are made by init rather than createServices, so they are still null
// while no game has been constructed.
Ref<PluginFrontEnd> FlxG::plugins;
Ref<VCRFrontEnd> FlxG::vcr;
Ref<SoundFrontEnd> FlxG::sound;

namespace {

// |value| as a 32-bit integer, the one value without a positive twin kept in range.
int32_t absInt(int32_t value) {
  // Widened to 64 bits first: the size of -2147483648 is 2147483648, which does not fit and is cut
  // to 2147483647.
  return static_cast<int32_t>(std::min<int64_t>(std::llabs(value), std::numeric_limits<int32_t>::max()));
}

// Borrowed pointer: the application keeps the window. Null when there is no application or it has
// no window.
platform::app::Window* appWindow() {
  platform::app::Application* app = platform::app::Lib::get_application();
  return app ? app->get_window().get() : nullptr;
}

}  // namespace

namespace {

// The first write of each setting past what the loop can run is traced,
// once a game run (reset starts over).
struct BoundsTold {
  // The four size setters share the one size flag, so a bad width also silences a later bad
  // height.
  bool timeScale = false, updateFramerate = false, drawFramerate = false, size = false;
};
BoundsTold boundsTold;

// The flag is raised before tracing and stays up until reset replaces the whole struct, so a
// script that writes a bad value each frame leaves one line in the trace.
void tellOutOfBounds(bool& told, const std::string& what, double asked, double used) {
  if (told) return;
  told = true;
  RT_TRACE("FlxG." + what + " " + platform::rt::formatFloat(asked) + " is past what the game can run: " +
           platform::rt::formatFloat(used) + " is used");
}

// One side of the game's size, within 1 .. MAX_GAME_SIDE.
int32_t boundedSide(int32_t& side, const char* what, int32_t value) {
  // For example 5000 is stored as 4096, and 0 or -20 as 1.
  const int32_t bounded = std::clamp(value, 1, FlxG::MAX_GAME_SIDE);
  if (bounded != value) tellOutOfBounds(boundsTold.size, what, value, bounded);
  // Returns what was stored, not what was asked, so the caller sees the value in force.
  return side = bounded;
}

}  // namespace

// The four size setters only store the number: nothing is measured again and no camera is resized
// by them.
int32_t FlxG::set_width(int32_t value) { return boundedSide(width, "width", value); }
int32_t FlxG::set_height(int32_t value) { return boundedSide(height, "height", value); }
int32_t FlxG::set_initialWidth(int32_t value) { return boundedSide(initialWidth, "initialWidth", value); }
int32_t FlxG::set_initialHeight(int32_t value) { return boundedSide(initialHeight, "initialHeight", value); }

double FlxG::set_timeScale(double value) {
  bool& told = boundsTold.timeScale;
  // Has to come before the clamp: comparisons with NaN are false, so std::clamp would hand NaN
  // back and it would be stored. The old scale is kept instead.
  if (std::isnan(value)) {
    tellOutOfBounds(told, "timeScale", value, timeScale);
    return timeScale;
  }
  // For example 250 becomes 100 and -0.5 becomes 0. A scale of 0 is allowed: steps still run, but
  // with an elapsed time of 0.
  const double bounded = std::clamp(value, 0.0, MAX_TIME_SCALE);
  if (bounded != value) tellOutOfBounds(told, "timeScale", value, bounded);
  return timeScale = bounded;
}

// A rate of 0 would stop the loop for good (an endless step length), so it
// counts as 1; negative rates keep their sign but step by their size.
int32_t FlxG::set_updateFramerate(int32_t framerate) {
  bool& told = boundsTold.updateFramerate;
  // Replaced before the range test, so a 0 is not traced as out of bounds.
  if (framerate == 0) framerate = 1;
  // absInt rather than a plain negation, which would overflow for the lowest 32-bit integer.
  if (absInt(framerate) > MAX_FRAMERATE) {
    const int32_t bounded = framerate < 0 ? -MAX_FRAMERATE : MAX_FRAMERATE;
    tellOutOfBounds(told, "updateFramerate", framerate, bounded);
    framerate = bounded;
  }
  updateFramerate = framerate;
  // Without a game only the number is kept. The game's constructor therefore calls init first and
  // sets the rates afterwards.
  if (game) {
    // The size of the step, so 60 and -60 both give 16.67 ms (0.01667 s). The two fields must
    // change together: the loop counts in milliseconds, while updateElapsed uses seconds.
    game->_stepMS = std::fabs(1000.0 / framerate);
    game->_stepSeconds = game->_stepMS / 1000.0;
    // The cap on stored time was chosen for the old step length. Were it below the new one, the
    // loop would never gather enough time for a step.
    game->boundAccumulation();
  }
  return framerate;
}

int32_t FlxG::set_drawFramerate(int32_t framerate) {
  bool& told = boundsTold.drawFramerate;
  // -30 is stored as 30 and 0 as 1, neither of them traced.
  drawFramerate = std::max(absInt(framerate), 1);
  if (drawFramerate > MAX_FRAMERATE) {
    tellOutOfBounds(told, "drawFramerate", framerate, MAX_FRAMERATE);
    drawFramerate = MAX_FRAMERATE;
  }
  if (game) {
    game->setStageFrameRate(drawFramerate);
    // Just under two drawn frames of time may pile up: 2000 / 60 - 1 = 32.33 ms at 60 frames,
    // 65.67 ms at 30. With steps of 16.67 ms that allows one step per frame at 60 and up to three
    // at 30, so a slow frame cannot trigger a long run of catching up.
    game->_maxAccumulation = 2000.0 / drawFramerate - 1;
    // At high rates the formula falls below a step (1 ms at 1000 frames), which this corrects.
    game->boundAccumulation();
  }
  // The rate as it was asked; the bounded one is read through get_drawFramerate.
  return framerate;
}

// Asks the stage each time instead of keeping a flag, so a change made outside set_fullscreen is
// seen too. Both full-screen modes count.
bool FlxG::get_fullscreen() {
  platform::display::Stage* stage = get_stage();
  if (!stage) return false;
  std::string state = stage->get_displayState();
  return state == platform::display::Stage::FULL_SCREEN || state == platform::display::Stage::FULL_SCREEN_INTERACTIVE;
}

// Without a stage nothing happens, and the value asked is still returned.
bool FlxG::set_fullscreen(bool value) {
  if (platform::display::Stage* stage = get_stage())
    stage->set_displayState(value ? platform::display::Stage::FULL_SCREEN : platform::display::Stage::NORMAL);
  return value;
}

// The stage of the application's root sprite; without one (a game driven
// without the application), the stage the game itself is on.
platform::display::Stage* FlxG::get_stage() {
  // The root's stage is tried first because it can be found before the game itself is on a stage;
  // the game's constructor relies on this to read the stage size.
  if (const auto& root = platform::app::Lib::get_current())
    if (platform::display::Stage* stage = root->get_stage()) return stage;
  return game ? game->get_stage() : nullptr;
}

// Null before a game exists and until its first state has been switched in.
Ref<FlxState> FlxG::get_state() { return game ? game->_state : nullptr; }

Ref<flixel::system::scaleModes::BaseScaleMode> FlxG::set_scaleMode(
    Ref<flixel::system::scaleModes::BaseScaleMode> value) {
  scaleMode = value;
  // Lays everything out again under the new mode. The handler does not use its event, so null will
  // do. During createServices there is normally no game yet and the mode is only stored.
  if (game) game->onResize(nullptr);
  return value;
}

Ref<flixel::input::mouse::FlxMouse> FlxG::set_mouse(Ref<flixel::input::mouse::FlxMouse> newMouse) {
  // First mouse: there is nothing to replace, so it is simply registered. init takes this path.
  if (!mouse) {
    mouse = inputs->add(newMouse);
    return mouse;
  }
  // The extra reference keeps the old mouse alive past the assignment below, so it can still be
  // destroyed afterwards.
  Ref<flixel::input::mouse::FlxMouse> old = mouse;
  // The old mouse is given up only if the registry made the exchange. When it returns null, the
  // current mouse stays in use and is the one returned.
  if (Ref<flixel::input::mouse::FlxMouse> replaced = inputs->replace(old, newMouse)) {
    mouse = replaced;
    old->destroy();
    return newMouse;
  }
  return old;
}

// The order matters. The game is stored first because the stage lookup may fall back to it, and
// the sizes are set before they are copied to the initial ones. createServices must already have
// run: scaleMode, inputs and save are used without a check.
void FlxG::init(FlxGame* gameA, int32_t widthA, int32_t heightA, double zoom) {
  game = gameA;
  // A negative size counts by its magnitude.
  width = absInt(widthA);
  height = absInt(heightA);
  initRenderMethod();
  initialWidth = width;
  initialHeight = height;
  FlxCamera::defaultZoom = zoom;
  initialZoom = zoom;
  // A first measure with the stage size known now; FlxGame::create measures again once the game is
  // on its stage.
  scaleMode->onMeasure(game->stageWidth(), game->stageHeight());

  keys = inputs->add(make<flixel::input::keyboard::FlxKeyboard>());
  // The mouse is built on the input container, so the game has to make that container before it
  // calls init.
  set_mouse(inputs->add(make<flixel::input::mouse::FlxMouse>(game->_inputContainer)));
  touches = inputs->add(make<flixel::input::touch::FlxTouchManager>());
  gamepads = inputs->add(make<flixel::input::gamepad::FlxGamepadManager>());

  save->bind("flixel");

  plugins = make<PluginFrontEnd>();
  vcr = make<VCRFrontEnd>();
  sound = make<SoundFrontEnd>();
}

// Blitting is the fallback: tiles are chosen only when a window is found and its context reports
// one of the three GL types.
void FlxG::initRenderMethod() {
  renderMethod = FlxRenderMethod::BLITTING;
  platform::display::Stage* stage = get_stage();
  // The stage's own window is preferred; the application's main window serves when there is no
  // stage or the stage has none.
  platform::app::Window* window = stage && stage->get_window() ? stage->get_window() : appWindow();
  if (window)
    if (const auto& context = window->get_context()) {
      const std::string& type = context->type;
      if (type == "opengl" || type == "opengles" || type == "webgl") renderMethod = FlxRenderMethod::DRAW_TILES;
    }
  // Both flags are derived from renderMethod here, and exactly one is true. Writing renderMethod
  // alone later would leave them stale.
  renderBlit = renderMethod == FlxRenderMethod::BLITTING;
  renderTile = renderMethod == FlxRenderMethod::DRAW_TILES;
  // New objects snap to whole pixels by default when blitting, and not when drawing tiles.
  FlxObject::defaultPixelPerfectPosition = renderBlit;
}

// Brings settings and services back to their starting values without making new service objects.
// The frame rates, the size and the render method are kept. FlxGame::resetGame calls it after
// choosing the next state.
void FlxG::reset() {
  random->resetInitialSeed();
  bitmap->reset();
  inputs->reset();
  if (sound) sound->destroy(true);
  elapsed = 0;
  // Written directly, as 1.0 needs no bounding.
  timeScale = 1.0;
  maxElapsed = 0.1;
  // Lowers all the flags, so the next game run traces its first bad writes again.
  boundsTold = BoundsTold();
  autoPause = true;
  fixedTimestep = true;
  // The world is the screen plus a margin of 10 on each side: a 640 x 480 game gets x and y from
  // -10 and a size of 660 x 500.
  worldBounds->set(-10, -10, width + 20, height + 20);
  worldDivisions = 6;
}

// A null state is no state to switch to: the request is ignored.
void FlxG::switchState(Ref<FlxState> nextState) {
  if (!game || !nextState) return;
  Ref<FlxState> current = game->_state;
  // Only the request is stored; FlxGame::update sees that it differs from the current state and
  // switches at the next step. A later request before then replaces this one. With no current
  // state there is nobody to ask.
  if (!current || current->switchTo(nextState)) game->_requestedState = nextState;
}

void FlxG::resetState() {
  Ref<FlxState> current = get_state();
  if (!current) return;
  // It has to be a new object: requesting the current state itself would leave the requested and
  // the running state equal, and no switch would happen.
  switchState(current->get_class().create().cast<FlxState>());
}

void FlxG::resetGame() {
  // Only a flag, read at the start of the next step, so the state that asked is not torn down in
  // the middle of its own update.
  if (game) game->_resetGame = true;
}

bool FlxG::overlap(FlxBasic* objectOrGroup1, FlxBasic* objectOrGroup2, platform::rt::Callable notifyCallback,
                   platform::rt::Callable processCallback) {
  // The references keep both sides alive for the whole test, even if a callback drops the last
  // other one.
  Ref<FlxBasic> first(objectOrGroup1 ? objectOrGroup1 : get_state().get());
  if (!first) return false;
  // Passing the same object twice means testing it against itself, which the tree is told by a
  // null second side.
  Ref<FlxBasic> second(objectOrGroup2 == first.get() ? nullptr : objectOrGroup2);
  // A static setting of the tree class, refreshed on each call because worldDivisions may have
  // changed since the last one.
  flixel::system::FlxQuadTree::divisions = worldDivisions;
  Ref<flixel::system::FlxQuadTree> tree =
      flixel::system::FlxQuadTree::recycle(worldBounds->x, worldBounds->y, worldBounds->width, worldBounds->height);
  tree->load(first.get(), second.get(), std::move(notifyCallback), std::move(processCallback));
  // The answer is kept in a local so the tree can be given up before returning.
  bool result = tree->execute();
  tree->destroy();
  return result;
}

bool FlxG::collide(FlxBasic* objectOrGroup1, FlxBasic* objectOrGroup2, platform::rt::Callable notifyCallback) {
  // Made once and shared by later calls. As the process callback it decides which pairs count: the
  // notify callback and the result concern pairs that FlxObject::separate accepted, not every
  // overlap.
  static const platform::rt::Callable separate = platform::rt::Callable::function(&FlxObject::separate);
  return overlap(objectOrGroup1, objectOrGroup2, std::move(notifyCallback), separate);
}

bool FlxG::pixelPerfectOverlap(FlxSprite* sprite1, FlxSprite* sprite2, int32_t alphaTolerance, FlxCamera* camera) {
  return flixel::util::FlxCollision::pixelPerfectCheck(sprite1, sprite2, alphaTolerance, camera);
}

Ref<platform::display::DisplayObject> FlxG::addChildBelowMouse(Ref<platform::display::DisplayObject> child,
                                                               int32_t indexModifier) {
  if (!game || !child) return child;
  // Inserting at the container's own index pushes the container up by one, so a modifier of 0 puts
  // the child directly beneath it.
  int32_t index = game->getChildIndex(game->_inputContainer) + indexModifier;
  // The child count itself is a valid index and means on top. With the container at 2 among 5
  // children, a modifier of 10 gives 12, cut to 5.
  index = std::clamp(index, 0, game->get_numChildren());
  game->addChildAt(child, index);
  return child;
}

Ref<platform::display::DisplayObject> FlxG::removeChild(Ref<platform::display::DisplayObject> child) {
  // A child that is not on the game is left alone; the argument is returned either way.
  if (game && child && game->contains(child)) game->removeChild(child);
  return child;
}

void FlxG::openURL(std::string url, const std::string& target) {
  static const platform::rt::Regex scheme("^https?://");
  // Matching runs on a copy, so the shared pattern is set up once and stays constant.
  platform::rt::Regex prefix(scheme);
  if (!prefix.match(url)) url = "http://" + url;
  platform::app::Lib::getURL(make<platform::app::URLRequest>(url), target);
}

// Only the scale mode is measured. FlxGame::resizeGame is the one that also tells the state, the
// cameras and the resize signal.
void FlxG::resizeGame(int32_t widthA, int32_t heightA) { scaleMode->onMeasure(widthA, heightA); }

void FlxG::resizeWindow(int32_t widthA, int32_t heightA) {
  if (platform::app::Window* window = appWindow()) window->resize(widthA, heightA);
}

// Replaces the service references with new objects; anything still holding an old one keeps that
// old one.
void FlxG::createServices() {
  using namespace flixel::system::frontEnds;
  using platform::rt::make;
  VERSION = make<flixel::system::FlxVersion>(4, 10, 0);
  set_scaleMode(make<flixel::system::scaleModes::RatioScaleMode>());
  // Its extent is filled in by reset.
  worldBounds = flixel::math::FlxRect::get();
  save = make<flixel::util::FlxSave>();
  random = make<flixel::math::FlxRandom>();
  swipes = make<platform::rt::Array>();
  inputs = make<InputFrontEnd>();
  console = make<ConsoleFrontEnd>();
  log = make<LogFrontEnd>();
  bitmapLog = make<BitmapLogFrontEnd>();
  watch = make<WatchFrontEnd>();
  debugger = make<DebuggerFrontEnd>();
  bitmap = make<BitmapFrontEnd>();
  cameras = make<CameraFrontEnd>();
  signals = make<SignalFrontEnd>();
}

}  // namespace flixel

// The services have to exist before a game is constructed, as init uses several of them unchecked.
RT_STATIC_INIT(FlxG_defaults, 100) { flixel::FlxG::createServices(); }

// Names by which scripts reach the hub. Settings with a range or a side effect are registered as
// properties, so a write by name goes through the same setter as one from C++; plain fields are
// written directly.
RT_REFLECT(flixel::FlxG, "flixel.FlxG") {
  using namespace flixel::system::frontEnds;
  c.staticField("VERSION", &FlxG::VERSION);
  c.staticField("autoPause", &FlxG::autoPause);
  c.staticField("fixedTimestep", &FlxG::fixedTimestep);
  c.staticProperty("timeScale", &FlxG::get_timeScale, &FlxG::set_timeScale);
  c.staticField("elapsed", &FlxG::elapsed);
  c.staticField("maxElapsed", &FlxG::maxElapsed);
  c.staticProperty("updateFramerate", &FlxG::get_updateFramerate, &FlxG::set_updateFramerate);
  c.staticProperty("drawFramerate", &FlxG::get_drawFramerate, &FlxG::set_drawFramerate);
  c.staticField("worldDivisions", &FlxG::worldDivisions);
  c.staticField("worldBounds", &FlxG::worldBounds);
  c.staticProperty("width", &FlxG::get_width, &FlxG::set_width);
  c.staticProperty("height", &FlxG::get_height, &FlxG::set_height);
  c.staticProperty("initialWidth", &FlxG::get_initialWidth, &FlxG::set_initialWidth);
  c.staticProperty("initialHeight", &FlxG::get_initialHeight, &FlxG::set_initialHeight);
  c.staticField("initialZoom", &FlxG::initialZoom);
  c.staticField("renderMethod", &FlxG::renderMethod);
  c.staticField("renderBlit", &FlxG::renderBlit);
  c.staticField("renderTile", &FlxG::renderTile);
  c.staticProperty("fullscreen", &FlxG::get_fullscreen, &FlxG::set_fullscreen);
  // No setter: a state is changed through switchState.
  c.staticProperty("state", &FlxG::get_state);
  c.staticProperty("onMobile", &FlxG::get_onMobile);
  // The getter returns a reference; the lambda turns it into a value of its own.
  c.staticProperty(
      "scaleMode", [] { return FlxG::get_scaleMode(); }, &FlxG::set_scaleMode);
  c.staticField("game", &FlxG::game);
  c.staticField("camera", &FlxG::camera);
  c.staticField("cameras", &FlxG::cameras);
  c.staticField("bitmap", &FlxG::bitmap);
  c.staticField("inputs", &FlxG::inputs);
  c.staticField("signals", &FlxG::signals);
  c.staticField("console", &FlxG::console);
  c.staticField("log", &FlxG::log);
  c.staticField("bitmapLog", &FlxG::bitmapLog);
  c.staticField("watch", &FlxG::watch);
  c.staticField("debugger", &FlxG::debugger);
  c.staticField("save", &FlxG::save);
  c.staticField("random", &FlxG::random);
  c.staticField("swipes", &FlxG::swipes);
  c.staticField("keys", &FlxG::keys);
  c.staticProperty(
      "mouse", [] { return FlxG::get_mouse(); }, &FlxG::set_mouse);
  c.staticField("touches", &FlxG::touches);
  c.staticField("gamepads", &FlxG::gamepads);
  c.staticField("plugins", &FlxG::plugins);
  c.staticField("vcr", &FlxG::vcr);
  c.staticField("sound", &FlxG::sound);
  c.staticMethod("init", &FlxG::init);
  c.staticMethod("initRenderMethod", &FlxG::initRenderMethod);
  c.staticMethod("reset", &FlxG::reset);
  c.staticMethod("switchState", &FlxG::switchState);
  c.staticMethod("resetState", &FlxG::resetState);
  c.staticMethod("resetGame", &FlxG::resetGame);
  // Default arguments are not part of a function pointer's type, so they are given again here for
  // the trailing parameters. Keep them in step with the header.
  c.staticMethod("overlap", &FlxG::overlap, {nullptr, nullptr, nullptr, nullptr});
  c.staticMethod("collide", &FlxG::collide, {nullptr, nullptr, nullptr});
  // The defaults for the last two parameters, alphaTolerance and camera; both sprites must be
  // given.
  c.staticMethod("pixelPerfectOverlap", &FlxG::pixelPerfectOverlap, {255, nullptr});
  c.staticMethod("addChildBelowMouse", &FlxG::addChildBelowMouse, {0});
  c.staticMethod("removeChild", &FlxG::removeChild);
  c.staticMethod("addPostProcess", &FlxG::addPostProcess);
  c.staticMethod("removePostProcess", &FlxG::removePostProcess);
  c.staticMethod("openURL", &FlxG::openURL, {"_blank"});
  c.staticMethod("resizeGame", &FlxG::resizeGame);
  c.staticMethod("resizeWindow", &FlxG::resizeWindow);
  // These setters are also callable as methods, besides the properties above.
  c.staticMethod("set_updateFramerate", &FlxG::set_updateFramerate);
  c.staticMethod("set_drawFramerate", &FlxG::set_drawFramerate);
  c.staticMethod("set_timeScale", &FlxG::set_timeScale);
}
