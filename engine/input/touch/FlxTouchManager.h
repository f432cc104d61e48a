#pragma once
// The touch manager, `FlxG.touches`: follows the stage's touch events, keeps
// the active touches in `list` (in the order they began) and by id, and
// reuses ended touches. Without a touch device the list stays empty.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/input/IFlxInputManager.h"
#include "engine/input/touch/FlxTouch.h"
#include "platform/app/TouchEvent.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/WeakRef.h"

namespace platform::display {
class Stage;
}

namespace flixel::input::touch {

class FlxTouchManager : public flixel::input::IFlxInputManager {
  RT_DECLARE_CLASS(FlxTouchManager, flixel::input::IFlxInputManager)
 public:
  using TouchRef = platform::rt::Ref<FlxTouch>;
  using TouchEventRef = platform::rt::Ref<platform::app::TouchEvent>;

  FlxTouchManager();

  FlxTouch* getByID(int32_t touchPointID) const;
  FlxTouch* getFirst() const;
  // The given array is emptied and filled; without one a new array.
  std::vector<TouchRef> justStarted(std::vector<TouchRef>* touchArray = nullptr) const;
  std::vector<TouchRef> justReleased(std::vector<TouchRef>* touchArray = nullptr) const;

  void update() override;
  void reset() override;
  void onFocus() override {}
  void onFocusLost() override { reset(); }
  // Also removes the stage listeners, so later touch events find nothing.
  void destroy() override;

  void handleTouchBegin(TouchEventRef event);
  void handleTouchEnd(TouchEventRef event);
  void handleTouchMove(TouchEventRef event);

  std::vector<TouchRef> list;
  static int32_t maxTouchPoints;

 private:
  FlxTouch* add(const TouchRef& touch);
  FlxTouch* recycle(int32_t x, int32_t y, int32_t pointID);
  std::vector<TouchRef> collect(bool (FlxTouch::*test)() const, std::vector<TouchRef>* touchArray) const;
  void listen(bool on);
  std::vector<TouchRef> rt_justStarted() const { return justStarted(); }
  std::vector<TouchRef> rt_justReleased() const { return justReleased(); }

  std::vector<TouchRef> _inactiveTouches;
  std::unordered_map<int32_t, TouchRef> _touchesCache;
  bool _destroyed = false;
  platform::rt::WeakRef<platform::display::Stage> _stage;
  platform::rt::Callable _onBegin;
  platform::rt::Callable _onEnd;
  platform::rt::Callable _onMove;
};

}  // namespace flixel::input::touch
