/*
 * Runs the main loop: turns frame events into update steps and one draw, and carries out state
 * switches and resets. The constructor fills in the hub and waits for the stage; create then makes
 * the first state and starts listening for frames. Each frame measures the time passed, runs as
 * many fixed steps as fit into it (or one variable step) and draws once. A switch is a difference
 * between _state and _requestedState, noticed at the next step. Focus and resize events come in
 * beside the loop and are passed on to the state and the services.
 */
#include "engine/core/FlxGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/tile/FlxBatchBreaks.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/system/FlxSplash.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

namespace flixel {

using platform::display::Event;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

// Only prepares: no state is made and no frame runs until the game is added to a stage.
FlxGame::FlxGame(int32_t gameWidth, int32_t gameHeight, const platform::rt::ClassInfo* initialState, double zoom,
                 int32_t updateFramerate, int32_t drawFramerate, bool skipSplash, bool startFullscreen)
    : _customSoundTray(&flixel::system::ui::FlxSoundTray::static_class()),
      getTimer([] { return platform::app::Lib::getTimer(); }) {
  _startFullscreen = startFullscreen;
  // Has to exist before FlxG::init, which builds the mouse on it.
  _inputContainer = make<platform::display::Sprite>();
  // A side of 0 means the stage's. The game is not on a stage yet, so this is found through the
  // application's root, and stays 0 if that has none.
  if (gameWidth == 0) gameWidth = stageWidth();
  if (gameHeight == 0) gameHeight = stageHeight();
  FlxG::init(this, gameWidth, gameHeight, zoom);
  // Both setters write the step length and the time cap into this object through FlxG::game, so
  // they must follow init.
  FlxG::set_updateFramerate(updateFramerate);
  FlxG::set_drawFramerate(drawFramerate);
  // Starts with one full step in store, so the first frame already updates, however short it is.
  _accumulator = _stepMS;
  _skipSplash = skipSplash;
  _initialState = initialState ? initialState : &FlxState::static_class();
  // The bound handlers are kept as members so that the same callable can be removed again, as
  // create does with this one.
  _onCreate = Callable::bind(this, &FlxGame::create);
  _onEnterFrame = Callable::bind(this, &FlxGame::onEnterFrame);
  _onFocus = Callable::bind(this, &FlxGame::onFocus);
  _onFocusLost = Callable::bind(this, &FlxGame::onFocusLost);
  _onResize = Callable::bind(this, &FlxGame::onResize);
  addEventListener(Event::ADDED_TO_STAGE, _onCreate);
}

FlxGame::~FlxGame() = default;

void FlxGame::create(Ref<Event>) {
  platform::display::Stage* stage = get_stage();
  if (!stage) return;
  // Start-up happens once: being added to a stage again must not start the game over.
  removeEventListener(Event::ADDED_TO_STAGE, _onCreate);
  _startTime = getTimer();
  // The frame clock starts at about 0. Subtracting as unsigned lets the timer wrap without signed
  // overflow.
  _total = static_cast<int32_t>(static_cast<uint32_t>(getTimer()) - static_cast<uint32_t>(_startTime));
  FlxG::set_fullscreen(_startFullscreen);
  stage->set_scaleMode("noScale");
  stage->set_align("topLeft");
  stage->set_frameRate(FlxG::get_drawFramerate());
  addChild(_inputContainer);
  // A null class means no sound tray, and a class that makes something else leaves the tray null.
  if (_customSoundTray)
    if ((soundTray = _customSoundTray->create().cast<flixel::system::ui::FlxSoundTray>())) addChild(soundTray);
  stage->addEventListener(Event::DEACTIVATE, _onFocusLost);
  stage->addEventListener(Event::ACTIVATE, _onFocus);
  // The order is fixed: resetGame chooses the requested state and switchState makes it current.
  // Frames are listened for only after that, so the first one finds a state in place.
  resetGame();
  switchState();
  stage->addEventListener(Event::ENTER_FRAME, _onEnterFrame);
  stage->addEventListener(Event::RESIZE, _onResize);
  // Gives the scale mode, the state and the cameras the real stage size without waiting for a
  // resize event.
  resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
  // Bound weakly: the listener outlives no graphic cache.
  if (FlxG::bitmap)
    platform::assets::Assets::addEventListener(
        Event::CHANGE, Callable::bind(FlxG::bitmap.get(), &flixel::system::frontEnds::BitmapFrontEnd::onAssetsReload));
}

void FlxGame::onEnterFrame(Ref<Event>) {
  ticks = getTicks();
  // The 32-bit clock wraps after about 24.8 days: that one frame measures nothing.
  _elapsedMS = std::max(
      0.0, static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(ticks) - static_cast<uint32_t>(_total))));
  // Stored before the early returns below, so time spent paused or out of focus is dropped and not
  // caught up later.
  _total = ticks;

  // Before the pause tests, so the tray keeps moving while the game stands still.
  if (soundTray && soundTray->active) soundTray->update(_elapsedMS);
  // Skips updating and drawing alike.
  if (_lostFocus && FlxG::autoPause) return;
  if (FlxG::vcr && FlxG::vcr->paused) {
    // While paused, one requested frame is let through and its request used up. A pending state
    // switch also gets through, since it needs a step to happen.
    if (FlxG::vcr->stepRequested)
      FlxG::vcr->stepRequested = false;
    else if (_state == _requestedState)
      return;
  }

  if (FlxG::fixedTimestep) {
    // With steps of 16.67 ms and a cap of 32.33, 5 ms left over plus a 40 ms frame makes 45, cut
    // to 32.33: one step runs and 15.67 ms are carried to the next frame.
    _accumulator = std::min(_maxAccumulation, _accumulator + _elapsedMS);
    // Counted as well: the step length and the cap are fields anyone may write.
    for (int32_t steps = 0; _accumulator >= _stepMS && steps < MAX_STEPS_PER_FRAME; ++steps) {
      step();
      _accumulator -= _stepMS;
    }
  } else {
    step();
  }
  // Once per frame, however many steps ran, even none.
  draw();
}

