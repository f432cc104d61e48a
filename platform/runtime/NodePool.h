#pragma once
// Small blocks for the nodes of dynamic trees (arrays, records and their
// element buffers): a parsed chart is tens of thousands of them, made and
// freed together, and one heap call each cost more than the JSON parse
// itself. Blocks come in sizes of 16-byte steps up to LARGEST_BLOCK; larger
// requests go straight to operator new.
//
// Each thread takes from and gives back to its own pool, with no lock. A
// block may be freed on another thread than the one that made it: it joins
// that thread's pool, since slabs are never handed back to the heap. So the
// memory kept is the most the program ever held in such nodes at once, and
// is reused from then on. A thread that ends hands its free blocks to the
// threads that live on.
//
// Under AddressSanitizer the pool only forwards to operator new and delete,
// so a use after free or an overflow of a node is still caught; a NodePool
// made by hand pools even then, for the tests of the pool itself.

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RT_NODE_POOL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RT_NODE_POOL_SANITIZED 1
#endif
#endif
#ifndef RT_NODE_POOL_SANITIZED
#define RT_NODE_POOL_SANITIZED 0
#endif

namespace platform::rt {

class NodePool {
 public:
  static constexpr size_t LARGEST_BLOCK = 1024;
  static constexpr size_t BLOCK_ALIGNMENT = 16;
  // False where the thread pools forward to the heap (sanitizer builds).
  static constexpr bool POOLING = !RT_NODE_POOL_SANITIZED;

  constexpr NodePool() noexcept = default;
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  // The calling thread's pool, or the heap when not POOLING. `bytes` of a
  // deallocation must be those of its allocation.
  static void* allocate(size_t bytes) {
    if constexpr (POOLING) return threadPool().take(bytes);
    return ::operator new(bytes);
  }
  static void deallocate(void* p, size_t bytes) noexcept {
    if constexpr (POOLING) {
      threadPool().give(p, bytes);
    } else {
      heapDelete(p, bytes);
    }
  }

  // This pool's block of `bytes` (operator new's above LARGEST_BLOCK).
  void* take(size_t bytes) {
    if (bytes - 1 >= LARGEST_BLOCK) return ::operator new(bytes);  // 0 wraps round
    SizeClass& c = _classes[classOf(bytes)];
    if (Block* b = c.free) {
      c.free = b->next;
      // A free list is a chain of pointers through memory a whole freed
      // tree may have pushed out of the cache: fetching the next block now
      // overlaps its wait with the caller's work on this one.
      __builtin_prefetch(c.free, 1);
      return b;
    }
    return takeFresh(c, classOf(bytes));
  }
  void give(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes - 1 >= LARGEST_BLOCK) {
      heapDelete(p, bytes);
      return;
    }
    SizeClass& c = _classes[classOf(bytes)];
    Block* b = static_cast<Block*>(p);
    b->next = c.free;
    c.free = b;
  }

  // Hands every free block of this pool to the pools of other threads (a
  // thread's own pool does so as the thread ends).
  void disown() noexcept;

  // Relinks every free list in address order. Blocks come back in the order
  // their trees were freed, so after a long mixed use a list jumps about the
  // slabs, and a big tree made from it lands scattered; in address order it
  // is laid out as a fresh pool would lay it. Walks and sorts the lists:
  // for a quiet moment (between screens, before a measurement), not a frame.
  void sortFreeBlocks();
  static void sortThreadFreeBlocks() {
    if constexpr (POOLING) threadPool().sortFreeBlocks();
  }

  // Free blocks waiting in this pool, all sizes together (for tests and
  // figures; walks the lists).
  size_t get_freeBlocks() const noexcept;

 private:
  // The sized form of operator delete lets the heap skip looking the block
  // up, but clang leaves it out unless asked (-fsized-deallocation), so the
  // plain form stands in where the compiler does not provide it.
  static void heapDelete(void* p, [[maybe_unused]] size_t bytes) noexcept {
#if defined(__cpp_sized_deallocation)
    ::operator delete(p, bytes);
#else
    ::operator delete(p);
#endif
  }

  struct Block {
    Block* next;
  };
  struct SizeClass {
    Block* free = nullptr;
    // The unused end of the class's newest slab, cut into blocks on demand.
    char* fresh = nullptr;
    char* freshEnd = nullptr;
    size_t nextSlabBytes = 0;
  };
  static constexpr size_t CLASSES = LARGEST_BLOCK / BLOCK_ALIGNMENT;

  static constexpr size_t classOf(size_t bytes) noexcept { return (bytes - 1) / BLOCK_ALIGNMENT; }
  static constexpr size_t blockBytes(size_t sizeClass) noexcept { return (sizeClass + 1) * BLOCK_ALIGNMENT; }

  static NodePool& threadPool() noexcept { return _thisThread; }
  void* takeFresh(SizeClass& c, size_t sizeClass);
  void newSlab(SizeClass& c, size_t sizeClass);

  SizeClass _classes[CLASSES];

  static thread_local NodePool _thisThread;
};

// Constant-initialised and trivially destroyed, so reaching it costs no
// guard; the hand-over at thread end is registered on a slab's first use.
inline constinit thread_local NodePool NodePool::_thisThread;

}  // namespace platform::rt
