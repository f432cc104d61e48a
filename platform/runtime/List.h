#pragma once
// A shared, typed list: for the engine's lists that several holders see as
// one object (a camera list handed to an object is stored, not copied).

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/ClassBuilder.h"

namespace platform::rt {

template <class T>
class List : public Object {
  RT_DECLARE_TEMPLATE_CLASS(List, Object, "Array")
 public:
  List() = default;
  List(std::initializer_list<T> values) : items(values) {}
  explicit List(std::vector<T> values) : items(std::move(values)) {}

  static Ref<List> of(std::initializer_list<T> values) { return make<List>(values); }

  int32_t get_length() const noexcept { return static_cast<int32_t>(items.size()); }
  bool empty() const noexcept { return items.empty(); }
  // The zero value of T outside the list.
  T at(int32_t index) const { return index >= 0 && index < get_length() ? items[index] : T{}; }
  void push(T v) { items.push_back(std::move(v)); }
  int32_t indexOf(const T& v) const {
    auto it = std::find(items.begin(), items.end(), v);
    return it == items.end() ? -1 : static_cast<int32_t>(it - items.begin());
  }
  bool remove(const T& v) {
    auto it = std::find(items.begin(), items.end(), v);
    if (it == items.end()) return false;
    items.erase(it);
    return true;
  }

  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

  std::vector<T> items;
};

// Lists cross into dynamic values as arrays of their elements (a copy).
template <class T>
struct Conv<Ref<List<T>>> {
  static Value to(const Ref<List<T>>& list) { return list ? Conv<std::vector<T>>::to(list->items) : Value(); }
  static Ref<List<T>> from(const Value& v) {
    if (v.isNull()) return nullptr;
    return make<List<T>>(Conv<std::vector<T>>::from(v));
  }
};

}  // namespace platform::rt
