/*
 * Gives the sprite group its script binding and makes its destruction lift a click lock held on
 * the group itself.
 */
#include "platform/ui/kit/FlxUIGroup.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FlxUIClickable.h"

namespace flixel::addons::ui {

FlxUIGroup::FlxUIGroup(double x, double y) : FlxTypedSpriteGroup(x, y) {}

void FlxUIGroup::destroy() {
  // A lock on one of the members is not touched here.
  FlxUIClickable::releaseLock(this);
  FlxTypedSpriteGroup::destroy();
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUIGroup, "flixel.addons.ui.FlxUIGroup") {
  using T = flixel::addons::ui::FlxUIGroup;
  c.constructor<double, double>({0.0, 0.0});
  c.field("name", &T::name);
  c.field("broadcastToFlxUI", &T::broadcastToFlxUI);
}
