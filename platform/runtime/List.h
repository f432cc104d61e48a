#pragma once
// A shared, typed list: for the engine's lists that several holders see as
// one object (a camera list handed to an object is stored, not copied).
// It is an array to the runtime: reflection and dynamic values share it.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/ClassBuilder.h"

namespace platform::rt {

template <class T>
class List : public IArray {
  RT_DECLARE_TEMPLATE_CLASS(List, IArray, "List<" + detail::typeName<T>() + ">")
 public:
  List() = default;
  List(std::initializer_list<T> values) : items(values) {}
  explicit List(std::vector<T> values) : items(std::move(values)) {}

  static Ref<List> of(std::initializer_list<T> values) { return make<List>(values); }

  int32_t get_length() const noexcept override { return static_cast<int32_t>(items.size()); }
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

  Value read(int32_t index) const override {
    return index >= 0 && index < get_length() ? Conv<T>::to(items[static_cast<size_t>(index)]) : Value();
  }
  void write(int32_t index, const Value& v) override {
    if (index < 0) return;
    if (index >= get_length()) items.resize(static_cast<size_t>(index) + 1);
    items[static_cast<size_t>(index)] = Conv<T>::from(v);
  }
  int32_t pushValue(const Value& v) override {
    items.push_back(Conv<T>::from(v));
    return get_length();
  }
  void insertValue(int32_t position, const Value& v) override {
    auto at = static_cast<std::ptrdiff_t>(std::clamp(position, 0, get_length()));
    items.insert(items.begin() + at, Conv<T>::from(v));
  }
  bool removeValue(const Value& v) override {
    int32_t i = indexOfValue(v);
    if (i < 0) return false;
    items.erase(items.begin() + i);
    return true;
  }
  Value popValue() override {
    if (items.empty()) return Value();
    Value last = Conv<T>::to(items.back());
    items.pop_back();
    return last;
  }

  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

  // Everything by name comes from the array interface's record.
  static void rt_reflect(ClassBuilder<List>& c) { c.template constructor<>(); }

  std::vector<T> items;
};

// A list crosses into dynamic values as itself (shared). Reading one back
// takes the same list when it is one of this element type, else a new list
// with the array's elements.
template <class T>
struct Conv<Ref<List<T>>> {
  static Value to(const Ref<List<T>>& list) { return Value(list); }
  static Ref<List<T>> from(const Value& v) {
    auto array = v.asIArray();
    if (!array) return nullptr;
    if (auto* same = dynamic_cast<List<T>*>(array.get())) return Ref<List<T>>(same);
    return make<List<T>>(Conv<std::vector<T>>::from(v));
  }
};

}  // namespace platform::rt
