/*
 * Holds a function and its identity key together in one counted, shared record, so copying a
 * callable shares both. Calls run the shared function, and equality compares records first, then
 * keys.
 */
#include "platform/runtime/Callable.h"

#include "platform/runtime/Value.h"

namespace platform::rt {

struct Callable::Impl : Object {
  Fn fn;
  CallableKey key;
};

namespace {
uint64_t nextUniqueId() {
  // Counts from 1, so an id given here differs from the 0 in a key whose unique part was never
  // set.
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

Callable::Callable() noexcept = default;
Callable::Callable(std::nullptr_t) noexcept {}
Callable::Callable(const Callable&) noexcept = default;
Callable::Callable(Callable&&) noexcept = default;
Callable& Callable::operator=(const Callable&) noexcept = default;
Callable& Callable::operator=(Callable&&) noexcept = default;
Callable::~Callable() = default;

Callable Callable::dynamic(Fn fn) {
  CallableKey key;
  key.unique = nextUniqueId();
  return withKey(std::move(fn), key);
}

Callable Callable::withKey(Fn fn, CallableKey key) {
  Callable c;
  c._impl = make<Impl>();
  c._impl->fn = std::move(fn);
  c._impl->key = key;
  return c;
}

Value Callable::call(std::span<const Value> args) const {
  // A callable given an empty function still tests true, yet calling it returns a null value just
  // as an empty callable does.
  if (!_impl || !_impl->fn) return Value();
  // Keep the function alive even if the call drops the last other copy.
  Ref<Impl> hold = _impl;
  return hold->fn(args);
}

Callable::operator bool() const noexcept { return static_cast<bool>(_impl); }

const CallableKey* Callable::key() const noexcept { return _impl ? &_impl->key : nullptr; }

bool operator==(const Callable& a, const Callable& b) noexcept {
  if (a._impl == b._impl) return true;
  if (!a._impl || !b._impl) return false;
  // Separately made records match only when target, method bytes and unique id all agree; ids 1
  // and 2 from two dynamic calls never do.
  return a._impl->key == b._impl->key;
}

}  // namespace platform::rt
