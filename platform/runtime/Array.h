#pragma once
// A shared, growable list of values. Reads outside it give null; writing past
// the end grows it; writing at a negative index is ignored.

#include <initializer_list>
#include <iterator>
#include <vector>

#include "platform/runtime/ArrayItems.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/NodePool.h"

namespace platform::rt {

class Array final : public IArray {
  RT_DECLARE_CLASS(Array, IArray)
 public:
  // A few elements live in the array's own node, more in the thread's node
  // pool: a parsed chart holds tens of thousands of small arrays.
  using Items = ArrayItems;

  // Not defaulted: make<Array>() would then zero the whole node before
  // constructing it, and a parsed chart makes tens of thousands.
  Array() noexcept {}
  Array(std::initializer_list<Value> values) : items(values) {}
  explicit Array(Items values) noexcept : items(std::move(values)) {}
  explicit Array(std::vector<Value> values)
      : items(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end())) {}
  ~Array() override;

  static void* operator new(size_t bytes) { return NodePool::allocate(bytes); }
  static void operator delete(void* p, size_t bytes) noexcept { NodePool::deallocate(p, bytes); }

  static Ref<Array> of(std::initializer_list<Value> values) { return make<Array>(values); }
  // A new Array holding the elements of any array (a copy).
  static Ref<Array> copyOf(const IArray& source);

  int32_t get_length() const noexcept override { return static_cast<int32_t>(items.size()); }
  Value at(int32_t index) const;
  void setAt(int32_t index, Value v);
  void push(Value v) { items.push_back(std::move(v)); }
  Value pop();
  // First index by Value equality, or -1.
  int32_t indexOf(const Value& v) const;

  Value read(int32_t index) const override { return at(index); }
  void write(int32_t index, const Value& v) override { setAt(index, v); }
  int32_t pushValue(const Value& v) override;
  void insertValue(int32_t position, const Value& v) override;
  bool removeValue(const Value& v) override;
  int32_t indexOfValue(const Value& v) const override { return indexOf(v); }
  Value popValue() override { return pop(); }

  Items items;
};

}  // namespace platform::rt
