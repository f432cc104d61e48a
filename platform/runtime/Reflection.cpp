/*
 * Finds members by name in an object's ClassInfo and reads, writes or calls what it finds.
 * getMember and setMember choose by the kind of the holder and pass objects on to getField and
 * setField. The path functions cut a dotted text into segments, walk to the owner of the last one
 * and finish with getMember or setMember. No state is kept here, so each call looks its names up
 * again.
 */
#include "platform/runtime/Reflection.h"

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/WeakRef.h"

namespace platform::rt {

namespace {
// Each read of a method builds a new closure, so the key, made of the object and the method's own
// key, is what two bindings of the same method have in common.
Callable bindMethod(Object& o, const MethodInfo& m) {
  CallableKey key;
  key.target = &o;
  key.method = m.key;
  // Weak, so a callable stored somewhere does not keep its object alive; once the object is gone,
  // calling it returns null.
  WeakRef<Object> weak(&o);
  auto invoke = m.invoke;
  return Callable::withKey(
      [weak, invoke](std::span<const Value> args) -> Value {
        // The strong reference lasts until invoke returns, so the object survives even if the
        // method drops the last other reference to it.
        Ref<Object> self = weak.lock();
        return self ? invoke(*self, args) : Value();
      },
      key);
}
}  // namespace

// Fields are looked up first, so a field hides a method of the same name; callMethod searches in
// the opposite order.
Value Reflection::getField(Object& o, std::string_view name) {
  const ClassInfo& c = o.get_class();
  if (auto* f = c.findField(name)) return f->get(o);
  if (auto* m = c.findMethod(name)) return Value(bindMethod(o, *m));
  return Value();
}

// Only fields are searched, so writing to a method's name throws as an invalid field.
void Reflection::setField(Object& o, std::string_view name, const Value& v) {
  const ClassInfo& c = o.get_class();
  auto* f = c.findField(name);
  if (!f) throw Error("Invalid field " + std::string(name) + " of " + c.get_name());
  if (!f->set) throw Error("Field " + std::string(name) + " of " + c.get_name() + " is read-only");
  checkHeldWrite(c, name, f->held, v);
  f->set(o, v);
}

// Prefers rawSet and falls back to the ordinary setter for a field that has none; it throws only
// when both are absent.
void Reflection::setFieldRaw(Object& o, std::string_view name, const Value& v) {
  const ClassInfo& c = o.get_class();
  auto* f = c.findField(name);
  if (!f) throw Error("Invalid field " + std::string(name) + " of " + c.get_name());
  // With no way to write, the check is skipped and the read-only error below is the one reported.
  if (f->rawSet || f->set) checkHeldWrite(c, name, f->held, v);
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
    // asCallable returns its own copy, which lasts through the call even if the call replaces the
    // field. A field holding anything else ends in the throw below.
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
  checkHeldWrite(c, name, s->held, v);
  s->set(v);
}

const ClassInfo* Reflection::resolveClass(std::string_view qualifiedName) { return ClassRegistry::find(qualifiedName); }

const EnumInfo* Reflection::resolveEnum(std::string_view qualifiedName) { return EnumRegistry::find(qualifiedName); }

Value Reflection::getMember(const Value& holder, std::string_view name) {
  switch (holder.type()) {
    case ValueType::Record: return holder.asRecord()->get(name);
    case ValueType::Class: return getStatic(*holder.asClass(), name);
    case ValueType::Object:
    case ValueType::Array:
    // The name is looked up in the container's class, so this does not reach elements or map
    // entries.
    case ValueType::IntMap: return getField(*holder.asObject(), name);
    default: return Value();
  }
}

void Reflection::setMember(const Value& holder, std::string_view name, const Value& v) {
  switch (holder.type()) {
    case ValueType::Record: holder.asRecord()->set(name, v); return;
    case ValueType::Class: {
      const ClassInfo& c = *holder.asClass();
      auto* s = c.findStatic(name);
      // Quiet here, where setStatic throws for the same two cases.
      if (!s || !s->set) return;
      checkHeldWrite(c, name, s->held, v);
      s->set(v);
      return;
    }
    case ValueType::Object:
    case ValueType::Array:
    case ValueType::IntMap: setField(*holder.asObject(), name, v); return;
    default: return;
  }
}

namespace {
// Splits at the first "."; `rest` is empty and `more` false on the last segment.
struct PathCursor {
  std::string_view rest;
  bool more = true;
  // For "scale.x" the first call returns "scale" and leaves "x" with `more` true; the second
  // returns "x" and clears `more`. A trailing dot yields one last empty segment.
  std::string_view next() {
    auto dot = rest.find('.');
    std::string_view segment = rest.substr(0, dot);
    if (dot == std::string_view::npos) {
      more = false;
      rest = {};
    } else {
      rest.remove_prefix(dot + 1);
    }
    return segment;
  }
};

// Walks every segment but the last; null when the walk meets null.
Value walkToOwner(Value current, PathCursor& cursor, std::string_view& last) {
  last = cursor.next();
  // For "a.b.c" the loop reads a, then b from it, and stops with `last` set to "c". A path without
  // a dot skips the loop, so the owner is the starting value itself.
  while (cursor.more) {
    current = Reflection::getMember(current, last);
    if (current.isNull()) return current;
    last = cursor.next();
  }
  return current;
}
}  // namespace

Value Reflection::getPath(const Value& root, std::string_view path) {
  PathCursor cursor{path};
  std::string_view last;
  Value owner = walkToOwner(root, cursor, last);
  return owner.isNull() ? Value() : getMember(owner, last);
}

void Reflection::setPath(const Value& root, std::string_view path, const Value& v) {
  PathCursor cursor{path};
  std::string_view last;
  Value owner = walkToOwner(root, cursor, last);
  // `owner` is a copy of the value but refers to the same object or record, so the write is seen
  // by everyone who holds it.
  if (!owner.isNull()) setMember(owner, last, v);
}

Value Reflection::getStaticPath(const ClassInfo& c, std::string_view path) {
  // Wrapping the class as a value sends the first segment through the Class case of getMember.
  return getPath(Value::ofClass(c), path);
}

void Reflection::setStaticPath(const ClassInfo& c, std::string_view path, const Value& v) {
  setPath(Value::ofClass(c), path, v);
}

Value Reflection::getIndex(const Value& array, int32_t index) {
  auto a = array.asIArray();
  return a ? a->read(index) : Value();
}

void Reflection::setIndex(const Value& array, int32_t index, const Value& v) {
  auto a = array.asIArray();
  // Negative indexes stop here; growing the array is left to write.
  if (a && index >= 0) a->write(index, v);
}

Ref<Object> Reflection::createInstance(std::string_view qualifiedName, std::span<const Value> args) {
  const ClassInfo* c = resolveClass(qualifiedName);
  if (!c) throw Error("Class not found: " + std::string(qualifiedName));
  return c->create(args);
}

bool Reflection::isInstanceOf(const Object& o, const ClassInfo& c) { return o.get_class().isSubclassOf(c); }

}  // namespace platform::rt
