#pragma once
// The HeldObject of a field by its C++ type: a reference to an object (Ref
// or a raw pointer) holds an object of that class; anything else holds none.

#include <type_traits>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Value.h"

namespace platform::rt::detail {

template <class F, class = void>
struct HeldTraits {
  using Type = void;
};
template <class T>
struct HeldTraits<Ref<T>> {
  using Type = T;
};
template <class T>
struct HeldTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  using Type = T;
};

template <class T>
bool acceptsHeld(const Value& v) {
  // An array field takes any array (a typed list arrives as a copy).
  if constexpr (std::is_same_v<T, Array> || std::is_same_v<T, IArray>) return v.isArray();
  else if constexpr (std::is_same_v<T, Record>) return v.isRecord();
  else if constexpr (std::is_same_v<T, IntMap>) return v.isIntMap();
  else {
    Ref<Object> o = v.asObject();
    return o && o->get_class().isSubclassOf(T::static_class());
  }
}

template <class F>
HeldObject heldObjectOf() {
  using T = typename HeldTraits<std::remove_cv_t<std::remove_reference_t<F>>>::Type;
  if constexpr (std::is_void_v<T>) return {};
  else return {&T::static_class, &acceptsHeld<T>, false};
}

}  // namespace platform::rt::detail
