#pragma once
// Copies a range into a vector that is refilled every frame with lists of
// varying length. `assign` alone grows a vector to the exact new length, so
// a buffer shared by batches of slowly rising sizes reallocates at every new
// maximum; growing by at least double settles after a few frames. Buffers
// handed lists by whichever batch comes next (pooled items, kept snapshots)
// see each other's sizes: one that grows goes straight to the largest list
// seen so far by any of its kind (up to a cap), so they settle together.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <vector>

namespace platform::rt {

// The largest list a growing buffer of T was given, for every buffer.
template <class T>
inline std::atomic<size_t> largestGrowingList{0};

// Room for `length` elements, grown as above.
template <class T>
void reserveGrowing(std::vector<T>& target, size_t length) {
  if (length <= target.capacity()) return;
  constexpr size_t kShareUpTo = size_t{1} << 16;
  size_t largest = largestGrowingList<T>.load(std::memory_order_relaxed);
  if (length > largest) {
    largestGrowingList<T>.store(length, std::memory_order_relaxed);
    largest = length;
  }
  target.reserve(std::max({length, target.capacity() * 2, std::min(largest, kShareUpTo)}));
}

template <class T, class It>
void assignGrowing(std::vector<T>& target, It first, It last) {
  const auto length = static_cast<size_t>(std::distance(first, last));
  if (length > target.capacity()) {
    target.clear();
    reserveGrowing(target, length);
  }
  target.assign(first, last);
}

template <class T>
void assignGrowing(std::vector<T>& target, const std::vector<T>& source) {
  if (&target != &source) assignGrowing(target, source.begin(), source.end());
}

}  // namespace platform::rt
