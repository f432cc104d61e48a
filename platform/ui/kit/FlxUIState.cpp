/*
 * Passes a screen's life cycle (create, update, focus, destroy) straight on to the transitionable
 * state and adds one hook, getEvent, which does nothing until a subclass overrides it.
 */
#include "platform/ui/kit/FlxUIState.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::ui {

FlxUIState::FlxUIState(platform::rt::Ref<TransitionData> transIn, platform::rt::Ref<TransitionData> transOut)
    : FlxTransitionableState(std::move(transIn), std::move(transOut)) {}

void FlxUIState::create() { FlxTransitionableState::create(); }
void FlxUIState::update(double elapsed) { FlxTransitionableState::update(elapsed); }
void FlxUIState::onFocus() { FlxTransitionableState::onFocus(); }
void FlxUIState::onFocusLost() { FlxTransitionableState::onFocusLost(); }
void FlxUIState::destroy() { FlxTransitionableState::destroy(); }

// Every argument is ignored here, so an override has no base work to preserve and need not call
// this one.
void FlxUIState::getEvent(const std::string&, const platform::rt::Ref<platform::rt::Object>&,
                          const platform::rt::Value&, const platform::rt::Ref<platform::rt::Array>&) {}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUIState, "flixel.addons.ui.FlxUIState") {
  using platform::rt::Value;
  using flixel::addons::transition::TransitionData;
  // Both transitions default to null, as in the C++ constructor.
  c.constructor<platform::rt::Ref<TransitionData>, platform::rt::Ref<TransitionData>>({Value(), Value()});
  c.method("getEvent", &FlxUIState::getEvent, {Value()});
}