void FlxGame::step() {
  // Done before the update, so the state chosen by the reset is switched in during this same step.
  // The flag is cleared afterwards: a handler asking again during the reset does not cause a
  // second one.
  if (_resetGame) {
    resetGame();
    _resetGame = false;
  }
  update();
}

void FlxGame::update() {
  // An inactive or killed state is not updated, but a switch it asked for
  // still happens: otherwise the game would stop for good.
  bool pending = _state != _requestedState;
  if (!pending && (!_state || !_state->get_active() || !_state->get_exists())) return;
  if (pending) switchState();
  // Tested again because the switch may have brought in no state, or one that turned itself off
  // while being created.
  if (!_state || !_state->get_active() || !_state->get_exists()) return;

  // First, since everything below is handed FlxG::elapsed. Input comes before the state so it sees
  // this step's keys, and the cameras come after it so they see where objects have moved.
  updateElapsed();
  FlxG::signals->preUpdate.dispatch();
  updateInput();
  FlxG::sound->update(FlxG::elapsed);
  FlxG::plugins->update(FlxG::elapsed);
  _state->tryUpdate(FlxG::elapsed);
  FlxG::cameras->update(FlxG::elapsed);
  FlxG::signals->postUpdate.dispatch();
  // Emptied last, after the state and the postUpdate handlers could read this step's swipes.
  flixel::util::FlxArrayUtil::clearArray(FlxG::swipes, true);
  // Only a change reaches the display object, so a steady list costs no copy.
  static const std::vector<Ref<platform::display::BitmapFilter>> none;
  const auto& wanted = filtersEnabled ? _filters : none;
  if (get_filters() != wanted) set_filters(wanted);
}

void FlxGame::updateElapsed() {
  double elapsed;
  if (FlxG::fixedTimestep) {
    // A step lasts the same however long the frame took: 60 updates at a time scale of 0.5 give
    // 0.00833 s.
    elapsed = FlxG::timeScale * _stepSeconds;
  } else {
    elapsed = (_elapsedMS / 1000.0) * FlxG::timeScale;
    // The limit is scaled as well, so it bounds real time. At a scale of 2 and a maxElapsed of
    // 0.1, a 250 ms frame would be 0.5 s and is cut to 0.2.
    double max = FlxG::maxElapsed * FlxG::timeScale;
    if (elapsed > max) elapsed = max;
  }
  // NaN is handled apart because std::clamp would let it through. It can arise here, as several of
  // the factors are open to scripts.
  FlxG::elapsed = std::isnan(elapsed) ? 0 : std::clamp(elapsed, 0.0, MAX_STEP_ELAPSED);
}

void FlxGame::boundAccumulation() {
  // At least one step, or the loop would never run; at most MAX_STEPS_PER_FRAME steps. A cap of 1
  // ms with steps of 16.67 ms is raised to 16.67.
  _maxAccumulation = std::min(std::max(_maxAccumulation, _stepMS), MAX_STEPS_PER_FRAME * _stepMS);
}

void FlxGame::updateInput() {
  // Wraps instead of overflowing after 2^31 steps.
  _stepCount = static_cast<int32_t>(static_cast<uint32_t>(_stepCount) + 1u);
  FlxG::inputs->update();
}

