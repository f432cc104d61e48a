#pragma once
// The root of every engine and game object.
//
// Ownership: objects are shared through intrusive reference counts (Ref<T>).
// A new object starts with a count of one that belongs to its creator; make<T>()
// adopts that count, so a Ref taken on `this` inside a constructor can never free
// the object early. An object that is never adopted (on the stack, a member by
// value) keeps that extra count and is never freed through a Ref.
// `destroy()` in the engine releases references early; it never frees memory
// someone still holds. Back links are WeakRef or plain pointers, never Ref.

#include <cstdint>

namespace platform::rt {

class ClassInfo;

// Shared block that outlives the object while weak references point at it.
struct WeakBlock {
  int count = 1;      // weak references plus one for the living object
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  // Runtime class record; every reflected class overrides this through
  // RT_DECLARE_CLASS.
  static ClassInfo& static_class();
  virtual const ClassInfo& get_class() const { return static_class(); }

  // Second construction phase, run by make<T>() once the most derived
  // constructor has finished, so virtual calls reach the subclass. A class
  // that needs virtual calls during construction overrides this, calls its
  // base's version first, then does what its constructor could not.
  virtual void constructed() {}

  void retain() const noexcept { ++_refCount; }
  void release() const noexcept {
    if (--_refCount == 0) delete this;
  }
  int get_refCount() const noexcept { return _refCount; }

  WeakBlock* weakBlock() const;

 private:
  mutable int _refCount = 1;
  mutable WeakBlock* _weak = nullptr;
};

}  // namespace platform::rt
