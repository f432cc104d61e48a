// The benchmark program's one replacement of the global allocation
// operators: every allocation bumps its thread's counter (and the shared one), and while a trace is
// on, the first few print their call stacks.

#include "benchmarks/support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
std::atomic<int64_t> allocations{0};
thread_local int64_t threadAllocations = 0;

namespace {
std::atomic<bool> tracing{false};
std::atomic<int64_t> traceBudget{0};
std::atomic<bool> budgetRead{false};
thread_local bool insideTrace = false;
// Only the thread that began the trace prints stacks.
thread_local bool tracingThread = false;

int64_t budgetFromEnvironment() {
  const char* text = std::getenv("DV_TRACE_ALLOCATIONS");
  return text ? std::atoll(text) : 0;
}

void printStack(std::size_t size) {
  if (insideTrace) return;  // backtrace itself may allocate on first use
  insideTrace = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  char header[64];
  const int length = std::snprintf(header, sizeof header, "--- allocation of %zu bytes\n", size);
  if (length > 0) (void)!write(STDERR_FILENO, header, static_cast<std::size_t>(length));
  backtrace_symbols_fd(frames + 1, depth - 1, STDERR_FILENO);
  insideTrace = false;
}
}  // namespace

void beginTrace() {
  if (!budgetRead.exchange(true)) {
    traceBudget = budgetFromEnvironment();
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder now, not inside a traced frame
  }
  tracing = traceBudget.load() > 0;
  tracingThread = true;
}
void endTrace() {
  tracing = false;
  tracingThread = false;
}
bool insideTraceThread() { return tracingThread; }

}  // namespace bench

// Kept out of line, so the compiler does not pair inlined malloc and free
// calls with the operators it sees elsewhere.
__attribute__((noinline)) void* operator new(std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench::threadAllocations;
  if (bench::insideTraceThread() && bench::tracing.load(std::memory_order_relaxed) &&
      bench::traceBudget.fetch_sub(1) > 0)
    bench::printStack(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) { return ::operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
