/*
 * Extends the script interpreter with null checks on field access, a list of known names and a
 * bounded way to drain an iterator into an array.
 */
#include "engine/debug/console/ConsoleInterp.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

namespace flixel::system::debug::console {

using platform::rt::Ref;
using platform::rt::Value;
using platform::script::ScriptErrorKind;

// The two key lists are simply joined, so a name held in both maps appears twice.
std::vector<std::string> ConsoleInterp::getGlobals() const {
  std::vector<std::string> names = locals->keys();
  for (auto& name : variables->keys()) names.push_back(name);
  return names;
}

Ref<platform::rt::Array> ConsoleInterp::toArray(const Value& iterator) {
  Value hasNext = platform::rt::Reflection::getMember(iterator, "hasNext");
  Value next = platform::rt::Reflection::getMember(iterator, "next");
  // Both members are checked before the first call, so a value with only one of them is refused
  // without being advanced.
  if (!hasNext.isCallable() || !next.isCallable()) throw platform::rt::Error("toArray: not an iterator");
  auto out = platform::rt::make<platform::rt::Array>();
  while (hasNext.asCallable().call({}).truthy()) {
    // Tested before next is called: exactly 1,048,576 items are still returned, while one more
    // throws and the collected items are dropped.
    if (out->get_length() >= MAX_ITEMS) throw platform::rt::Error("toArray: the iterator does not end");
    out->push(next.asCallable().call({}));
  }
  return out;
}

Value ConsoleInterp::get(const Value& object, const std::string& field) {
  if (object.isNull()) error(ScriptErrorKind::InvalidAccess, field);
  return Interp::get(object, field);
}

Value ConsoleInterp::set(const Value& object, const std::string& field, const Value& value) {
  // The test has to precede the base call; non-null objects take the base class's path unchanged.
  if (object.isNull()) error(ScriptErrorKind::InvalidAccess, field);
  return Interp::set(object, field, value);
}

}  // namespace flixel::system::debug::console

RT_REFLECT(flixel::system::debug::console::ConsoleInterp, "flixel.system.debug.console.ConsoleInterp") {
  using T = flixel::system::debug::console::ConsoleInterp;
  c.constructor<>();
  c.method("getGlobals", &T::getGlobals);
  c.method("toArray", &T::toArray);
}
