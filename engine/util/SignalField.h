#pragma once
// Reflection of a typed-signal member: scripts and the debugger reach it by
// name as the signal object behind it (read-only).

#include <string>
#include <utility>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Value.h"

namespace flixel::util {

template <class T, class S>
void signalField(platform::rt::ClassBuilder<T>& c, std::string name, S T::*member) {
  platform::rt::FieldInfo f;
  f.name = std::move(name);
  f.isProperty = true;
  f.get = [member](platform::rt::Object& o) { return platform::rt::Value((static_cast<T&>(o).*member).get_signal()); };
  c.info().addField(std::move(f));
}

}  // namespace flixel::util
