#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/NodePool.h"

using platform::rt::NodePool;

namespace {

// A pool made by hand pools in every build, sanitizers included, so its
// bookkeeping is checked here while the thread pools of a sanitizer build
// forward to the heap.
TEST(NodePoolTest, BlocksAreAlignedApartAndReusedBySize) {
  const size_t sizes[] = {1, 16, 17, 40, 120, 576, NodePool::LARGEST_BLOCK, NodePool::LARGEST_BLOCK + 1, 70000};
  NodePool pool;
  for (size_t bytes : sizes) {
    // Enough blocks to fill several slabs of the size.
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 700; ++i) {
      auto* p = static_cast<unsigned char*>(pool.take(bytes));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % NodePool::BLOCK_ALIGNMENT, 0u) << bytes;
      std::memset(p, i & 0xFF, bytes);
      blocks.push_back(p);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
      const unsigned char mark = static_cast<unsigned char>(i & 0xFF);
      ASSERT_EQ(blocks[i][0], mark) << bytes << " bytes: block " << i << " overlaps a later one";
      ASSERT_EQ(blocks[i][bytes - 1], mark) << bytes << " bytes: block " << i << " overlaps a later one";
    }
    for (unsigned char* p : blocks) pool.give(p, bytes);
    if (bytes > NodePool::LARGEST_BLOCK) continue;  // those went back to the heap
    // Freed blocks come back before any fresh memory, the last freed first.
    std::vector<unsigned char*> again;
    for (size_t i = 0; i < blocks.size(); ++i) again.push_back(static_cast<unsigned char*>(pool.take(bytes)));
    EXPECT_TRUE(std::equal(again.begin(), again.end(), blocks.rbegin())) << bytes;
    for (unsigned char* p : again) pool.give(p, bytes);
  }
}

TEST(NodePoolTest, AnEndedThreadsBlocksGoToTheLivingOnes) {
  NodePool ended;
  std::vector<void*> blocks;
  for (int i = 0; i < 50; ++i) blocks.push_back(ended.take(48));
  for (void* p : blocks) ended.give(p, 48);
  const size_t handedOn = ended.get_freeBlocks();
  ASSERT_GE(handedOn, blocks.size());
  ended.disown();
  EXPECT_EQ(ended.get_freeBlocks(), 0u);

  // The living pool's blocks of that size are the ended pool's, the unused
  // end of its slab included, before it makes a slab of its own.
  NodePool living;
  std::vector<void*> taken;
  for (size_t i = 0; i < handedOn; ++i) taken.push_back(living.take(48));
  EXPECT_EQ(living.get_freeBlocks(), 0u);
  for (void* p : blocks) EXPECT_NE(std::find(taken.begin(), taken.end(), p), taken.end());
  for (void* p : taken) living.give(p, 48);
}

// Blocks freed in a scrambled order come back in address order once the
// lists are sorted, every one of them, and sizes keep their own lists.
TEST(NodePoolTest, SortedFreeListsHandBlocksOutInAddressOrder) {
  NodePool pool;
  std::vector<void*> small, large;
  for (int i = 0; i < 300; ++i) small.push_back(pool.take(32));
  for (int i = 0; i < 40; ++i) large.push_back(pool.take(200));
  // Every third block, then the rest backwards: the lists jump about.
  auto scrambled = [](std::vector<void*> blocks) {
    std::vector<void*> order;
    for (size_t i = 0; i < blocks.size(); i += 3) order.push_back(blocks[i]);
    for (size_t i = blocks.size(); i-- > 0;)
      if (i % 3) order.push_back(blocks[i]);
    return order;
  };
  for (void* p : scrambled(small)) pool.give(p, 32);
  for (void* p : scrambled(large)) pool.give(p, 200);
  const size_t freeBefore = pool.get_freeBlocks();
  pool.sortFreeBlocks();
  EXPECT_EQ(pool.get_freeBlocks(), freeBefore);

  for (auto [blocks, bytes] : {std::pair{&small, size_t{32}}, std::pair{&large, size_t{200}}}) {
    std::vector<void*> again;
    for (size_t i = 0; i < blocks->size(); ++i) again.push_back(pool.take(bytes));
    std::vector<void*> expected = *blocks;
    std::sort(expected.begin(), expected.end(), std::less<void*>());
    EXPECT_EQ(again, expected) << bytes << " bytes";
    for (void* p : again) pool.give(p, bytes);
  }
}

}  // namespace
