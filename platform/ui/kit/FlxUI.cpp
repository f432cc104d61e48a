#include "platform/ui/kit/FlxUI.h"

#include "engine/core/FlxG.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FlxUIState.h"

namespace flixel::addons::ui {

bool FlxUI::event(const std::string& name, const platform::rt::Ref<platform::rt::Object>& sender,
                  const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params) {
  platform::rt::Ref<FlxUIState> screen = flixel::FlxG::get_state().cast<FlxUIState>();
  if (!screen) return false;
  screen->getEvent(name, sender, data, params);
  return true;
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUI, "flixel.addons.ui.FlxUI") {
  c.staticMethod("event", &FlxUI::event, {platform::rt::Value()});
}
