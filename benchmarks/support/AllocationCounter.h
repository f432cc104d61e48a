#pragma once
// Counts heap allocations made through operator new, for benchmarks that must
// allocate nothing once warm. The benchmark program replaces the global
// operators once (AllocationCounter.cpp); every benchmark reads this counter.

#include <atomic>
#include <cstdint>

namespace bench {

extern std::atomic<int64_t> allocations;

// Allocations made so far; subtract two readings around the measured work.
inline int64_t allocationsSoFar() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bench
