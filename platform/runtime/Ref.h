#pragma once
// Strong, intrusive reference to an Object (or subclass).

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/runtime/Object.h"

namespace platform::rt {

template <class T>
class Ref {
 public:
  using element_type = T;
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  // Takes a new strong reference (also valid on `this`).
  Ref(T* p) noexcept : _p(p) { if (_p) _p->retain(); }
  Ref(const Ref& o) noexcept : Ref(o._p) {}
  Ref(Ref&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) noexcept : Ref(o.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(Ref<U>&& o) noexcept : _p(o.detach()) {}
  ~Ref() { if (_p) _p->release(); }

  Ref& operator=(Ref o) noexcept {
    std::swap(_p, o._p);
    return *this;
  }

  // Wraps a pointer whose creation count is handed over (see make<T>).
  static Ref adopt(T* p) noexcept {
    Ref r;
    r._p = p;
    return r;
  }
  T* detach() noexcept { return std::exchange(_p, nullptr); }

  T* get() const noexcept { return _p; }
  T* operator->() const noexcept { return _p; }
  T& operator*() const noexcept { return *_p; }
  explicit operator bool() const noexcept { return _p != nullptr; }

  template <class U>
  Ref<U> cast() const noexcept { return Ref<U>(dynamic_cast<U*>(_p)); }

  friend bool operator==(const Ref& a, const Ref& b) noexcept { return a._p == b._p; }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a._p == nullptr; }
  friend bool operator==(const Ref& a, const T* b) noexcept { return a._p == b; }

 private:
  T* _p = nullptr;
};

// Creates an object and runs its second construction phase.
template <class T, class... A>
Ref<T> make(A&&... args) {
  Ref<T> r = Ref<T>::adopt(new T(std::forward<A>(args)...));
  r->countAsLive();
  r->constructed();
  return r;
}

}  // namespace platform::rt

template <class T>
struct std::hash<platform::rt::Ref<T>> {
  size_t operator()(const platform::rt::Ref<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
