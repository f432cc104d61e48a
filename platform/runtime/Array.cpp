#include "platform/runtime/Array.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::rt {

Value Array::at(int32_t index) const {
  if (index < 0 || index >= get_length()) return Value();
  return items[index];
}

void Array::setAt(int32_t index, Value v) {
  if (index < 0) return;
  if (index >= get_length()) items.resize(static_cast<size_t>(index) + 1);
  items[index] = std::move(v);
}

Value Array::pop() {
  if (items.empty()) return Value();
  Value last = std::move(items.back());
  items.pop_back();
  return last;
}

int32_t Array::indexOf(const Value& v) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == v) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace platform::rt

RT_REFLECT(platform::rt::Array, "Array") {
  c.constructor<>();
  c.property("length", &Array::get_length);
  c.method("push", &Array::push);
  c.method("pop", &Array::pop);
  c.method("indexOf", &Array::indexOf);
}
