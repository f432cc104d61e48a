#include "engine/core/FlxTypedSpriteGroup.h"

#include "platform/runtime/Reflection.h"

namespace flixel::group {

namespace {

// Every sprite group, whatever its element type, offers its inner group by
// name, so one resolver serves them all.
FlxTypedGroupBase* innerGroupOf(FlxBasic* spriteGroup) {
  if (!spriteGroup) return nullptr;
  // The sprite group holds the inner group, so the pointer outlives the value.
  return platform::rt::Reflection::getField(*spriteGroup, "group").as<FlxTypedGroupBase>().get();
}

}  // namespace

}  // namespace flixel::group

RT_STATIC_INIT(FlxTypedSpriteGroup, 0) {
  using flixel::FlxSprite;
  using namespace flixel::group;
  platform::rt::registerClass<FlxTypedGroup<FlxSprite>>();
  platform::rt::registerClass<FlxTypedGroupIterator<FlxSprite>>();
  platform::rt::registerClass<FlxSpriteGroup>();
  FlxTypedGroupBase::spriteGroupResolver = &innerGroupOf;
}