void FlxGame::draw() {
  if (!_state || !_state->get_visible() || !_state->get_exists()) return;
  FlxG::signals->preDraw.dispatch();
  if (FlxG::renderTile) {
    // The counters describe one frame, so they start over before anything is queued.
    flixel::graphics::tile::FlxDrawBaseItem::drawCalls = 0;
    flixel::graphics::tile::FlxBatchBreaks::reset();
  }
  FlxG::cameras->lock();
  // Plug-ins draw before the state, and both between lock and unlock.
  FlxG::plugins->draw();
  _state->draw();
  if (FlxG::renderTile) FlxG::cameras->render();
  FlxG::cameras->unlock();
  FlxG::signals->postDraw.dispatch();
}

// Tears down the old state and brings in the requested one. If the new state asks for another
// switch while being created, the two fields differ again and the next step handles it.
void FlxGame::switchState() {
  FlxG::cameras->reset();
  FlxG::inputs->onStateSwitch();
  FlxG::sound->destroy();
  FlxG::signals->preStateSwitch.dispatch();
  // Destroyed before the cache is cleared, so graphics only the old state used can be let go.
  // _state still names the old state until then.
  if (Ref<FlxState> old = _state) old->destroy();
  FlxG::bitmap->clearCache();
  // Set before create runs, so code called from there already gets the new state from
  // FlxG::get_state.
  _state = _requestedState;
  if (_gameJustStarted) FlxG::signals->preGameStart.dispatch();
  FlxG::signals->preStateCreate.dispatch(_state);
  if (_state) _state->create();
  // After create, so handlers of the start signal find a finished state.
  if (_gameJustStarted) gameStart();
  FlxG::signals->postStateSwitch.dispatch();
}

// Chooses the state to start with but does not switch: create or the next update does that.
void FlxGame::resetGame() {
  FlxG::signals->preGameReset.dispatch();
  using flixel::system::FlxSplash;
  // The first run without skipSplash takes the other branch: it hands the initial class to the
  // splash, requests the splash and sets _skipSplash, so later resets come here.
  if (_skipSplash || FlxSplash::nextState) {
    _requestedState = createInitialState();
    if (!FlxSplash::nextState) _gameJustStarted = true;
  } else {
    FlxSplash::nextState = _initialState;
    _requestedState = make<FlxSplash>();
    _skipSplash = true;
  }
  // Runs after the state was constructed, so settings such as timeScale written in a state's
  // constructor are overwritten; those written in its create last.
  FlxG::reset();
  FlxG::signals->postGameReset.dispatch();
}

void FlxGame::gameStart() {
  FlxG::signals->postGameStart.dispatch();
  // Cleared after the signal, so its handlers still read true.
  _gameJustStarted = false;
}

void FlxGame::onFocus(Ref<Event>) {
  _lostFocus = false;
  FlxG::signals->focusGained.dispatch();
  if (_state) _state->onFocus();
  if (FlxG::autoPause) {
    // Brings back the configured rate, which onFocusLost left untouched.
    setStageFrameRate(FlxG::get_drawFramerate());
    FlxG::sound->onFocus();
    FlxG::inputs->onFocus();
  }
}

void FlxGame::onFocusLost(Ref<Event>) {
  _lostFocus = true;
  FlxG::signals->focusLost.dispatch();
  if (_state) _state->onFocusLost();
  if (FlxG::autoPause) {
    // Set on the stage only. Going through FlxG::set_drawFramerate would overwrite the rate to
    // return to and change the time cap.
    setStageFrameRate(focusLostFramerate);
    FlxG::sound->onFocusLost();
    FlxG::inputs->onFocusLost();
  }
}

// The event is not used, and FlxG::set_scaleMode calls this with null to force a new layout.
void FlxGame::onResize(Ref<Event>) {
  platform::display::Stage* stage = get_stage();
  int32_t width = stage ? stage->get_stageWidth() : stageWidth();
  int32_t height = stage ? stage->get_stageHeight() : stageHeight();
  if (FlxG::renderTile) FlxG::bitmap->onContext();
  resizeGame(width, height);
}

// The scale mode is measured first because the rest is laid out by its result.
void FlxGame::resizeGame(int32_t width, int32_t height) {
  FlxG::get_scaleMode()->onMeasure(width, height);
  if (_state) _state->onResize(width, height);
  FlxG::cameras->resize();
  FlxG::signals->gameResized.dispatch(width, height);
  if (soundTray) soundTray->screenCenter();
}

platform::rt::Callable FlxGame::rt_getTimer() const {
  // Captures a copy, so a callable handed out earlier keeps its time source when another is set.
  TimeSource source = getTimer;
  return Callable::from([source]() -> int32_t { return source ? source() : 0; });
}

