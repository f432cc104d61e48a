#pragma once
// An overlay opened over a parent state, with a background colour and
// open and close callbacks. A substate can hold its own substate.

#include <cstdint>

#include "engine/core/FlxState.h"
#include "engine/system/FlxBGSprite.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/WeakRef.h"

namespace flixel {

class FlxSubState : public FlxState {
  RT_DECLARE_CLASS(FlxSubState, FlxState)
 public:
  explicit FlxSubState(uint32_t bgColor = 0);
  void constructed() override;

  // Asks the parent to close this substate when it is the parent's open one.
  void close();

  void draw() override;
  void destroy() override;
  uint32_t get_bgColor() const override { return _bgColor; }
  uint32_t set_bgColor(uint32_t value) override;

  platform::rt::Callable openCallback;
  platform::rt::Callable closeCallback;

  // Not owning: the parent owns its open substate.
  platform::rt::WeakRef<FlxState> _parentState;
  // The background in tile rendering; its pixel is the background colour.
  platform::rt::Ref<flixel::system::FlxBGSprite> _bgSprite;
  uint32_t _bgColor;
  bool _created = false;
};

}  // namespace flixel
