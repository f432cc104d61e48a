/*
 * Runs a screen and the chain of overlays above it. openSubState and closeSubState only record a
 * request in _requestSubStateReset and _requestedSubState; tryUpdate picks it up after the state's
 * own update and has resetSubState swap the substate. An overlay is itself a state, so tryUpdate
 * loops down the chain and draw recurses down it.
 */
#include "engine/core/FlxState.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxSubState.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel {

using platform::rt::Ref;

FlxState::FlxState(int32_t maxSize) : flixel::group::FlxGroup(maxSize) {}

FlxState::~FlxState() = default;

void FlxState::openSubState(Ref<FlxSubState> requested) {
  _requestSubStateReset = true;
  _requestedSubState = std::move(requested);
}

// A pending request stays as it is: closing right after opening still opens.
void FlxState::closeSubState() { _requestSubStateReset = true; }

void FlxState::resetSubState() {
  if (Ref<FlxSubState> closing = subState) {
    // Callback and signal come before destroy, because FlxSubState::destroy clears closeCallback.
    if (closing->closeCallback) closing->closeCallback();
    if (_subStateClosed) _subStateClosed->dispatch(closing);
    if (destroySubStates) closing->destroy();
  }
  subState = std::move(_requestedSubState);
  // Must end up empty: closeSubState only raises the flag, so a leftover here would be opened
  // again by the next close.
  _requestedSubState = nullptr;
  if (Ref<FlxSubState> opening = subState) {
    // Keys held in the parent must not count as pressed in the overlay.
    if (!persistentUpdate && FlxG::inputs) FlxG::inputs->onStateSwitch();
    // Set before create, so that create can already call close, which looks up the parent here.
    opening->_parentState = this;
    // A substate kept with destroySubStates off is built once; reopening it runs only the callback
    // and signal.
    if (!opening->_created) {
      opening->_created = true;
      opening->create();
    }
    if (opening->openCallback) opening->openCallback();
    if (_subStateOpened) _subStateOpened->dispatch(opening);
  }
}

bool FlxState::switchTo(Ref<FlxState>) { return true; }

void FlxState::onResize(int32_t, int32_t) {}

uint32_t FlxState::get_bgColor() const { return FlxG::cameras ? FlxG::cameras->get_bgColor() : 0xFF000000; }

uint32_t FlxState::set_bgColor(uint32_t value) { return FlxG::cameras ? FlxG::cameras->set_bgColor(value) : value; }

void FlxState::tryUpdate(double elapsed) {
  // Each state in the chain is held while it runs: its update may close it.
  for (Ref<FlxState> state(this); state;) {
    if (state->persistentUpdate || !state->subState) state->update(elapsed);
    // Checked even when the state's update was skipped, or a paused parent could not close its
    // overlay. An overlay calling close in its own update runs after its parent's check, so it
    // goes at the next tryUpdate.
    if (state->_requestSubStateReset) {
      state->_requestSubStateReset = false;
      state->resetSubState();
    }
    // Read after the reset, so a newly opened overlay gets its first update in this same pass.
    state = state->subState;
  }
}

void FlxState::draw() {
  if (persistentDraw || !subState) flixel::group::FlxGroup::draw();
  if (subState) subState->draw();
}

void FlxState::destroy() {
  // Signals go first and the open substate is destroyed directly, so teardown runs neither
  // closeCallback nor a closed signal.
  if (_subStateOpened) _subStateOpened->destroy();
  if (_subStateClosed) _subStateClosed->destroy();
  _subStateOpened.reset();
  _subStateClosed.reset();
  if (Ref<FlxSubState> open = std::move(subState)) open->destroy();
  subState = nullptr;
  flixel::group::FlxGroup::destroy();
}

FlxState::SubStateSignal& FlxState::get_subStateOpened() {
  if (!_subStateOpened) _subStateOpened = std::make_unique<SubStateSignal>();
  return *_subStateOpened;
}

FlxState::SubStateSignal& FlxState::get_subStateClosed() {
  if (!_subStateClosed) _subStateClosed = std::make_unique<SubStateSignal>();
  return *_subStateClosed;
}

}  // namespace flixel

RT_REFLECT(flixel::FlxState, "flixel.FlxState") {
  c.constructor<int32_t>({0});
  c.field("persistentUpdate", &FlxState::persistentUpdate);
  c.field("persistentDraw", &FlxState::persistentDraw);
  c.field("destroySubStates", &FlxState::destroySubStates);
  // Pointers to virtual members dispatch on the object, so a FlxSubState answers with its own
  // colour.
  c.property("bgColor", &FlxState::get_bgColor, &FlxState::set_bgColor);
  c.property("subState", &FlxState::get_subState);
  c.field("_requestedSubState", &FlxState::_requestedSubState);
  c.field("_requestSubStateReset", &FlxState::_requestSubStateReset);
  c.property("subStateOpened", &FlxState::rt_subStateOpened);
  c.property("subStateClosed", &FlxState::rt_subStateClosed);
  c.method("create", &FlxState::create);
  c.method("openSubState", &FlxState::openSubState);
  c.method("closeSubState", &FlxState::closeSubState);
  c.method("resetSubState", &FlxState::resetSubState);
  c.method("switchTo", &FlxState::switchTo);
  c.method("onFocusLost", &FlxState::onFocusLost);
  c.method("onFocus", &FlxState::onFocus);
  c.method("onResize", &FlxState::onResize);
  c.method("tryUpdate", &FlxState::tryUpdate);
  c.method("draw", &FlxState::draw);
  c.method("destroy", &FlxState::destroy);
}
