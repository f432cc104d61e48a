#pragma once
// Copies a range into a vector that is refilled every frame with lists of
// varying length. `assign` alone grows a vector to the exact new length, so
// a buffer shared by batches of slowly rising sizes reallocates at every new
// maximum; growing by at least double settles after a few frames.

#include <algorithm>
#include <iterator>
#include <vector>

namespace platform::rt {

template <class T, class It>
void assignGrowing(std::vector<T>& target, It first, It last) {
  const auto length = static_cast<size_t>(std::distance(first, last));
  if (length > target.capacity()) {
    target.clear();
    target.reserve(std::max(length, target.capacity() * 2));
  }
  target.assign(first, last);
}

template <class T>
void assignGrowing(std::vector<T>& target, const std::vector<T>& source) {
  if (&target != &source) assignGrowing(target, source.begin(), source.end());
}

}  // namespace platform::rt
