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
//
// Threads: reference counts are plain ints, so no Ref, WeakRef, Value or
// Callable ever crosses a thread. An object belongs to the thread that made
// it (the main thread for every engine and game object); a worker (a
// decoder, a network client) hands plain data (bytes, numbers, strings) to
// the main thread through a buffer guarded by a mutex, and the main thread
// makes the objects. Debug builds record the owning thread at creation and
// abort when a count changes on another thread.
//
// Leaks: reference counting frees nothing that sits in a cycle. Debug builds
// keep a live count per class of every object made through make<T>()
// (ClassInfo::get_liveCount), so a test can check that counts come back to
// their baseline.

#include <cstdint>

#ifndef NDEBUG
#define RT_DEBUG_OBJECTS 1
#else
#define RT_DEBUG_OBJECTS 0
#endif

namespace platform::rt {

class ClassInfo;

namespace detail {
// One address per thread: cheap to take, unique while the thread lives.
inline const void* currentThreadToken() noexcept {
  static thread_local char token;
  return &token;
}
[[noreturn]] void objectUsedOffThread(const void* object);
}  // namespace detail

// Shared block that outlives the object while weak references point at it.
struct WeakBlock {
  int count = 1;      // weak references plus one for the living object
  bool alive = true;

  void acquire() noexcept { ++count; }
  // Drops one count and frees the block with the last. Kept out of line:
  // once the deletion is inlined next to another reference's use of the
  // same block, GCC cannot follow the count and reports a use after free
  // that cannot happen.
  static void release(WeakBlock* block) noexcept;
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

  void retain() const noexcept {
    checkThread();
    ++_refCount;
  }
  void release() const noexcept {
    checkThread();
    if (--_refCount == 0) delete this;
  }
  int get_refCount() const noexcept { return _refCount; }

  WeakBlock* weakBlock() const;

  // Counts the object as a live instance of its class until it is freed
  // (make<T>() calls it; debug builds only).
#if RT_DEBUG_OBJECTS
  void countAsLive() const noexcept;
#else
  void countAsLive() const noexcept {}
#endif

 private:
  void checkThread() const noexcept {
#if RT_DEBUG_OBJECTS
    if (_ownerThread != detail::currentThreadToken()) detail::objectUsedOffThread(this);
#endif
  }

  mutable int _refCount = 1;
  mutable WeakBlock* _weak = nullptr;
#if RT_DEBUG_OBJECTS
  const void* _ownerThread = detail::currentThreadToken();
  mutable const ClassInfo* _counted = nullptr;
#endif
};

}  // namespace platform::rt
