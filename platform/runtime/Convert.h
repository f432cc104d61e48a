#pragma once
// Conversions between C++ types and Value, and the typed callable factories
// built on them. Missing arguments read as null, and null converts to the
// zero of the wanted type.
//
// How arguments are taken is a policy of the binding: DefaultConversion
// (each kind reads only its own kind: a Bool parameter given 1 is false, an
// Int given "12" is 0) or CoercingConversion (numbers, booleans and text
// coerce into each other: 1 is true, "12" is 12).

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/WeakRef.h"

namespace platform::rt {

template <class T, class = void>
struct Conv;

template <>
struct Conv<Value> {
  static Value to(const Value& v) { return v; }
  static Value from(const Value& v) { return v; }
};
template <>
struct Conv<bool> {
  static Value to(bool b) { return Value(b); }
  static bool from(const Value& v) { return v.asBool(); }
};
template <>
struct Conv<int32_t> {
  static Value to(int32_t i) { return Value(i); }
  static int32_t from(const Value& v) { return v.asInt(); }
};
// Colours and other bit patterns travel as signed 32-bit ints.
template <>
struct Conv<uint32_t> {
  static Value to(uint32_t i) { return Value(static_cast<int32_t>(i)); }
  static uint32_t from(const Value& v) { return static_cast<uint32_t>(v.asInt()); }
};
template <>
struct Conv<double> {
  static Value to(double d) { return Value(d); }
  // Null reads as 0 here (a missing argument), not NaN.
  static double from(const Value& v) { return v.isNull() ? 0.0 : v.asFloat(); }
};
template <>
struct Conv<float> {
  static Value to(float d) { return Value(static_cast<double>(d)); }
  static float from(const Value& v) { return static_cast<float>(Conv<double>::from(v)); }
};
template <>
struct Conv<std::string> {
  static Value to(const std::string& s) { return Value(s); }
  static std::string from(const Value& v) { return v.isString() ? v.asString() : (v.isNull() ? "" : v.toString()); }
};
template <>
struct Conv<Callable> {
  static Value to(const Callable& c) { return Value(c); }
  static Callable from(const Value& v) { return v.asCallable(); }
};
// A described enumeration crosses as an enum value, any other as its int;
// both read back from an enum value or an int.
template <class E>
struct Conv<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Value to(E e) {
    if (auto* info = EnumTraits<E>::info()) return Value::ofEnum(*info, static_cast<int32_t>(e));
    return Value(static_cast<int32_t>(e));
  }
  static E from(const Value& v) { return static_cast<E>(v.asInt()); }
};
template <class T>
struct Conv<Ref<T>> {
  static Value to(const Ref<T>& r) { return Value(r); }
  static Ref<T> from(const Value& v) {
    if constexpr (std::is_same_v<T, Array>) return v.asArray();
    else if constexpr (std::is_same_v<T, IArray>) return v.asIArray();
    else if constexpr (std::is_same_v<T, Record>) return v.asRecord();
    else if constexpr (std::is_same_v<T, IntMap>) return v.asIntMap();
    else return v.as<T>();
  }
};
// Raw object pointers are non-owning parameters; the argument list holds the reference.
template <class T>
struct Conv<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static Value to(T* p) { return Conv<Ref<T>>::to(Ref<T>(p)); }
  static T* from(const Value& v) { return Conv<Ref<T>>::from(v).get(); }
};
template <class T>
struct Conv<std::optional<T>> {
  static Value to(const std::optional<T>& o) { return o ? Conv<T>::to(*o) : Value(); }
  static std::optional<T> from(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return Conv<T>::from(v);
  }
};
// Vectors passed by value (arguments, results) copy to and from a new
// Array; vector fields read by name are live views instead (VectorView.h).
template <class T>
struct Conv<std::vector<T>> {
  static Value to(const std::vector<T>& items) {
    auto a = make<Array>();
    a->items.reserve(items.size());
    for (auto&& item : items) a->items.push_back(Conv<T>::to(item));
    return Value(a);
  }
  static std::vector<T> from(const Value& v) {
    std::vector<T> out;
    if (auto a = v.asIArray()) {
      int32_t n = a->get_length();
      out.reserve(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) out.push_back(Conv<T>::from(a->read(i)));
    }
    return out;
  }
};

template <class T>
Value toValue(const T& v) { return Conv<std::decay_t<T>>::to(v); }
template <class T>
std::decay_t<T> fromValue(const Value& v) { return Conv<std::decay_t<T>>::from(v); }

// Today's conversion: each kind reads only its own kind (Conv<T>).
struct DefaultConversion {
  template <class T>
  static T from(const Value& v) { return Conv<T>::from(v); }
};

// Numbers, booleans and text coerce into each other: an int or float
// parameter takes a number (truncated for ints), true as 1 and false as 0,
// or text read as a decimal number from its start (leading blanks and a sign
// allowed, 0 without digits); a bool parameter is true when the argument
// taken as an int is not 0; text parameters take the text form.
struct CoercingConversion {
  static int32_t toInt(const Value& v);
  static double toFloat(const Value& v);

