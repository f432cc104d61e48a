#pragma once
// A shared, growable list of values. Reads outside it give null; writing past
// the end grows it; writing at a negative index is ignored.

#include <initializer_list>
#include <vector>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace platform::rt {

class Array : public Object {
  RT_DECLARE_CLASS(Array, Object)
 public:
  Array() = default;
  Array(std::initializer_list<Value> values) : items(values) {}
  explicit Array(std::vector<Value> values) : items(std::move(values)) {}

  static Ref<Array> of(std::initializer_list<Value> values) { return make<Array>(values); }

  int32_t get_length() const noexcept { return static_cast<int32_t>(items.size()); }
  Value at(int32_t index) const;
  void setAt(int32_t index, Value v);
  void push(Value v) { items.push_back(std::move(v)); }
  Value pop();
  // First index by Value equality, or -1.
  int32_t indexOf(const Value& v) const;

  std::vector<Value> items;
};

}  // namespace platform::rt
