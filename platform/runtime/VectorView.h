#pragma once
// A live array over a std::vector member of an object: what reading a
// vector field by name hands out, so a script that pushes into a group's
// `members` or writes into an entry of an event list changes the object
// itself. The view holds its owner, so it stays valid as long as it lives.
// Elements convert through Conv<T>; slots added past the end hold T's zero.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/IArray.h"

namespace platform::rt {

// `Items` is std::vector<T>, or a list class that behaves as one and says so
// (`ViewedAsVector`), such as a group's member list.
template <class T, class Items = std::vector<T>>
class VectorView final : public IArray {
 public:
  using Super = IArray;
  VectorView(Ref<Object> owner, Items* items) : _owner(std::move(owner)), _items(items) {}

  // Views are made by reading fields, never by name: the record is not registered.
  static ClassInfo& static_class() {
    static ClassInfo info("ArrayView<" + detail::typeName<T>() + ">", &IArray::static_class());
    return info;
  }
  const ClassInfo& get_class() const override { return static_class(); }

  Items& items() const noexcept { return *_items; }
  const Ref<Object>& get_owner() const noexcept { return _owner; }

  int32_t get_length() const override { return static_cast<int32_t>(_items->size()); }
  Value read(int32_t index) const override {
    if (index < 0 || index >= get_length()) return Value();
    return Conv<T>::to((*_items)[static_cast<size_t>(index)]);
  }
  void write(int32_t index, const Value& v) override {
    if (index < 0) return;
    if (index >= get_length()) _items->resize(static_cast<size_t>(index) + 1);
    (*_items)[static_cast<size_t>(index)] = Conv<T>::from(v);
  }
  int32_t pushValue(const Value& v) override {
    _items->push_back(Conv<T>::from(v));
    return get_length();
  }
  void insertValue(int32_t position, const Value& v) override {
    auto at = static_cast<std::ptrdiff_t>(std::clamp(position, 0, get_length()));
    _items->insert(_items->begin() + at, Conv<T>::from(v));
  }
  bool removeValue(const Value& v) override {
    int32_t i = indexOfValue(v);
    if (i < 0) return false;
    _items->erase(_items->begin() + i);
    return true;
  }
  Value popValue() override {
    if (_items->empty()) return Value();
    Value last = Conv<T>::to(_items->back());
    _items->pop_back();
    return last;
  }

 private:
  Ref<Object> _owner;
  Items* _items;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class C>
  requires requires { typename C::ViewedAsVector; }
struct IsVector<C> : std::true_type {};

// A view over `items`, a member of `owner`.
template <class T>
Value viewOf(Object& owner, std::vector<T>& items) {
  return Value(Ref<IArray>(make<VectorView<T>>(Ref<Object>(&owner), &items)));
}
template <class C>
  requires requires { typename C::ViewedAsVector; }
Value viewOf(Object& owner, C& items) {
  return Value(Ref<IArray>(make<VectorView<typename C::value_type, C>>(Ref<Object>(&owner), &items)));
}

}  // namespace platform::rt
