/*
 * Gives each engine object a number, life-cycle flags and a way to find its cameras. The flags are
 * changed through virtual setters, so subclasses can react when kill(), revive() or destroy()
 * runs. Camera lookups prefer the object's own list and fall back to the shared defaults at the
 * time of the call, so an object without a list follows later changes to them.
 */
#include "engine/core/FlxBasic.h"

#include "engine/graphics/FlxCamera.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel {

using platform::rt::Ref;

int32_t FlxBasic::idEnumerator = 0;

FlxBasic::FlxBasic() : ID(idEnumerator++) {}

FlxBasic::~FlxBasic() = default;

void FlxBasic::destroy() {
  // Clears `exists` but leaves `alive` as it was; the camera list is only let go, since others may
  // hold it.
  set_exists(false);
  _cameras = nullptr;
}

void FlxBasic::kill() {
  // `alive` changes first, here and in revive(), so an override of set_exists() already sees the
  // new value.
  set_alive(false);
  set_exists(false);
}

void FlxBasic::revive() {
  set_alive(true);
  set_exists(true);
}

void FlxBasic::update(double) {}

void FlxBasic::draw() {}

Ref<FlxCamera> FlxBasic::get_camera() const {
  if (_cameras && !_cameras->empty()) return _cameras->items[0];
  const Ref<FlxCameraList>& defaults = FlxCamera::_defaultCameras;
  if (defaults && !defaults->empty()) return defaults->items[0];
  return nullptr;
}

Ref<FlxCamera> FlxBasic::set_camera(Ref<FlxCamera> value) {
  // A missing list is replaced by a new one of the object's own, which keeps the default list
  // untouched.
  if (!_cameras) {
    _cameras = platform::rt::make<FlxCameraList>();
    _cameras->push(value);
  } else if (_cameras->empty()) {
    _cameras->push(value);
  } else {
    // Only the first entry is replaced and further cameras stay. The list is changed in place, so
    // every object that was handed the same list sees the new camera.
    _cameras->items[0] = value;
  }
  return value;
}

Ref<FlxCameraList> FlxBasic::get_cameras() const { return _cameras ? _cameras : FlxCamera::_defaultCameras; }

// Passing null returns the object to the default cameras.
Ref<FlxCameraList> FlxBasic::set_cameras(Ref<FlxCameraList> value) { return _cameras = std::move(value); }

std::string FlxBasic::toString() {
  using flixel::util::LabelValuePair;
  return flixel::util::FlxStringUtil::getDebugString({
      LabelValuePair::weak("active", active),
      LabelValuePair::weak("visible", visible),
      LabelValuePair::weak("alive", alive),
      LabelValuePair::weak("exists", exists),
  });
}

}  // namespace flixel

RT_REFLECT(flixel::FlxBasic, "flixel.FlxBasic") {
  c.constructor<>();
  c.staticField("idEnumerator", &FlxBasic::idEnumerator);
  c.field("ID", &FlxBasic::ID);
  // The flags are registered with getter, setter and backing field, while `flixelType` below has a
  // getter only.
  c.property("active", &FlxBasic::get_active, &FlxBasic::set_active, &FlxBasic::active);
  c.property("visible", &FlxBasic::get_visible, &FlxBasic::set_visible, &FlxBasic::visible);
  c.property("alive", &FlxBasic::get_alive, &FlxBasic::set_alive, &FlxBasic::alive);
  c.property("exists", &FlxBasic::get_exists, &FlxBasic::set_exists, &FlxBasic::exists);
  c.property("camera", &FlxBasic::get_camera, &FlxBasic::set_camera);
  c.property("cameras", &FlxBasic::get_cameras, &FlxBasic::set_cameras);
  c.property("flixelType", &FlxBasic::get_flixelType);
  c.field("_cameras", &FlxBasic::_cameras);
  c.method("destroy", &FlxBasic::destroy);
  c.method("kill", &FlxBasic::kill);
  c.method("revive", &FlxBasic::revive);
  c.method("update", &FlxBasic::update);
  c.method("draw", &FlxBasic::draw);
  c.method("toString", &FlxBasic::toString);
}
