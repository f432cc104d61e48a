#pragma once
// One screen of the game: a group of the screen's objects with the hooks the
// game object calls, and at most one open substate (an overlay) on top.

#include <cstdint>
#include <memory>

#include "engine/core/FlxGroup.h"
#include "engine/util/FlxTypedSignal.h"

namespace flixel {

class FlxSubState;

class FlxState : public flixel::group::FlxGroup {
  RT_DECLARE_CLASS(FlxState, flixel::group::FlxGroup)
 public:
  using SubStateSignal = flixel::util::FlxTypedSignal<void(platform::rt::Ref<FlxSubState>)>;

  explicit FlxState(int32_t maxSize = 0);
  ~FlxState() override;

  // Builds the screen; runs once, after the state became current.
  virtual void create() {}
  // Requests: they take effect at the next tryUpdate.
  virtual void openSubState(platform::rt::Ref<FlxSubState> subState);
  virtual void closeSubState();
  // Carries out a pending substate change now.
  void resetSubState();
  // Whether the game may switch to `nextState`; a screen may refuse or postpone.
  virtual bool switchTo(platform::rt::Ref<FlxState> nextState);
  virtual void onFocusLost() {}
  virtual void onFocus() {}
  virtual void onResize(int32_t width, int32_t height);

  virtual uint32_t get_bgColor() const;
  virtual uint32_t set_bgColor(uint32_t value);

  // The state, then down the chain of open substates.
  void tryUpdate(double elapsed);

  void draw() override;
  void destroy() override;

  const platform::rt::Ref<FlxSubState>& get_subState() const { return subState; }
  // The open substate goes at the next update (closed, or replaced).
  bool get_subStateClosing() const { return subState && _requestSubStateReset && _requestedSubState != subState; }
  // Created when first read.
  SubStateSignal& get_subStateOpened();
  SubStateSignal& get_subStateClosed();

  bool persistentUpdate = false;
  bool persistentDraw = true;
  bool destroySubStates = true;

 protected:
  platform::rt::Ref<FlxSubState> subState;
  platform::rt::Ref<FlxSubState> _requestedSubState;
  bool _requestSubStateReset = false;
  std::unique_ptr<SubStateSignal> _subStateOpened;
  std::unique_ptr<SubStateSignal> _subStateClosed;

 private:
  platform::rt::Ref<flixel::util::FlxBaseSignal> rt_subStateOpened() { return get_subStateOpened().get_signal(); }
  platform::rt::Ref<flixel::util::FlxBaseSignal> rt_subStateClosed() { return get_subStateClosed().get_signal(); }
};

}  // namespace flixel
