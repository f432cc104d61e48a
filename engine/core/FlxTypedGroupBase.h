#pragma once
// What every typed group offers without its element type: the slot count and
// the members as basic objects. Collision, the quad tree and pointer tests
// walk groups through this, whatever the group holds.

#include <cstdint>

#include "engine/core/FlxBasic.h"

namespace flixel::group {

class FlxTypedGroupBase : public FlxBasic {
  RT_DECLARE_CLASS(FlxTypedGroupBase, FlxBasic)
 public:
  // Slots in use; null slots below it count.
  int32_t get_length() const { return length; }
  // The member in a slot; null for a hole or outside the slots.
  virtual FlxBasic* memberAt(int32_t index) const = 0;

  // The group to walk for a group or a sprite group; null for anything else.
  static FlxTypedGroupBase* resolveGroup(FlxBasic* objectOrGroup);
  // Sprite groups keep their members in an inner group; their class installs this.
  static FlxTypedGroupBase* (*spriteGroupResolver)(FlxBasic* spriteGroup);

  // True at the first member for which callback(member, x, y, inScreenSpace, camera) is true.
  template <class F>
  static bool overlaps(F&& callback, FlxTypedGroupBase* group, double x, double y, bool inScreenSpace,
                       FlxCamera* camera) {
    if (!group) return false;
    for (int32_t i = 0; i < group->length; ++i) {
      platform::rt::Ref<FlxBasic> member(group->memberAt(i));
      if (member && callback(member.get(), x, y, inScreenSpace, camera)) return true;
    }
    return false;
  }

 protected:
  int32_t length = 0;
};

}  // namespace flixel::group
