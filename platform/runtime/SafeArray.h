#pragma once
// A vector whose reads outside it give the zero value and whose writes past
// the end grow it. Only for engine code that counts on reading zero out of
// range; everything else uses std::vector and real bounds.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace platform::rt {

template <class T>
class SafeArray {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  SafeArray() = default;
  SafeArray(std::initializer_list<T> items) : _items(items) {}
  explicit SafeArray(std::vector<T> items) : _items(std::move(items)) {}

  // T{} for any index outside [0, size).
  template <std::integral I>
  T at0(I index) const {
    if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, _items.size())) return T{};
    return _items[static_cast<std::size_t>(index)];
  }

  // Grows with T{} up to the index; a negative index is ignored.
  template <std::integral I>
  void setGrow(I index, T value) {
    if (std::cmp_less(index, 0)) return;
    auto i = static_cast<std::size_t>(index);
    if (i >= _items.size()) _items.resize(i + 1);
    _items[i] = std::move(value);
  }

  std::size_t size() const noexcept { return _items.size(); }
  int32_t length() const noexcept { return static_cast<int32_t>(_items.size()); }
  bool empty() const noexcept { return _items.empty(); }
  void push(T value) { _items.push_back(std::move(value)); }
  void clear() noexcept { _items.clear(); }

  T* data() noexcept { return _items.data(); }
  const T* data() const noexcept { return _items.data(); }
  std::vector<T>& items() noexcept { return _items; }
  const std::vector<T>& items() const noexcept { return _items; }

  iterator begin() noexcept { return _items.begin(); }
  iterator end() noexcept { return _items.end(); }
  const_iterator begin() const noexcept { return _items.begin(); }
  const_iterator end() const noexcept { return _items.end(); }

 private:
  std::vector<T> _items;
};

}  // namespace platform::rt
