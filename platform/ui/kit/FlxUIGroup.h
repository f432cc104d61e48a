#pragma once
// The kit's group: a sprite group with a name, whose members sit relative to
// it. Member order is draw order, so the member added last draws on top and
// takes the click first.

#include <string>

#include "engine/core/FlxTypedSpriteGroup.h"

namespace flixel::addons::ui {

class FlxUIGroup : public flixel::group::FlxSpriteGroup {
  RT_DECLARE_CLASS(FlxUIGroup, flixel::group::FlxSpriteGroup)
 public:
  explicit FlxUIGroup(double x = 0, double y = 0);
  // Releases the click lock when it points here.
  void destroy() override;

  std::string name;
  // Whether the group's widgets report their events to the screen.
  bool broadcastToFlxUI = true;
};

}  // namespace flixel::addons::ui
