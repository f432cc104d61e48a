#pragma once
// Operations on growable arrays beyond the array's own. Removal helpers trade
// order for constant time.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/runtime/Array.h"

namespace flixel::util {

class FlxArrayUtil {
 public:
  // Shrinks by popping; never grows; a negative length changes nothing.
  template <class T>
  static std::vector<T>& setLength(std::vector<T>& array, int32_t newLength) {
    if (newLength < 0) return array;
    while (array.size() > static_cast<size_t>(newLength)) array.pop_back();
    return array;
  }

  // The element at `index` takes the last element's value; the last goes.
  template <class T>
  static std::vector<T>& swapAndPop(std::vector<T>& array, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size()) return array;
    array[index] = array.back();
    array.pop_back();
    return array;
  }

  template <class T, class E>
  static std::vector<T>& fastSplice(std::vector<T>& array, const E& element) {
    auto it = std::find(array.begin(), array.end(), element);
    if (it != array.end()) swapAndPop(array, static_cast<int32_t>(it - array.begin()));
    return array;
  }

  template <class T>
  static std::vector<T>& clearArray(std::vector<T>& array) {
    while (!array.empty()) array.pop_back();
    return array;
  }
  // Dynamic arrays may nest: with `recursive`, nested arrays are cleared too.
  static platform::rt::Ref<platform::rt::Array> clearArray(const platform::rt::Ref<platform::rt::Array>& array,
                                                           bool recursive = false);

  template <class T>
  static std::vector<T> flatten2DArray(const std::vector<std::vector<T>>& array) {
    std::vector<T> out;
    for (auto& row : array) out.insert(out.end(), row.begin(), row.end());
    return out;
  }

  // Null arrays: both null are equal, one null is not.
  template <class T>
  static bool equals(const std::vector<T>* array1, const std::vector<T>* array2) {
    if (!array1 || !array2) return array1 == array2;
    return *array1 == *array2;
  }
  static bool equals(const platform::rt::Ref<platform::rt::Array>& array1,
                     const platform::rt::Ref<platform::rt::Array>& array2);

  // The zero value of T for an empty array.
  template <class T>
  static T last(const std::vector<T>& array) {
    return array.empty() ? T{} : array.back();
  }

  template <class T, class E>
  static bool contains(const std::vector<T>& array, const E& element) {
    return std::find(array.begin(), array.end(), element) != array.end();
  }

  // A null array is replaced by a new one; either way the element is appended.
  static platform::rt::Ref<platform::rt::Array> safePush(platform::rt::Ref<platform::rt::Array> array,
                                                         platform::rt::Value element);
};

}  // namespace flixel::util
