#include "platform/runtime/Object.h"

#include "platform/runtime/ClassInfo.h"

namespace platform::rt {

Object::~Object() {
  if (_weak) {
    _weak->alive = false;
    if (--_weak->count == 0) delete _weak;
  }
}

WeakBlock* Object::weakBlock() const {
  if (!_weak) _weak = new WeakBlock();
  return _weak;
}

ClassInfo& Object::static_class() {
  static ClassInfo info("Object", nullptr);
  return info;
}

}  // namespace platform::rt
