/*
 * Splits a dotted path into steps, walks all but the last from a root value, then reads or writes
 * the last on the value reached. Each step caches the field record of the class it last met; what
 * has no usable record goes through Reflection by name.
 */
#include "platform/runtime/PropertyPath.h"

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"

namespace platform::rt {

PropertyPath::PropertyPath(std::string_view path) : _path(path) {
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    // With no dot left, substr clamps the huge length to the rest; an empty path still gives one
    // empty segment, so back() is valid.
    _segments.push_back(Step{std::string(path.substr(start, dot - start))});
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
}

const FieldInfo* PropertyPath::fieldFor(const Step& step, const ClassInfo& c) const {
  // A failed lookup is remembered too, as a null field for that class.
  if (step.owner != &c) {
    step.owner = &c;
    step.field = c.findField(step.name);
  }
  return step.field;
}

// Object kinds go through the cached field record; everything else (records,
// classes, methods by name) through the general step.
Value PropertyPath::read(const Value& holder, const Step& step) const {
  if (holder.isObject() || holder.isArray()) {
    Object& o = *holder.asObject();
    if (auto* f = fieldFor(step, o.get_class())) return f->get(o);
  }
  return Reflection::getMember(holder, step.name);
}

Value PropertyPath::ownerOf(const Value& root) const {
  Value current = root;
  // For "a.b.c" this reads a and b, leaving c to the caller.
  for (size_t i = 0; i + 1 < _segments.size() && !current.isNull(); ++i) current = read(current, _segments[i]);
  return current;
}

Value PropertyPath::get(const Value& root) const {
  Value owner = ownerOf(root);
  return owner.isNull() ? Value() : read(owner, _segments.back());
}

void PropertyPath::set(const Value& root, const Value& v) const {
  Value owner = ownerOf(root);
  if (owner.isNull()) return;
  const Step& last = _segments.back();
  if (owner.isObject() || owner.isArray()) {
    Object& o = *owner.asObject();
    auto* f = fieldFor(last, o.get_class());
    if (f && f->set) {
      checkHeldWrite(o.get_class(), last.name, f->held, v);
      f->set(o, v);
      return;
    }
  }
  Reflection::setMember(owner, last.name, v);
}

}  // namespace platform::rt
