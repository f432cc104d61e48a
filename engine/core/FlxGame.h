#pragma once
// The display object that runs the engine. Once on the stage it turns the
// platform's frame events into fixed logic steps and one draw per frame,
// carries out requested state switches and game resets, and pauses while the
// window has no focus.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FlxState.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"

namespace platform::display {
class DisplayObject;
class Stage;
}  // namespace platform::display

namespace flixel::system::ui {
class FlxSoundTray;
}

namespace flixel {

class FlxGame : public platform::display::Sprite {
  RT_DECLARE_CLASS(FlxGame, platform::display::Sprite)
 public:
  using TimeSource = std::function<int32_t()>;

  // A size of 0 takes the stage's size; no initial state class means FlxState.
  FlxGame(int32_t gameWidth = 0, int32_t gameHeight = 0, const platform::rt::ClassInfo* initialState = nullptr,
          double zoom = 1.0, int32_t updateFramerate = 60, int32_t drawFramerate = 60, bool skipSplash = false,
          bool startFullscreen = false);
  ~FlxGame() override;

  // One-time set-up once on the stage; waits for "addedToStage" otherwise.
  void create(platform::rt::Ref<platform::display::Event> event);
  void onEnterFrame(platform::rt::Ref<platform::display::Event> event);
  void step();
  void update();
  void updateElapsed();
  void updateInput();
  void draw();
  void switchState();
  void resetGame();
  void gameStart();
  void onFocus(platform::rt::Ref<platform::display::Event> event);
  void onFocusLost(platform::rt::Ref<platform::display::Event> event);
  void onResize(platform::rt::Ref<platform::display::Event> event);
  void resizeGame(int32_t width, int32_t height);
  // Milliseconds since create.
  int32_t getTicks() const;
  // Applied to the game display object at the end of the next update.
  void setFilters(std::vector<platform::rt::Ref<platform::display::BitmapFilter>> filters) {
    _filters = std::move(filters);
  }
  void handleReplayRequests() {}

  int32_t get_ticks() const { return ticks; }
  // Steps whose input has been read: one more at every input update, so
  // input actions can tell two steps of one frame apart.
  int32_t get_stepCount() const { return _stepCount; }

  int32_t focusLostFramerate = 10;
  platform::rt::Ref<flixel::system::ui::FlxSoundTray> soundTray;
  bool filtersEnabled = true;
  bool _gameJustStarted = false;
  const platform::rt::ClassInfo* _initialState = nullptr;
  platform::rt::Ref<FlxState> _state;
  int32_t _total = 0;
  int32_t _startTime = 0;
  double _accumulator = 0;
  double _elapsedMS = 0;
  double _stepMS = 0;
  double _stepSeconds = 0;
  double _maxAccumulation = 0;
  bool _lostFocus = false;
  std::vector<platform::rt::Ref<platform::display::BitmapFilter>> _filters;
  platform::rt::Ref<platform::display::Sprite> _inputContainer;
  const platform::rt::ClassInfo* _customSoundTray = nullptr;
  bool _skipSplash = false;
  bool _startFullscreen = false;
  platform::rt::Ref<FlxState> _requestedState;
  bool _resetGame = false;
  // The time source for all timing of this game; replaceable (tests use a fake clock).
  TimeSource getTimer;

  // Bounds of the loop, whatever its fields were set to (scripts reach them
  // by name): a frame runs at most this many steps, and one step advances
  // the game by 0 .. MAX_STEP_ELAPSED seconds (the longest step, 1 s, at the
  // highest time scale), so no frame holds millions of steps and no step
  // asks an animation or a timer to catch up an endless time.
  static constexpr int32_t MAX_STEPS_PER_FRAME = 10;
  static constexpr double MAX_STEP_ELAPSED = 100;
  // The accumulator's cap brought within one step .. MAX_STEPS_PER_FRAME steps.
  void boundAccumulation();

  // Stage services the hub reaches through the game.
  int32_t stageWidth() const;
  int32_t stageHeight() const;
  void setStageFrameRate(double frameRate);

 private:
  platform::rt::Ref<FlxState> createInitialState() const;
  // The time source by name: a callable giving milliseconds; null restores the platform clock.
  platform::rt::Callable rt_getTimer() const;
  platform::rt::Callable rt_setTimer(platform::rt::Callable source);
  void listenToStage(bool listen);

  int32_t ticks = 0;
  int32_t _stepCount = 0;
  platform::rt::Callable _onCreate;
  platform::rt::Callable _onEnterFrame;
  platform::rt::Callable _onFocus;
  platform::rt::Callable _onFocusLost;
  platform::rt::Callable _onResize;
};

}  // namespace flixel
