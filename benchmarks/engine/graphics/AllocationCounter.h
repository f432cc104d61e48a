#pragma once
// Counts heap allocations made through operator new, for benchmarks that
// must allocate nothing once warm. The counting operators are weak
// definitions (AnimationBench.cpp), so another replacement in the program
// wins; `available()` then reports that nothing can be counted.

#include <atomic>
#include <cstdint>

namespace graphicsbench {

extern std::atomic<int64_t> allocations;

inline bool available() {
  int64_t before = allocations.load();
  // Through a volatile pointer, so the pair is not optimised away.
  int* volatile probe = new int(1);
  delete probe;
  return allocations.load() != before;
}

}  // namespace graphicsbench
