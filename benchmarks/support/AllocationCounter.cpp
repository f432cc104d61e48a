// The benchmark program's one replacement of the global allocation
// operators: every allocation bumps the shared counter.

#include "benchmarks/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace bench {
std::atomic<int64_t> allocations{0};
}

// Kept out of line, so the compiler does not pair inlined malloc and free
// calls with the operators it sees elsewhere.
__attribute__((noinline)) void* operator new(std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) { return ::operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
