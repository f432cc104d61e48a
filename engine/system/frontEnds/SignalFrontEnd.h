#pragma once
// The engine's fourteen life-cycle signals, dispatched by the game object at
// fixed points of start-up, state switching, resizing, focus and every frame.

#include <cstdint>

#include "engine/util/FlxTypedSignal.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel {
class FlxState;
}

namespace flixel::system::frontEnds {

class SignalFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(SignalFrontEnd, platform::rt::Object)
 public:
  using Signal0 = flixel::util::FlxTypedSignal<void()>;

  SignalFrontEnd() = default;

  // Older names for two of the signals (the same objects).
  Signal0& get_stateSwitched() { return preStateSwitch; }
  Signal0& get_gameStarted() { return postGameStart; }

  Signal0 preStateSwitch;
  Signal0 postStateSwitch;
  flixel::util::FlxTypedSignal<void(platform::rt::Ref<FlxState>)> preStateCreate;
  flixel::util::FlxTypedSignal<void(int32_t, int32_t)> gameResized;
  Signal0 preGameReset;
  Signal0 postGameReset;
  Signal0 preGameStart;
  Signal0 postGameStart;
  Signal0 preUpdate;
  Signal0 postUpdate;
  Signal0 preDraw;
  Signal0 postDraw;
  Signal0 focusGained;
  Signal0 focusLost;
};

}  // namespace flixel::system::frontEnds
