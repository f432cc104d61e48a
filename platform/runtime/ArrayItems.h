#pragma once
// The elements of an Array: a vector of values whose first few live inside
// the array's own node, so that a small array (a chart's note is three
// numbers, and a chart is tens of thousands of notes) is one pool block
// rather than a node and a buffer, made and freed in one step. A longer
// list moves to a buffer from the thread's node pool.
//
// The interface is std::vector's, as much of it as arrays are used with;
// iterators are plain pointers. One difference: moving a list that still
// fits inside moves its elements, so pointers into the moved-from list do
// not follow them (std::vector hands its buffer over).

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/runtime/NodePool.h"
#include "platform/runtime/Value.h"

namespace platform::rt {

class ArrayItems {
 public:
  using value_type = Value;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = Value&;
  using const_reference = const Value&;
  using pointer = Value*;
  using const_pointer = const Value*;
  using iterator = Value*;
  using const_iterator = const Value*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  // Elements kept inside before a buffer is taken.
  static constexpr uint32_t INLINE_CAPACITY = 3;

  ArrayItems() noexcept : _data(inlineData()) {}
  ArrayItems(std::initializer_list<Value> values) : ArrayItems() { append(values.begin(), values.end()); }
  template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
  ArrayItems(It first, It last) : ArrayItems() {
    append(first, last);
  }
  explicit ArrayItems(size_t n) : ArrayItems() { resize(n); }
  ArrayItems(size_t n, const Value& v) : ArrayItems() { resize(n, v); }
  ArrayItems(const ArrayItems& other) : ArrayItems() { append(other.begin(), other.end()); }
  ArrayItems(ArrayItems&& other) noexcept : ArrayItems() { takeFrom(other); }
  ~ArrayItems() {
    destroy(_data, _data + _size);
    releaseBuffer();
  }

