#pragma once
// The typed view the engine declares its signals with:
//   FlxTypedSignal<void(FlxState*)> preStateCreate;
//   auto listener = preStateCreate.add([](FlxState* s) { ... });  // keep it to remove it later
//   preStateCreate.dispatch(state);
// The arity picks the concrete signal (FlxSignal0 to FlxSignal4).

#include <type_traits>

#include "engine/util/FlxSignal.h"
#include "platform/runtime/Convert.h"

namespace flixel::util {

template <class Signature>
class FlxTypedSignal;

template <class... A>
class FlxTypedSignal<void(A...)> {
  static_assert(sizeof...(A) <= 4, "signals take at most four arguments");

 public:
  FlxTypedSignal() : _signal(create()) {}

  void add(const platform::rt::Callable& listener) { _signal->add(listener); }
  void addOnce(const platform::rt::Callable& listener) { _signal->addOnce(listener); }
  // Wraps a lambda; the returned value is the listener to remove later.
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, platform::rt::Callable>>>
  platform::rt::Callable add(F&& lambda) {
    auto listener = platform::rt::Callable::from(std::forward<F>(lambda));
    _signal->add(listener);
    return listener;
  }
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, platform::rt::Callable>>>
  platform::rt::Callable addOnce(F&& lambda) {
    auto listener = platform::rt::Callable::from(std::forward<F>(lambda));
    _signal->addOnce(listener);
    return listener;
  }
  void remove(const platform::rt::Callable& listener) { _signal->remove(listener); }
  bool has(const platform::rt::Callable& listener) const { return _signal->has(listener); }
  void removeAll() { _signal->removeAll(); }
  void destroy() { _signal->destroy(); }

  void dispatch(A... args) const { _signal->get_dispatch()(std::forward<A>(args)...); }
  platform::rt::Callable get_dispatch() const { return _signal->get_dispatch(); }

  const platform::rt::Ref<FlxBaseSignal>& get_signal() const { return _signal; }

 private:
  static platform::rt::Ref<FlxBaseSignal> create() {
    constexpr size_t n = sizeof...(A);
    if constexpr (n == 0) return platform::rt::make<FlxSignal0>();
    else if constexpr (n == 1) return platform::rt::make<FlxSignal1>();
    else if constexpr (n == 2) return platform::rt::make<FlxSignal2>();
    else if constexpr (n == 3) return platform::rt::make<FlxSignal3>();
    else return platform::rt::make<FlxSignal4>();
  }

  platform::rt::Ref<FlxBaseSignal> _signal;
};

}  // namespace flixel::util
