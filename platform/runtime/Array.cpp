#include "platform/runtime/Array.h"

#include <algorithm>

#include "platform/runtime/ClassBuilder.h"

namespace platform::rt {

// Freeing a tree chases pointers: element, node, the node's elements.
// Asking for all the elements' nodes before freeing any lets their loads
// overlap instead of each waiting its turn. A small array's elements live
// in its node, so the whole node is asked for, from its first line to its
// last, without reading it (a read would wait for it). The same pass finds
// an array of plain values (a chart's note), whose elements then need no
// second visit.
Array::~Array() {
  bool holdsAny = false;
  for (const Value& item : items) {
    if (item.releasesNothing()) continue;
    holdsAny = true;
    const auto* held = static_cast<const char*>(item.heldAddress());
    if (!held) continue;
    __builtin_prefetch(held);
    if (item.isArray()) {
      __builtin_prefetch(held + 48);
      __builtin_prefetch(held + sizeof(Array) - 1);
    }
  }
  if (!holdsAny) items.clearPlain();
}

int32_t IArray::indexOfValue(const Value& v) const {
  int32_t n = get_length();
  for (int32_t i = 0; i < n; ++i)
    if (read(i) == v) return i;
  return -1;
}

Ref<Array> Array::copyOf(const IArray& source) {
  if (auto* a = dynamic_cast<const Array*>(&source)) return make<Array>(a->items);
  auto out = make<Array>();
  int32_t n = source.get_length();
  out->items.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) out->items.push_back(source.read(i));
  return out;
}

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

int32_t Array::pushValue(const Value& v) {
  items.push_back(v);
  return get_length();
}

void Array::insertValue(int32_t position, const Value& v) {
  auto at = static_cast<size_t>(std::clamp(position, 0, get_length()));
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), v);
}

bool Array::removeValue(const Value& v) {
  int32_t i = indexOf(v);
  if (i < 0) return false;
  items.erase(items.begin() + i);
  return true;
}

}  // namespace platform::rt

RT_REFLECT(platform::rt::IArray, "platform.rt.IArray") {
  c.property("length", &IArray::get_length);
  c.method("push", &IArray::pushValue);
  c.method("insert", &IArray::insertValue);
  c.method("remove", &IArray::removeValue);
  c.method("indexOf", &IArray::indexOfValue);
  c.method("pop", &IArray::popValue);
}

RT_REFLECT(platform::rt::Array, "Array") { c.constructor<>(); }
