#pragma once
// A function value with identity. Two callables are the same listener when
// they are copies of one value, the same free function, or the same method
// bound to the same object, even when the bound value was made anew.
//
// Bound methods hold their object weakly: a callable never keeps its object
// alive (signals and timers would otherwise form cycles), and calling it after
// the object is gone does nothing and gives null.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>

#include "platform/runtime/Ref.h"

namespace platform::rt {

class Value;
struct DefaultConversion;

struct CallableKey {
  const void* target = nullptr;
  std::array<unsigned char, 16> method{};
  uint64_t unique = 0;
  bool operator==(const CallableKey&) const = default;

  template <class M>
  static std::array<unsigned char, 16> bytesOf(M m) {
    static_assert(sizeof(M) <= 16, "member pointer too large");
    std::array<unsigned char, 16> out{};
    std::memcpy(out.data(), &m, sizeof(M));
    return out;
  }
};

class Callable {
 public:
  using Fn = std::function<Value(std::span<const Value>)>;

  Callable() noexcept;
  Callable(std::nullptr_t) noexcept;
  Callable(const Callable&) noexcept;
  Callable(Callable&&) noexcept;
  Callable& operator=(const Callable&) noexcept;
  Callable& operator=(Callable&&) noexcept;
  ~Callable();

  // A function over dynamic arguments; every value made here is unique.
  static Callable dynamic(Fn fn);
  // The same, with an explicit identity.
  static Callable withKey(Fn fn, CallableKey key);

  // Typed forms (defined in Convert.h): arguments convert from values by the
  // conversion policy, missing ones read as null.
  template <class Policy = DefaultConversion, class F>
  static Callable from(F&& lambda);
  template <class R, class... A>
  static Callable function(R (*fn)(A...));
  template <class T, class R, class... A>
  static Callable bind(T* object, R (T::*method)(A...));
  template <class T, class R, class... A>
  static Callable bind(T* object, R (T::*method)(A...) const);

  Value call(std::span<const Value> args) const;
  template <class... A>
  Value operator()(A&&... args) const;  // defined in Value.h

  explicit operator bool() const noexcept;
  const CallableKey* key() const noexcept;
  friend bool operator==(const Callable& a, const Callable& b) noexcept;
  friend bool operator==(const Callable& a, std::nullptr_t) noexcept { return !a; }

  struct Impl;

 private:
  Ref<Impl> _impl;
};

}  // namespace platform::rt
