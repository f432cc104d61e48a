#pragma once
// The generic last-in-first-out recycling pool. Entries at `_count` and above
// are stale references to objects handed out again; later returns overwrite
// them. A pool lives as long as the program.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/util/IFlxDestroyable.h"
#include "engine/util/IFlxPool.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

template <class T>
class FlxPool : public IFlxPool {
  RT_DECLARE_TEMPLATE_CLASS(FlxPool, IFlxPool, poolClassName())
 public:
  explicit FlxPool(const platform::rt::ClassInfo* cls = &T::static_class()) : _class(cls) {}

  platform::rt::Ref<T> get() {
    if (_count == 0) return createInstance();
    --_count;
    return _pool[_count];
  }

  // Ignores a null object and one already in the live part of the pool.
  void put(const platform::rt::Ref<T>& obj) {
    if (!obj) return;
    auto it = std::find(_pool.begin(), _pool.end(), obj);
    if (it != _pool.end() && (it - _pool.begin()) < _count) return;
    store(obj);
  }

  // Trusts the caller that `obj` is not pooled already.
  void putUnsafe(const platform::rt::Ref<T>& obj) {
    if (obj) store(obj);
  }

  void preAllocate(int32_t count) override {
    for (int32_t i = 0; i < count; ++i) place(createInstance());
  }

  // Empties the pool and hands back the old storage, stale entries included.
  std::vector<platform::rt::Ref<T>> clear() {
    _count = 0;
    return std::exchange(_pool, {});
  }

  int32_t get_length() const override { return _count; }

  static void rt_reflect(platform::rt::ClassBuilder<FlxPool>& c) {
    c.method("get", &FlxPool::get);
    c.method("put", &FlxPool::put);
    c.method("putUnsafe", &FlxPool::putUnsafe);
    c.method("preAllocate", &FlxPool::preAllocate);
    c.method("clear", &FlxPool::clear);
    c.property("length", &FlxPool::get_length);
    c.field("_pool", &FlxPool::_pool);
    c.field("_count", &FlxPool::_count);
  }

  // Returns kept at most. Every sprite a long song destroys hands its points
  // back; without a bound the pool would keep them all, and grow its list
  // (an allocation in the middle of play) each time it doubled. Filling it
  // on purpose (`preAllocate`) is not bounded.
  static constexpr int32_t kMaxIdle = 4096;

  std::vector<platform::rt::Ref<T>> _pool;
  const platform::rt::ClassInfo* _class;
  int32_t _count = 0;

 private:
  static std::string poolClassName() {
    std::string name = "FlxPool_" + T::static_class().get_name();
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
  }

  platform::rt::Ref<T> createInstance() {
    if (_class && _class->get_canCreate())
      if (auto made = _class->create().template cast<T>()) return made;
    return platform::rt::make<T>();
  }

  void store(const platform::rt::Ref<T>& obj) {
    obj->destroy();
    if (_count >= kMaxIdle) return;  // let go: freed once nothing else holds it
    place(obj);
  }

  void place(const platform::rt::Ref<T>& obj) {
    // Its whole list at once, so the returns of play never grow it.
    if (_pool.capacity() < static_cast<size_t>(kMaxIdle)) _pool.reserve(kMaxIdle);
    if (_count == static_cast<int32_t>(_pool.size())) _pool.push_back(obj);
    else _pool[_count] = obj;
    ++_count;
  }
};

}  // namespace flixel::util