  ArrayItems& operator=(const ArrayItems& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  ArrayItems& operator=(ArrayItems&& other) noexcept {
    if (this != &other) {
      clear();
      releaseBuffer();
      takeFrom(other);
    }
    return *this;
  }
  ArrayItems& operator=(std::initializer_list<Value> values) {
    assign(values.begin(), values.end());
    return *this;
  }

  // ---- size and access ----
  size_t size() const noexcept { return _size; }
  bool empty() const noexcept { return _size == 0; }
  size_t capacity() const noexcept { return _capacity; }
  size_t max_size() const noexcept { return UINT32_MAX; }

  Value* data() noexcept { return _data; }
  const Value* data() const noexcept { return _data; }
  iterator begin() noexcept { return _data; }
  iterator end() noexcept { return _data + _size; }
  const_iterator begin() const noexcept { return _data; }
  const_iterator end() const noexcept { return _data + _size; }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  Value& operator[](size_t i) noexcept { return _data[i]; }
  const Value& operator[](size_t i) const noexcept { return _data[i]; }
  Value& at(size_t i) {
    if (i >= _size) throw std::out_of_range("ArrayItems::at");
    return _data[i];
  }
  const Value& at(size_t i) const {
    if (i >= _size) throw std::out_of_range("ArrayItems::at");
    return _data[i];
  }
  Value& front() noexcept { return _data[0]; }
  const Value& front() const noexcept { return _data[0]; }
  Value& back() noexcept { return _data[_size - 1]; }
  const Value& back() const noexcept { return _data[_size - 1]; }

  // ---- growth ----
  void reserve(size_t n) {
    if (n > _capacity) moveTo(n);
  }
  void shrink_to_fit() noexcept {}
  void resize(size_t n);
  void resize(size_t n, const Value& v);
  void clear() noexcept {
    destroy(_data, _data + _size);
    _size = 0;
  }
  // clear() for a list none of whose elements holds anything to let go,
  // which the caller has checked already: their ends would do nothing, so
  // they are not visited again.
  void clearPlain() noexcept {
    assert(std::all_of(begin(), end(), [](const Value& v) { return v.releasesNothing(); }));
    _size = 0;
  }

  // ---- at the end ----
  template <class... A>
  Value& emplace_back(A&&... args) {
    if (_size == _capacity) return growEmplace(std::forward<A>(args)...);
    Value* slot = ::new (static_cast<void*>(_data + _size)) Value(std::forward<A>(args)...);
    ++_size;
    return *slot;
  }
  void push_back(const Value& v) { emplace_back(v); }
  void push_back(Value&& v) { emplace_back(std::move(v)); }
  void pop_back() noexcept {
    --_size;
    _data[_size].~Value();
  }

  // Fills room made ahead with reserve(), element by element, without
  // checking for growth: a reader that knows how many elements come makes
  // each in place. The list's size follows each element made, so a throw
  // part way leaves it holding those; adding past the room is an error.
  class Appender {
   public:
    explicit Appender(ArrayItems& items) noexcept
        : _items(items), _next(items._data + items._size), _size(items._size) {}
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    template <class... A>
    void emplace(A&&... args) {
      assert(_size < _items._capacity);
      ::new (static_cast<void*>(_next)) Value(std::forward<A>(args)...);
      ++_next;
      _items._size = ++_size;
    }

   private:
    ArrayItems& _items;
    // Kept here, not read back from the list: a Value's kind is a byte,
    // which may alias anything, so the list's own fields would be read
    // again after each element.
    Value* _next;
    uint32_t _size;
  };

  // ---- anywhere ----
  template <class... A>
  iterator emplace(const_iterator position, A&&... args) {
    const size_t at = index(position);
    emplace_back(std::forward<A>(args)...);
    std::rotate(_data + at, _data + _size - 1, _data + _size);
    return _data + at;
  }
  iterator insert(const_iterator position, const Value& v) { return emplace(position, v); }
  iterator insert(const_iterator position, Value&& v) { return emplace(position, std::move(v)); }
  iterator insert(const_iterator position, size_t n, const Value& v) {
    const size_t at = index(position);
    const size_t oldSize = _size;
    resize(_size + n, v);
    std::rotate(_data + at, _data + oldSize, _data + _size);
    return _data + at;
  }
  template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
  iterator insert(const_iterator position, It first, It last) {
    const size_t at = index(position);
    const size_t oldSize = _size;
    ArrayItems added(first, last);  // the range may lie in this list
    reserve(size_t{_size} + added.size());
    for (Value& v : added) emplace_back(std::move(v));
    std::rotate(_data + at, _data + oldSize, _data + _size);
    return _data + at;
  }
  iterator insert(const_iterator position, std::initializer_list<Value> values) {
    return insert(position, values.begin(), values.end());
  }
  iterator erase(const_iterator position) { return erase(position, position + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    Value* from = _data + index(first);
    Value* to = _data + index(last);
    if (from != to) {
      Value* newEnd = std::move(to, end(), from);
      destroy(newEnd, end());
      _size = static_cast<uint32_t>(newEnd - _data);
    }
    return from;
  }

  template <class It, class = std::enable_if_t<!std::is_integral_v<It>>>
  void assign(It first, It last) {
    ArrayItems fresh(first, last);  // the range may lie in this list
    *this = std::move(fresh);
  }
  void assign(size_t n, const Value& v) { *this = ArrayItems(n, v); }
  void assign(std::initializer_list<Value> values) { assign(values.begin(), values.end()); }

  void swap(ArrayItems& other) noexcept {
    if (this == &other) return;
    ArrayItems held(std::move(other));
    other = std::move(*this);
    *this = std::move(held);
  }
  friend void swap(ArrayItems& a, ArrayItems& b) noexcept { a.swap(b); }

  friend bool operator==(const ArrayItems& a, const ArrayItems& b) noexcept {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  Value* inlineData() noexcept { return _inline; }
  bool isInline() const noexcept { return _data == _inline; }
  size_t index(const_iterator position) const noexcept { return static_cast<size_t>(position - _data); }
  static void destroy(Value* first, Value* last) noexcept {
    for (; first != last; ++first) first->~Value();
  }

  template <class It>
  void append(It first, It last) {
    if constexpr (std::is_base_of_v<std::forward_iterator_tag, typename std::iterator_traits<It>::iterator_category>)
      reserve(_size + static_cast<size_t>(std::distance(first, last)));
    for (; first != last; ++first) emplace_back(*first);
  }

  // The next capacity for `needed` elements: doubling keeps appends cheap.
  size_t grownCapacity(size_t needed) const {
    if (needed > max_size()) throw std::length_error("ArrayItems: too many elements");
    return std::min<size_t>(std::max<size_t>(needed, size_t{_capacity} * 2), max_size());
  }

  // The element is made in the new buffer before the old ones move, since
  // the arguments may be one of them.
  template <class... A>
  Value& growEmplace(A&&... args) {
    const size_t capacity = grownCapacity(size_t{_size} + 1);
    Value* buffer = static_cast<Value*>(NodePool::allocate(capacity * sizeof(Value)));
    Value* slot;
    try {
      slot = ::new (static_cast<void*>(buffer + _size)) Value(std::forward<A>(args)...);
    } catch (...) {
      NodePool::deallocate(buffer, capacity * sizeof(Value));
      throw;
    }
    adopt(buffer, capacity);
    ++_size;
    return *slot;
  }

  void moveTo(size_t capacity);
  // Moves the elements into `buffer` of `capacity` and makes it the storage.
  void adopt(Value* buffer, size_t capacity) noexcept;
  void releaseBuffer() noexcept {
    if (!isInline()) NodePool::deallocate(_data, size_t{_capacity} * sizeof(Value));
    _data = inlineData();
    _capacity = INLINE_CAPACITY;
  }
  // Takes the elements of `other`, leaving it empty; this list is empty and
  // inline.
  void takeFrom(ArrayItems& other) noexcept;

  Value* _data;
  uint32_t _size = 0;
  uint32_t _capacity = INLINE_CAPACITY;
  // Constructed element by element as the list fills.
  union {
    Value _inline[INLINE_CAPACITY];
  };
};

}  // namespace platform::rt