  template <class T>
  static T from(const Value& v) {
    if constexpr (std::is_same_v<T, bool>) return toInt(v) != 0;
    else if constexpr (std::is_same_v<T, int32_t>) return toInt(v);
    else if constexpr (std::is_same_v<T, uint32_t>) return static_cast<uint32_t>(toInt(v));
    else if constexpr (std::is_enum_v<T>) return static_cast<T>(toInt(v));
    else if constexpr (std::is_same_v<T, double>) return toFloat(v);
    else if constexpr (std::is_same_v<T, float>) return static_cast<float>(toFloat(v));
    else if constexpr (IsOptional<T>::value) {
      if (v.isNull()) return std::nullopt;
      return from<typename T::value_type>(v);
    } else return Conv<T>::from(v);
  }

 private:
  template <class U>
  struct IsOptional : std::false_type {};
  template <class U>
  struct IsOptional<std::optional<U>> : std::true_type {};
};

namespace detail {

const Value& nullValue();

// The dotted name of an element type, for the records of typed containers.
template <class T>
std::string typeName() {
  if constexpr (std::is_same_v<T, bool>) return "Bool";
  else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>) return "Int";
  else if constexpr (std::is_floating_point_v<T>) return "Float";
  else if constexpr (std::is_same_v<T, std::string>) return "String";
  else if constexpr (std::is_enum_v<T>) {
    auto* info = EnumTraits<T>::info();
    return info ? info->get_name() : std::string("Int");
  } else if constexpr (requires { T::element_type::static_class(); }) {
    return T::element_type::static_class().get_name();
  } else return "Dynamic";
}

// Argument `i` of `count` parameters, with trailing defaults. A missing or
// null argument takes its default.
inline const Value& argAt(std::span<const Value> args, size_t i, size_t count, const std::vector<Value>* defaults) {
  bool present = i < args.size() && !args[i].isNull();
  if (present) return args[i];
  if (defaults) {
    size_t firstDefault = count - std::min(count, defaults->size());
    if (i >= firstDefault) return (*defaults)[i - firstDefault];
  }
  return i < args.size() ? args[i] : nullValue();
}

template <class Policy, class R, class... A, class F, size_t... I>
Value invokeWith(F&& f, [[maybe_unused]] std::span<const Value> args,
                 [[maybe_unused]] const std::vector<Value>* defaults, std::index_sequence<I...>) {
  [[maybe_unused]] constexpr size_t n = sizeof...(A);
  if constexpr (std::is_void_v<R>) {
    f(Policy::template from<std::decay_t<A>>(argAt(args, I, n, defaults))...);
    return Value();
  } else {
    return Conv<std::decay_t<R>>::to(f(Policy::template from<std::decay_t<A>>(argAt(args, I, n, defaults))...));
  }
}

// Calls `f` with the arguments converted to A... by `Policy`.
template <class R, class... A, class F>
Value invokeTyped(F&& f, std::span<const Value> args, const std::vector<Value>* defaults = nullptr) {
  return invokeWith<DefaultConversion, R, A...>(std::forward<F>(f), args, defaults, std::index_sequence_for<A...>{});
}
template <class Policy, class R, class... A, class F>
Value invokeWithPolicy(F&& f, std::span<const Value> args, const std::vector<Value>* defaults = nullptr) {
  return invokeWith<Policy, R, A...>(std::forward<F>(f), args, defaults, std::index_sequence_for<A...>{});
}

template <class T>
struct Signature : Signature<decltype(&T::operator())> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> {
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
};

template <class F>
struct FirstArg;
template <class R, class A>
struct FirstArg<R (*)(A)> {
  using Type = std::decay_t<A>;
};

template <class R, class Tuple>
struct LambdaAdapter;
template <class R, class... A>
struct LambdaAdapter<R, std::tuple<A...>> {
  template <class Policy, class F>
  static Callable::Fn wrap(F f) {
    return [f = std::move(f)](std::span<const Value> args) mutable { return invokeWithPolicy<Policy, R, A...>(f, args); };
  }
};

}  // namespace detail

template <class Policy, class F>
Callable Callable::from(F&& lambda) {
  using Sig = detail::Signature<std::decay_t<F>>;
  return dynamic(detail::LambdaAdapter<typename Sig::Result, typename Sig::Args>::template wrap<Policy>(
      std::forward<F>(lambda)));
}

template <class R, class... A>
Callable Callable::function(R (*fn)(A...)) {
  CallableKey key;
  key.method = CallableKey::bytesOf(fn);
  return withKey([fn](std::span<const Value> args) { return detail::invokeTyped<R, A...>(fn, args); }, key);
}

template <class T, class R, class... A>
Callable Callable::bind(T* object, R (T::*method)(A...)) {
  CallableKey key;
  key.target = static_cast<const Object*>(object);
  key.method = CallableKey::bytesOf(method);
  WeakRef<T> weak(object);
  return withKey(
      [weak, method](std::span<const Value> args) -> Value {
        Ref<T> self = weak.lock();
        if (!self) return Value();
        return detail::invokeTyped<R, A...>([&](auto&&... a) -> R { return ((*self).*method)(std::forward<decltype(a)>(a)...); },
                                            args);
      },
      key);
}

template <class T, class R, class... A>
Callable Callable::bind(T* object, R (T::*method)(A...) const) {
  CallableKey key;
  key.target = static_cast<const Object*>(object);
  key.method = CallableKey::bytesOf(method);
  WeakRef<T> weak(object);
  return withKey(
      [weak, method](std::span<const Value> args) -> Value {
        Ref<T> self = weak.lock();
        if (!self) return Value();
        return detail::invokeTyped<R, A...>([&](auto&&... a) -> R { return ((*self).*method)(std::forward<decltype(a)>(a)...); },
                                            args);
      },
      key);
}


}  // namespace platform::rt
