/*
 * Keeps the bookkeeping at both ends of an object's life: the weak block is made on first request,
 * and the destructor marks it dead before dropping the object's own count on it.
 */
#include "platform/runtime/Object.h"

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/ClassInfo.h"

namespace platform::rt {

Object::~Object() {
#if RT_DEBUG_OBJECTS
  // Uses the class saved by countAsLive(), since a virtual get_class() call here would already
  // answer for Object.
  if (_counted) _counted->countInstance(-1);
#endif
  if (_weak) {
    _weak->alive = false;
    WeakBlock::release(_weak);
  }
}

void WeakBlock::release(WeakBlock* block) noexcept {
  if (--block->count == 0) delete block;
}

WeakBlock* Object::weakBlock() const {
  if (!_weak) _weak = new WeakBlock();
  return _weak;
}

#if RT_DEBUG_OBJECTS
void Object::countAsLive() const noexcept {
  if (_counted) return;
  _counted = &get_class();
  _counted->countInstance(1);
}
#endif

namespace detail {
void objectUsedOffThread(const void* object) {
  std::fprintf(stderr, "Object %p: reference count changed off its owning thread\n", object);
  std::abort();
}
}  // namespace detail

ClassInfo& Object::static_class() {
  static ClassInfo info("Object", nullptr);
  return info;
}

}  // namespace platform::rt
