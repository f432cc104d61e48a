/*
 * Passes widget events and the click lock on to whoever acts on them, while a page itself adds
 * just a data value and a weak link to its owner. The statics keep no state here: event looks up
 * the current state at each call, and the lock lives in FlxUIClickable.
 */
#include "platform/ui/kit/FlxUI.h"

#include <utility>

#include "engine/core/FlxG.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FlxUIClickable.h"
#include "platform/ui/kit/FlxUIState.h"

namespace flixel::addons::ui {

// The owner arrives as a strong reference but is kept weakly, so a page and the menu holding it
// don't keep each other alive.
FlxUI::FlxUI(platform::rt::Value data, platform::rt::Ref<platform::rt::Object> owner)
    : FlxUIGroup(0, 0), _data(std::move(data)), _owner(owner.get()) {}

void FlxUI::destroy() {
  _data = platform::rt::Value();
  _owner = nullptr;
  FlxUIGroup::destroy();
}

bool FlxUI::event(const std::string& name, const platform::rt::Ref<platform::rt::Object>& sender,
                  const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params) {
  platform::rt::Ref<FlxUIState> screen = flixel::FlxG::get_state().cast<FlxUIState>();
  if (!screen) return false;
  screen->getEvent(name, sender, data, params);
  return true;
}

void FlxUI::forceFocus(bool on, const platform::rt::Ref<flixel::FlxBasic>& widget) {
  // Turning the lock off ignores the widget argument, so null will do there.
  FlxUIClickable::set_focusLock(on ? widget.get() : nullptr);
}

platform::rt::Ref<flixel::FlxBasic> FlxUI::get_focusLock() {
  return platform::rt::Ref<flixel::FlxBasic>(FlxUIClickable::get_focusLock());
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUI, "flixel.addons.ui.FlxUI") {
  using platform::rt::Value;
  using T = flixel::addons::ui::FlxUI;
  c.constructor<Value, platform::rt::Ref<platform::rt::Object>>({Value(), Value()});
  c.property("owner", &T::get_owner);
  c.staticMethod("event", &T::event, {Value()});
  c.staticMethod("forceFocus", &T::forceFocus);
  c.staticProperty("focusLock", &T::get_focusLock);
}
