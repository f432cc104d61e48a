#pragma once
// Non-owning reference that knows when its object has gone.

#include "platform/runtime/Ref.h"

namespace platform::rt {

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p) { reset(p); }
  WeakRef(const Ref<T>& r) { reset(r.get()); }
  WeakRef(const WeakRef& o) { copyFrom(o); }
  WeakRef& operator=(const WeakRef& o) {
    if (this != &o) { drop(); copyFrom(o); }
    return *this;
  }
  WeakRef& operator=(T* p) { reset(p); return *this; }
  ~WeakRef() { drop(); }

  void reset(T* p = nullptr) {
    drop();
    if (p) {
      _p = p;
      _block = static_cast<const Object*>(p)->weakBlock();
      _block->acquire();
    }
  }
  // The object, or null once it was freed.
  T* get() const { return (_block && _block->alive) ? _p : nullptr; }
  Ref<T> lock() const { return Ref<T>(get()); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  // Identity survives the object's death (for matching, never dereferenced).
  const void* identity() const { return _p; }

 private:
  void drop() {
    WeakBlock* block = _block;
    _block = nullptr;
    _p = nullptr;
    if (block) WeakBlock::release(block);
  }
  void copyFrom(const WeakRef& o) {
    _p = o._p;
    _block = o._block;
    if (_block) _block->acquire();
  }
  T* _p = nullptr;
  WeakBlock* _block = nullptr;
};

}  // namespace platform::rt
