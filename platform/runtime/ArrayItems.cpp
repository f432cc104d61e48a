/*
 * Resizes the list and moves its elements between inline slots and pool buffers. Growth goes
 * through moveTo(), which allocates, and adopt(), which relocates; takeFrom() serves moves between
 * lists.
 */
#include "platform/runtime/ArrayItems.h"

namespace platform::rt {

void ArrayItems::resize(size_t n) {
  if (n <= _size) {
    destroy(_data + n, end());
    _size = static_cast<uint32_t>(n);
    return;
  }
  // Growing a full inline list of 3 to 5 takes a capacity of 6, the larger of 5 and twice 3.
  if (n > _capacity) moveTo(grownCapacity(n));
  for (; _size < n; ++_size) ::new (static_cast<void*>(_data + _size)) Value();
}

void ArrayItems::resize(size_t n, const Value& v) {
  if (n <= _size) {
    resize(n);
    return;
  }
  const Value fill(v);  // `v` may be one of the elements that move
  if (n > _capacity) moveTo(grownCapacity(n));
  for (; _size < n; ++_size) ::new (static_cast<void*>(_data + _size)) Value(fill);
}

void ArrayItems::moveTo(size_t capacity) {
  if (capacity > max_size()) throw std::length_error("ArrayItems: too many elements");
  adopt(static_cast<Value*>(NodePool::allocate(capacity * sizeof(Value))), capacity);
}

void ArrayItems::adopt(Value* buffer, size_t capacity) noexcept {
  for (uint32_t i = 0; i < _size; ++i) {
    ::new (static_cast<void*>(buffer + i)) Value(std::move(_data[i]));
    _data[i].~Value();
  }
  // Must come before the two assignments, since it frees the old buffer and resets both fields.
  releaseBuffer();
  _data = buffer;
  _capacity = static_cast<uint32_t>(capacity);
}

void ArrayItems::takeFrom(ArrayItems& other) noexcept {
  if (other.isInline()) {
    for (uint32_t i = 0; i < other._size; ++i) {
      ::new (static_cast<void*>(_inline + i)) Value(std::move(other._inline[i]));
      other._inline[i].~Value();
    }
    _size = other._size;
    other._size = 0;
    return;
  }
  _data = other._data;
  _size = other._size;
  _capacity = other._capacity;
  // Back to its inline slots, so that `other` does not free the buffer taken here.
  other._data = other.inlineData();
  other._size = 0;
  other._capacity = INLINE_CAPACITY;
}

}  // namespace platform::rt
