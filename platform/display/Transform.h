#pragma once
// A view of one display object's matrix and colour transform. Reading gives
// copies; assigning copies the values into the object. The view holds its
// object weakly: once the object has gone it reads as identity and ignores
// writes.

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

namespace platform::display {

class DisplayObject;

class Transform : public platform::rt::Object {
  RT_DECLARE_CLASS(Transform, platform::rt::Object)
 public:
  explicit Transform(DisplayObject* object = nullptr);

  platform::rt::Ref<geom::Matrix> get_matrix() const;
  platform::rt::Ref<geom::Matrix> set_matrix(const platform::rt::Ref<geom::Matrix>& value);
  platform::rt::Ref<geom::ColorTransform> get_colorTransform() const;
  platform::rt::Ref<geom::ColorTransform> set_colorTransform(const platform::rt::Ref<geom::ColorTransform>& value);
  platform::rt::Ref<geom::Matrix> get_concatenatedMatrix() const;
  platform::rt::Ref<geom::ColorTransform> get_concatenatedColorTransform() const;

 private:
  platform::rt::WeakRef<DisplayObject> _object;
};

}  // namespace platform::display
