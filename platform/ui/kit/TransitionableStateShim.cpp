/*
 * Holds the skip flags and drops a screen's transition descriptions when it is destroyed.
 */
#include "platform/ui/kit/TransitionableStateShim.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::ui {

// Static, so one pair of flags is shared by all screens and outlives each of them; destroy leaves
// them as they are.
bool TransitionableStateShim::skipNextTransIn = false;
bool TransitionableStateShim::skipNextTransOut = false;

void TransitionableStateShim::destroy() {
  FlxState::destroy();
  transIn = nullptr;
  transOut = nullptr;
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::TransitionDataShim, "flixel.addons.ui.TransitionDataShim") {}

RT_REFLECT(flixel::addons::ui::TransitionableStateShim, "flixel.addons.ui.TransitionableStateShim") {
  using Shim = flixel::addons::ui::TransitionableStateShim;
  c.staticField("skipNextTransIn", &Shim::skipNextTransIn);
  c.staticField("skipNextTransOut", &Shim::skipNextTransOut);
  c.field("transIn", &Shim::transIn);
  c.field("transOut", &Shim::transOut);
}
