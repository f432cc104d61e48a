/*
 * Carries a display object's matrix and colour transform to and from callers as separate values.
 * Each getter resolves the weak reference once and builds a new result, so editing that result
 * changes nothing on screen until it is assigned back through the setter. The concatenated pair
 * has getters only; changes go in through the object's own matrix or colour transform.
 */
#include "platform/display/Transform.h"

#include "platform/display/DisplayObject.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::display {

using platform::rt::make;
using platform::rt::Ref;

Transform::Transform(DisplayObject* object) : _object(object) {}

Ref<geom::Matrix> Transform::get_matrix() const {
  auto* o = _object.get();
  return o ? make<geom::Matrix>(o->matrix()) : make<geom::Matrix>();
}

Ref<geom::Matrix> Transform::set_matrix(const Ref<geom::Matrix>& value) {
  // The reference is resolved once and held for the test and the call. A null value leaves the
  // object's matrix as it was, and the argument is returned either way.
  if (auto* o = _object.get(); o && value) o->setMatrix(*value);
  return value;
}

Ref<geom::ColorTransform> Transform::get_colorTransform() const {
  auto* o = _object.get();
  return o ? make<geom::ColorTransform>(o->colorTransform()) : make<geom::ColorTransform>();
}

Ref<geom::ColorTransform> Transform::set_colorTransform(const Ref<geom::ColorTransform>& value) {
  if (auto* o = _object.get(); o && value) o->setColorTransform(*value);
  return value;
}

Ref<geom::Matrix> Transform::get_concatenatedMatrix() const {
  auto* o = _object.get();
  return o ? make<geom::Matrix>(o->concatenatedMatrix()) : make<geom::Matrix>();
}

Ref<geom::ColorTransform> Transform::get_concatenatedColorTransform() const {
  auto* o = _object.get();
  return o ? make<geom::ColorTransform>(o->concatenatedColorTransform()) : make<geom::ColorTransform>();
}

}  // namespace platform::display

RT_REFLECT(platform::display::Transform, "openfl.geom.Transform") {
  c.property("matrix", &Transform::get_matrix, &Transform::set_matrix);
  c.property("colorTransform", &Transform::get_colorTransform, &Transform::set_colorTransform);
  c.property("concatenatedMatrix", &Transform::get_concatenatedMatrix);
  c.property("concatenatedColorTransform", &Transform::get_concatenatedColorTransform);
}
