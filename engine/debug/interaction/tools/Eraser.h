#pragma once
// Delete kills the selected objects (groups are left alone); Shift+Delete
// also takes them out of every group of the current state, leaving empty
// slots. It has no button: choosing it deletes at once and switches it off.

#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "engine/debug/interaction/tools/Tool.h"

namespace flixel::system::debug::interaction::tools {

class Eraser : public Tool {
  RT_DECLARE_CLASS(Eraser, Tool)
 public:
  Eraser() = default;

  platform::rt::Ref<Tool> init(platform::rt::Ref<Interaction> brain) override;
  void update() override;
  void activate() override;

  void doDeletion(bool remove);
  void findAndDelete(flixel::group::FlxTypedGroupBase* items, bool remove = false);
  void removeFromMemory(flixel::FlxBasic* item, flixel::group::FlxTypedGroupBase* parentGroup);
};

}  // namespace flixel::system::debug::interaction::tools
