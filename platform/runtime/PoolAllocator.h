#pragma once
// A standard allocator over the calling thread's NodePool: the element
// buffers of arrays and records come from it, so a tree of small containers
// costs no heap call per node once the pool is warm. Stateless: any two
// compare equal, so containers swap and move their buffers freely.

#include <cstddef>
#include <limits>
#include <new>

#include "platform/runtime/NodePool.h"

namespace platform::rt {

template <class T>
class PoolAllocator {
 public:
  using value_type = T;
  static_assert(alignof(T) <= NodePool::BLOCK_ALIGNMENT, "pool blocks are aligned to 16 bytes");

  PoolAllocator() noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(NodePool::allocate(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { NodePool::deallocate(p, n * sizeof(T)); }

  friend bool operator==(const PoolAllocator&, const PoolAllocator&) noexcept { return true; }
};

}  // namespace platform::rt
