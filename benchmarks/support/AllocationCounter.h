#pragma once
// Counts heap allocations made through operator new, for benchmarks that must
// allocate nothing once warm. The benchmark program replaces the global
// operators once (AllocationCounter.cpp); every benchmark reads this counter.
// The count is the calling thread's own: threads left running by earlier
// benchmarks (audio streams, loaders) do not show up in a later one's frames.
//
// To find where a warm frame allocates, run the benchmark with
// DV_TRACE_ALLOCATIONS=N: the first N allocations made between
// `beginTrace()` and `endTrace()` print their call stacks to stderr
// (module and offset; `addr2line -Cfpe <program> <offset>` names them).

#include <atomic>
#include <cstdint>

namespace bench {

// This thread's allocations.
extern thread_local int64_t threadAllocations;
// Every thread's, for the rare figure that wants them all.
extern std::atomic<int64_t> allocations;

// Allocations this thread made so far; subtract two readings around the
// measured work.
inline int64_t allocationsSoFar() { return threadAllocations; }

// Around the measured work: stacks are printed only in between, and only when
// DV_TRACE_ALLOCATIONS asks for them.
void beginTrace();
void endTrace();

}  // namespace bench
