#include "engine/system/ui/FlxSoundTray.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::ui {

void FlxSoundTray::update(double) {}

void FlxSoundTray::screenCenter() {}

}  // namespace flixel::system::ui

RT_REFLECT(flixel::system::ui::FlxSoundTray, "flixel.system.ui.FlxSoundTray") {
  c.constructor<>();
  c.field("active", &FlxSoundTray::active);
  c.method("update", &FlxSoundTray::update);
  c.method("screenCenter", &FlxSoundTray::screenCenter);
}