platform::rt::Callable FlxGame::rt_setTimer(platform::rt::Callable source) {
  // Null restores the application's timer.
  if (source)
    getTimer = [source] { return source().asInt(); };
  else
    getTimer = [] { return platform::app::Lib::getTimer(); };
  return source;
}

int32_t FlxGame::getTicks() const {
  // Milliseconds since create; the unsigned subtraction stays right across a wrap of the timer.
  return static_cast<int32_t>(static_cast<uint32_t>(getTimer()) - static_cast<uint32_t>(_startTime));
}

int32_t FlxGame::stageWidth() const {
  // The hub's stage rather than the game's own, because the constructor needs the size before the
  // game is on a stage.
  platform::display::Stage* stage = FlxG::get_stage();
  return stage ? stage->get_stageWidth() : 0;
}

int32_t FlxGame::stageHeight() const {
  platform::display::Stage* stage = FlxG::get_stage();
  return stage ? stage->get_stageHeight() : 0;
}

void FlxGame::setStageFrameRate(double frameRate) {
  if (platform::display::Stage* stage = get_stage()) stage->set_frameRate(frameRate);
}

// A class that cannot be made, or makes no state, falls back to a plain state.
Ref<FlxState> FlxGame::createInitialState() const {
  Ref<FlxState> state;
  try {
    // A failing script class must not end the game: the error is traced and the state stays null,
    // which leads to the fallback below.
    if (_initialState) state = _initialState->create().cast<FlxState>();
  } catch (const platform::rt::Error& e) {
    RT_TRACE(std::string("Cannot create the initial state: ") + e.what());
  }
  if (!state) {
    if (_initialState) RT_TRACE("The initial state class " + _initialState->get_name() + " made no state");
    state = make<FlxState>();
  }
  return state;
}

}  // namespace flixel

// Names for scripts. Loop fields such as _stepMS and _maxAccumulation are writable here without
// bounds, which is why the loop counts its steps and updateElapsed checks its result.
RT_REFLECT(flixel::FlxGame, "flixel.FlxGame") {
  c.field("focusLostFramerate", &FlxGame::focusLostFramerate);
  c.property("ticks", &FlxGame::get_ticks);
  c.property("stepCount", &FlxGame::get_stepCount);
  c.field("filtersEnabled", &FlxGame::filtersEnabled);
  c.field("_gameJustStarted", &FlxGame::_gameJustStarted);
  c.field("_state", &FlxGame::_state);
  c.field("_total", &FlxGame::_total);
  c.field("_startTime", &FlxGame::_startTime);
  c.field("_accumulator", &FlxGame::_accumulator);
  c.field("_elapsedMS", &FlxGame::_elapsedMS);
  c.field("_stepMS", &FlxGame::_stepMS);
  c.field("_stepSeconds", &FlxGame::_stepSeconds);
  c.field("_maxAccumulation", &FlxGame::_maxAccumulation);
  c.field("_lostFocus", &FlxGame::_lostFocus);
  c.field("_filters", &FlxGame::_filters);
  c.field("_inputContainer", &FlxGame::_inputContainer);
  c.field("_skipSplash", &FlxGame::_skipSplash);
  c.field("_startFullscreen", &FlxGame::_startFullscreen);
  c.field("_requestedState", &FlxGame::_requestedState);
  c.field("_resetGame", &FlxGame::_resetGame);
  // A property, because the stored time source is a C++ function and has to be wrapped as a
  // callable on reading and unwrapped on writing.
  c.property("getTimer", &FlxGame::rt_getTimer, &FlxGame::rt_setTimer);
  c.method("create", &FlxGame::create);
  c.method("onEnterFrame", &FlxGame::onEnterFrame);
  c.method("step", &FlxGame::step);
  c.method("update", &FlxGame::update);
  c.method("updateElapsed", &FlxGame::updateElapsed);
  c.method("updateInput", &FlxGame::updateInput);
  c.method("draw", &FlxGame::draw);
  c.method("switchState", &FlxGame::switchState);
  c.method("resetGame", &FlxGame::resetGame);
  c.method("gameStart", &FlxGame::gameStart);
  c.method("onFocus", &FlxGame::onFocus);
  c.method("onFocusLost", &FlxGame::onFocusLost);
  c.method("onResize", &FlxGame::onResize);
  c.method("resizeGame", &FlxGame::resizeGame);
  c.method("getTicks", &FlxGame::getTicks);
  c.method("setFilters", &FlxGame::setFilters);
  c.method("handleReplayRequests", &FlxGame::handleReplayRequests);
}
