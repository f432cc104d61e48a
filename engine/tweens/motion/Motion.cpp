/*
 * Keeps an object in step with a tweened position. setObject saves the object's immovable flag and
 * pins it, update advances the tween and then writes `x`, `y` to the object through postUpdate,
 * and onEnd gives the saved flag back.
 */
#include "engine/tweens/motion/Motion.h"

#include "engine/core/FlxObject.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::tweens::motion {

Motion* Motion::setObject(platform::rt::Ref<flixel::FlxObject> object) {
  _object = std::move(object);
  _wasObjectImmovable = _object && _object->get_immovable();
  if (_object) _object->set_immovable(true);
  return this;
}

void Motion::postUpdate() {
  if (_object) _object->setPosition(x, y);
}

void Motion::destroy() {
  FlxTween::destroy();
  _object = nullptr;
}

void Motion::update(double elapsed) {
  FlxTween::update(elapsed);
  postUpdate();
}

void Motion::onEnd() {
  // Restored ahead of FlxTween::onEnd, so that whatever the base does at the end already finds the
  // object with its own flag.
  if (_object) _object->set_immovable(_wasObjectImmovable);
  FlxTween::onEnd();
}

bool Motion::isTweenOf(const platform::rt::Value& object, const std::string* field) {
  // Compares identity, not content: a different object at the same position is no match.
  if (!_object || object.asObject().get() != _object.get()) return false;
  return !field || *field == "x" || *field == "y";
}

}  // namespace flixel::tweens::motion

RT_REFLECT(flixel::tweens::motion::Motion, "flixel.tweens.motion.Motion") {
  using M = flixel::tweens::motion::Motion;
  c.field("x", &M::x);
  c.field("y", &M::y);
  c.field("_object", &M::_object);
  c.field("_wasObjectImmovable", &M::_wasObjectImmovable);
  c.method("setObject", &M::setObject);
  c.method("postUpdate", &M::postUpdate);
}
