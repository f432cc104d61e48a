#include "platform/runtime/Reflection.h"

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/WeakRef.h"

namespace platform::rt {

namespace {
Callable bindMethod(Object& o, const MethodInfo& m) {
  CallableKey key;
  key.target = &o;
  key.method = m.key;
  WeakRef<Object> weak(&o);
  auto invoke = m.invoke;
  return Callable::withKey(
      [weak, invoke](std::span<const Value> args) -> Value {
        Ref<Object> self = weak.lock();
        return self ? invoke(*self, args) : Value();
      },
      key);
}
}  // namespace

Value Reflection::getField(Object& o, std::string_view name) {
  const ClassInfo& c = o.get_class();
  if (auto* f = c.findField(name)) return f->get(o);
  if (auto* m = c.findMethod(name)) return Value(bindMethod(o, *m));
  return Value();
}

void Reflection::setField(Object& o, std::string_view name, const Value& v) {
  const ClassInfo& c = o.get_class();
  auto* f = c.findField(name);
  if (!f) throw Error("Invalid field " + std::string(name) + " of " + c.get_name());
  if (!f->set) throw Error("Field " + std::string(name) + " of " + c.get_name() + " is read-only");
  f->set(o, v);
}

void Reflection::setFieldRaw(Object& o, std::string_view name, const Value& v) {
  const ClassInfo& c = o.get_class();
  auto* f = c.findField(name);
  if (!f) throw Error("Invalid field " + std::string(name) + " of " + c.get_name());
  if (f->rawSet) f->rawSet(o, v);
  else if (f->set) f->set(o, v);
  else throw Error("Field " + std::string(name) + " of " + c.get_name() + " is read-only");
}

bool Reflection::hasField(const Object& o, std::string_view name) {
  const ClassInfo& c = o.get_class();
  return c.findField(name) || c.findMethod(name);
}

std::vector<std::string> Reflection::fieldNames(const Object& o) { return o.get_class().fieldNames(); }

Value Reflection::callMethod(Object& o, std::string_view name, std::span<const Value> args) {
  const ClassInfo& c = o.get_class();
  if (auto* m = c.findMethod(name)) return m->invoke(o, args);
  if (auto* f = c.findField(name)) {
    Value v = f->get(o);
    if (v.isCallable()) return v.asCallable().call(args);
  }
  throw Error("Invalid method " + std::string(name) + " of " + c.get_name());
}

Value Reflection::getStatic(const ClassInfo& c, std::string_view name) {
  if (auto* s = c.findStatic(name)) return s->get();
  if (auto* m = c.findStaticMethod(name)) return Value(*m);
  return Value();
}

void Reflection::setStatic(const ClassInfo& c, std::string_view name, const Value& v) {
  auto* s = c.findStatic(name);
  if (!s) throw Error("Invalid static field " + std::string(name) + " of " + c.get_name());
  if (!s->set) throw Error("Static field " + std::string(name) + " of " + c.get_name() + " is read-only");
  s->set(v);
}

const ClassInfo* Reflection::resolveClass(std::string_view qualifiedName) { return ClassRegistry::find(qualifiedName); }

Ref<Object> Reflection::createInstance(std::string_view qualifiedName, std::span<const Value> args) {
  const ClassInfo* c = resolveClass(qualifiedName);
  if (!c) throw Error("Class not found: " + std::string(qualifiedName));
  return c->create(args);
}

bool Reflection::isInstanceOf(const Object& o, const ClassInfo& c) { return o.get_class().isSubclassOf(c); }

}  // namespace platform::rt
