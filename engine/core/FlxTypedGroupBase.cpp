/*
 * Picks the group to walk by an object's flixelType: a plain group is cast, a sprite group goes
 * through an installable hook.
 */
#include "engine/core/FlxTypedGroupBase.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::group {

FlxTypedGroupBase* (*FlxTypedGroupBase::spriteGroupResolver)(FlxBasic*) = nullptr;

FlxTypedGroupBase* FlxTypedGroupBase::resolveGroup(FlxBasic* objectOrGroup) {
  if (!objectOrGroup) return nullptr;
  switch (objectOrGroup->get_flixelType()) {
    case GROUP:
      return dynamic_cast<FlxTypedGroupBase*>(objectOrGroup);
    case SPRITEGROUP:
      // Until FlxTypedSpriteGroup.cpp's static initialiser sets the hook, sprite groups give null,
      // which overlaps() reports as no hit.
      return spriteGroupResolver ? spriteGroupResolver(objectOrGroup) : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace flixel::group

RT_REFLECT(flixel::group::FlxTypedGroupBase, "flixel.group.FlxTypedGroupBase") {
  c.property("length", &FlxTypedGroupBase::get_length);
}
