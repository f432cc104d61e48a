#include "platform/runtime/NodePool.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace platform::rt {

namespace {

// A slab starts small, so a size a thread hardly uses costs little, and
// doubles as the class is used, so a big document takes few slabs.
constexpr size_t kFirstSlabBytes = 4096;
constexpr size_t kLargestSlabBytes = 256u << 10;
constexpr size_t kFirstSlabBlocks = 8;

// Free chains left by threads that ended, and every slab ever made (kept
// reachable: they are never handed back, by design).
struct Orphanage {
  std::mutex mutex;
  std::vector<void*> chains[NodePool::LARGEST_BLOCK / NodePool::BLOCK_ALIGNMENT];
  std::vector<void*> slabs;
  std::atomic<bool> waiting{false};
};

Orphanage& orphanage() {
  static Orphanage* kept = new Orphanage();  // outlives every thread's pool
  return *kept;
}

// Its end hands the thread's free blocks on; made on the thread's first slab.
struct ThreadEnd {
  NodePool* pool;
  ~ThreadEnd() { pool->disown(); }
};

}  // namespace

void* NodePool::takeFresh(SizeClass& c, size_t sizeClass) {
  Orphanage& o = orphanage();
  if (o.waiting.load(std::memory_order_relaxed)) {
    std::lock_guard lock(o.mutex);
    auto& chains = o.chains[sizeClass];
    if (!chains.empty()) {
      c.free = static_cast<Block*>(chains.back());
      chains.pop_back();
      Block* b = c.free;
      c.free = b->next;
      return b;
    }
  }
  const size_t bytes = blockBytes(sizeClass);
  if (c.freshEnd - c.fresh < static_cast<std::ptrdiff_t>(bytes)) newSlab(c, sizeClass);
  void* b = c.fresh;
  c.fresh += bytes;
  return b;
}

void NodePool::newSlab(SizeClass& c, size_t sizeClass) {
  if (this == &_thisThread) {
    static thread_local ThreadEnd end{this};
    (void)end;
  }
  // What is left of the old slab is too small for a block of this class
  // (slabs are whole multiples of it), so nothing is lost here.
  const size_t bytes = blockBytes(sizeClass);
  if (c.nextSlabBytes == 0) c.nextSlabBytes = std::max(kFirstSlabBytes, kFirstSlabBlocks * bytes);
  const size_t slabBytes = c.nextSlabBytes / bytes * bytes;
  char* slab = static_cast<char*>(::operator new(slabBytes));
  {
    Orphanage& o = orphanage();
    std::lock_guard lock(o.mutex);
    o.slabs.push_back(slab);
  }
  c.fresh = slab;
  c.freshEnd = slab + slabBytes;
  c.nextSlabBytes = std::min(c.nextSlabBytes * 2, kLargestSlabBytes);
}

void NodePool::disown() noexcept {
  Orphanage& o = orphanage();
  std::lock_guard lock(o.mutex);
  for (size_t i = 0; i < CLASSES; ++i) {
    SizeClass& c = _classes[i];
    const size_t bytes = blockBytes(i);
    for (; c.freshEnd - c.fresh >= static_cast<std::ptrdiff_t>(bytes); c.fresh += bytes) give(c.fresh, bytes);
    c.fresh = c.freshEnd = nullptr;
    if (!c.free) continue;
    try {
      o.chains[i].push_back(c.free);
    } catch (...) {
      continue;  // out of memory at a thread's end: those blocks stay unused
    }
    c.free = nullptr;
    o.waiting.store(true, std::memory_order_relaxed);
  }
}

void NodePool::sortFreeBlocks() {
  std::vector<Block*> blocks;
  for (SizeClass& c : _classes) {
    blocks.clear();
    for (Block* b = c.free; b; b = b->next) blocks.push_back(b);
    if (blocks.size() < 2) continue;
    std::sort(blocks.begin(), blocks.end(), std::less<Block*>());
    for (size_t i = 0; i + 1 < blocks.size(); ++i) blocks[i]->next = blocks[i + 1];
    blocks.back()->next = nullptr;
    c.free = blocks.front();
  }
}

size_t NodePool::get_freeBlocks() const noexcept {
  size_t n = 0;
  for (size_t i = 0; i < CLASSES; ++i) {
    for (Block* b = _classes[i].free; b; b = b->next) ++n;
    n += static_cast<size_t>(_classes[i].freshEnd - _classes[i].fresh) / blockBytes(i);
  }
  return n;
}

}  // namespace platform::rt
