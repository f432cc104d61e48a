/*
 * Converts a stage position into game, screen and world coordinates and tests it against objects.
 * A new position is scaled and truncated into the global fields, and updatePositions() then
 * derives the screen and world fields through the default camera. The getters that take a camera
 * work from the global fields instead, so they keep fractions and can answer for another camera.
 * All pointers share one scratch point, so its content must be read before the next call that
 * fills it.
 */
#include "engine/input/FlxPointer.h"

#include "engine/core/FlxG.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::input {

using flixel::math::FlxPoint;
using flixel::util::LabelValuePair;
using platform::rt::toInt32;
using platform::rt::Value;

FlxPointer::PointRef FlxPointer::_cachedPoint;

namespace {
flixel::FlxCamera* orDefault(flixel::FlxCamera* camera) { return camera ? camera : FlxG::camera.get(); }
FlxPointer::PointRef orNew(FlxPointer::PointRef point) { return point ? point : FlxPoint::get(); }
}  // namespace

FlxPointer::PointRef FlxPointer::getScreenPosition(flixel::FlxCamera* camera, PointRef point) const {
  point = orNew(std::move(point));
  flixel::FlxCamera* c = orDefault(camera);
  // Neither a given nor a default camera: the global position is returned unchanged.
  if (!c) {
    point->set(_globalScreenX, _globalScreenY);
    return point;
  }
  double zoom = c->get_zoom();
  // The added term keeps the camera's centre fixed as it zooms. With x 0, width 640, initial zoom
  // 1 and zoom 2, global 320 gives (320 + 320) / 2 = 320, while global 0 gives 320 / 2 = 160.
  point->set_x((_globalScreenX - c->x + 0.5 * c->width * (zoom - c->initialZoom)) / zoom);
  point->set_y((_globalScreenY - c->y + 0.5 * c->height * (zoom - c->initialZoom)) / zoom);
  return point;
}

FlxPointer::PointRef FlxPointer::getWorldPosition(flixel::FlxCamera* camera, PointRef point) const {
  point = orNew(std::move(point));
  flixel::FlxCamera* c = orDefault(camera);
  // The caller may pass the scratch point as `point` too, as updatePositions() does. That works
  // because each axis is read before it is written.
  getScreenPosition(c, _cachedPoint);
  double scrollX = c && c->scroll ? c->scroll->x : 0, scrollY = c && c->scroll ? c->scroll->y : 0;
  point->set_x(scrollX + _cachedPoint->x);
  point->set_y(scrollY + _cachedPoint->y);
  return point;
}

FlxPointer::PointRef FlxPointer::getPositionInCameraView(flixel::FlxCamera* camera, PointRef point) const {
  point = orNew(std::move(point));
  flixel::FlxCamera* c = orDefault(camera);
  if (!c) {
    point->set(_globalScreenX, _globalScreenY);
    return point;
  }
  // No centring term here; the view offset takes its place. Global 300 with camera x 100, zoom 2
  // and offset 50 gives 200 / 2 + 50 = 150.
  point->set_x((_globalScreenX - c->x) / c->get_zoom() + c->viewOffsetX);
  point->set_y((_globalScreenY - c->y) / c->get_zoom() + c->viewOffsetY);
  return point;
}

FlxPointer::PointRef FlxPointer::getPosition(PointRef point) const {
  point = orNew(std::move(point));
  point->set(x, y);
  return point;
}

bool FlxPointer::overlaps(flixel::FlxBasic* objectOrGroup, flixel::FlxCamera* camera) const {
  if (!objectOrGroup) return false;
  // Groups are resolved first and searched by recursion. The exists test applies to members only,
  // not to the object or group passed in by the caller.
  if (auto* group = flixel::group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
    bool result = false;
    // Every existing member is visited, even after a hit.
    for (int32_t i = 0; i < group->get_length(); ++i) {
      // The reference keeps the member alive while it is being tested.
      platform::rt::Ref<flixel::FlxBasic> member(group->memberAt(i));
      if (member && member->get_exists() && overlaps(member.get(), camera)) result = true;
    }
    return result;
  }
  auto* object = dynamic_cast<flixel::FlxObject*>(objectOrGroup);
  if (!object) return false;
  // Filled again for every object, because the scratch point may have been overwritten since the
  // last one.
  getPosition(_cachedPoint);
  return object->overlapsPoint(_cachedPoint, true, camera);
}

// Without a scale mode or scale, the stage value is only truncated. Stage 1000 at scale 1.5 gives
// 666.
int32_t FlxPointer::toGameX(double stageX) {
  const auto& mode = FlxG::get_scaleMode();
  return toInt32(mode && mode->scale ? stageX / mode->scale->x : stageX);
}

int32_t FlxPointer::toGameY(double stageY) {
  const auto& mode = FlxG::get_scaleMode();
  return toInt32(mode && mode->scale ? stageY / mode->scale->y : stageY);
}

void FlxPointer::setGlobalScreenPositionUnsafe(double newX, double newY) {
  _globalScreenX = toGameX(newX);
  _globalScreenY = toGameY(newY);
  updatePositions();
}

// Can be called alone after the camera moves, since it starts from the stored global position. The
// screen fields must be copied out before getWorldPosition() overwrites the scratch point. World
// values come from the untruncated screen position: screen 10.7 with scroll 0.5 stores 10 and 11.
void FlxPointer::updatePositions() {
  getScreenPosition(FlxG::camera.get(), _cachedPoint);
  screenX = toInt32(_cachedPoint->x);
  screenY = toInt32(_cachedPoint->y);
  getWorldPosition(FlxG::camera.get(), _cachedPoint);
  x = toInt32(_cachedPoint->x);
  y = toInt32(_cachedPoint->y);
}

std::string FlxPointer::toString() const {
  return flixel::util::FlxStringUtil::getDebugString({LabelValuePair::weak("x", Value(x)), LabelValuePair::weak("y", Value(y))});
}

}  // namespace flixel::input

// This must run before any pointer is used, as the methods above dereference the scratch point
// without a null test.
RT_STATIC_INIT(FlxPointer_cachedPoint, 0) {
  flixel::input::FlxPointer::_cachedPoint = platform::rt::make<flixel::math::FlxPoint>();
}

RT_REFLECT(flixel::input::FlxPointer, "flixel.input.FlxPointer") {
  using platform::rt::Value;
  c.constructor<>();
  c.field("x", &FlxPointer::x);
  c.field("y", &FlxPointer::y);
  c.field("screenX", &FlxPointer::screenX);
  c.field("screenY", &FlxPointer::screenY);
  c.field("_globalScreenX", &FlxPointer::_globalScreenX);
  c.field("_globalScreenY", &FlxPointer::_globalScreenY);
  c.method("getScreenPosition", &FlxPointer::getScreenPosition, {Value(), Value()});
  c.method("getWorldPosition", &FlxPointer::getWorldPosition, {Value(), Value()});
  c.method("getPositionInCameraView", &FlxPointer::getPositionInCameraView, {Value(), Value()});
  c.method("getPosition", &FlxPointer::getPosition, {Value()});
  c.method("overlaps", &FlxPointer::overlaps, {Value(), Value()});
  c.method("setGlobalScreenPositionUnsafe", &FlxPointer::setGlobalScreenPositionUnsafe);
  c.method("updatePositions", &FlxPointer::updatePositions);
  c.method("toString", &FlxPointer::toString);
}
