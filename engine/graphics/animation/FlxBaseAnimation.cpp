/*
 * Supplies what animations do by default: a new index is recorded and handed to the controller
 * only when this is its current animation. Time steps do nothing and cloning yields null until a
 * subclass overrides them.
 */
#include "engine/graphics/animation/FlxBaseAnimation.h"

#include "engine/graphics/animation/FlxAnimationController.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::animation {

FlxBaseAnimation::FlxBaseAnimation(FlxAnimationController* parentController, std::string animName)
    : parent(parentController), name(std::move(animName)) {}

int32_t FlxBaseAnimation::set_curIndex(int32_t value) {
  curIndex = value;
  FlxAnimationController* owner = parent.get();
  // An animation that is not current may change its index unseen; without this test it would
  // replace the frame the playing one shows.
  if (owner && owner->_curAnim.get() == this) owner->set_frameIndex(value);
  return value;
}

void FlxBaseAnimation::destroy() {
  parent.reset();
  name.clear();
}

void FlxBaseAnimation::update(double) {}

platform::rt::Ref<FlxBaseAnimation> FlxBaseAnimation::clone(FlxAnimationController*) { return nullptr; }

}  // namespace flixel::animation

RT_REFLECT(flixel::animation::FlxBaseAnimation, "flixel.animation.FlxBaseAnimation") {
  c.property("parent", &FlxBaseAnimation::get_parent);
  c.property("name", &FlxBaseAnimation::get_name);
  c.property("curIndex", &FlxBaseAnimation::get_curIndex, &FlxBaseAnimation::set_curIndex, &FlxBaseAnimation::curIndex);
  c.method("destroy", &FlxBaseAnimation::destroy);
  c.method("update", &FlxBaseAnimation::update);
  c.method("clone", &FlxBaseAnimation::clone);
}
