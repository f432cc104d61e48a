#pragma once
// A reflected field that lives in a part an object holds by value (an
// object it hands some of its work to), registered under the holder's class
// as if it were the holder's own: reads, writes by name and raw writes reach
// the part's field, and a vector reads as a live view, as a field of the
// holder's own does. Used in the holder's registration block:
//
//     platform::rt::partField(T::static_class(), "healthBar", &T::hud, &SongHud::healthBar);

#include <string>
#include <type_traits>
#include <utility>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/HeldTraits.h"
#include "platform/runtime/VectorView.h"

namespace platform::rt {

template <class T, class P, class F>
void partField(ClassInfo& info, std::string name, P T::*part, F P::*member) {
  FieldInfo f;
  f.name = std::move(name);
  if constexpr (IsVector<F>::value)
    f.get = [part, member](Object& o) { return viewOf(o, (static_cast<T&>(o).*part).*member); };
  else
    f.get = [part, member](Object& o) { return toValue((static_cast<T&>(o).*part).*member); };
  if constexpr (!std::is_const_v<F>) {
    f.set = [part, member](Object& o, const Value& v) { (static_cast<T&>(o).*part).*member = fromValue<F>(v); };
    f.rawSet = f.set;
    f.held = detail::heldObjectOf<F>();
  }
  info.addField(std::move(f));
}

}  // namespace platform::rt
