#include "platform/runtime/Value.h"

#include <cmath>
#include <limits>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"

namespace platform::rt {

Value::Value() noexcept : _v() {}
Value::Value(std::nullptr_t) noexcept : _v() {}
Value::Value(bool b) noexcept : _v(std::in_place_type<bool>, b) {}
Value::Value(int32_t i) noexcept : _v(std::in_place_type<int32_t>, i) {}
Value::Value(double f) noexcept : _v(std::in_place_type<double>, f) {}
Value::Value(const char* s) : _v(std::string(s ? s : "")) {
  if (!s) _v = std::monostate{};
}
Value::Value(std::string s) noexcept : _v(std::move(s)) {}
Value::Value(std::string_view s) : _v(std::string(s)) {}
Value::Value(Ref<Array> a) noexcept : _v() {
  if (a) _v = Ref<IArray>(std::move(a));
}
Value::Value(Ref<IArray> a) noexcept : _v() {
  if (a) _v.emplace<Ref<IArray>>(std::move(a));
}
Value::Value(Ref<Record> r) noexcept : _v() {
  if (r) _v.emplace<Ref<Record>>(std::move(r));
}
Value::Value(Ref<IntMap> m) noexcept : _v() {
  if (m) _v.emplace<Ref<IntMap>>(std::move(m));
}
Value::Value(Ref<Object> o) noexcept : _v() {
  if (!o) return;
  // Containers keep their own kinds whichever reference type they arrive in.
  if (auto* a = dynamic_cast<IArray*>(o.get())) _v = Ref<IArray>(a);
  else if (auto* r = dynamic_cast<Record*>(o.get())) _v = Ref<Record>(r);
  else if (auto* m = dynamic_cast<IntMap*>(o.get())) _v = Ref<IntMap>(m);
  else _v = std::move(o);
}
Value::Value(Callable c) noexcept : _v() {
  if (c) _v = std::move(c);
}
Value::Value(EnumValue e) noexcept : _v() {
  if (e.type) _v = e;
}
Value::Value(ClassValue c) noexcept : _v() {
  if (c.type) _v = c;
}

Value::Value(const Value& other) : _v(other._v) {}
Value::Value(Value&& other) noexcept : _v(std::move(other._v)) {}
Value& Value::operator=(const Value& other) {
  _v = other._v;
  return *this;
}
Value& Value::operator=(Value&& other) noexcept {
  _v = std::move(other._v);
  return *this;
}
void Value::destroyHeld() noexcept { _v.~Storage(); }

bool Value::asBool() const noexcept {
  if (auto* b = std::get_if<bool>(&_v)) return *b;
  return false;
}

int32_t Value::asInt() const noexcept {
  if (auto* i = std::get_if<int32_t>(&_v)) return *i;
  if (auto* f = std::get_if<double>(&_v)) return toInt32(*f);
  if (auto* e = std::get_if<EnumValue>(&_v)) return e->index;
  return 0;
}

double Value::asFloat() const noexcept {
  if (auto* f = std::get_if<double>(&_v)) return *f;
  if (auto* i = std::get_if<int32_t>(&_v)) return *i;
  return std::numeric_limits<double>::quiet_NaN();
}

const std::string& Value::asString() const noexcept {
  static const std::string empty;
  if (auto* s = std::get_if<std::string>(&_v)) return *s;
  return empty;
}

Ref<IArray> Value::asIArray() const noexcept {
  if (auto* a = std::get_if<Ref<IArray>>(&_v)) return *a;
  return nullptr;
}
Ref<Array> Value::asArray() const {
  auto* a = std::get_if<Ref<IArray>>(&_v);
  if (!a) return nullptr;
  if (auto* array = dynamic_cast<Array*>(a->get())) return Ref<Array>(array);
  return Array::copyOf(**a);
}
Ref<Record> Value::asRecord() const noexcept {
  if (auto* r = std::get_if<Ref<Record>>(&_v)) return *r;
  return nullptr;
}
Ref<IntMap> Value::asIntMap() const noexcept {
  if (auto* m = std::get_if<Ref<IntMap>>(&_v)) return *m;
  return nullptr;
}
Ref<Object> Value::asObject() const noexcept {
  switch (type()) {
    case ValueType::Object: return std::get<Ref<Object>>(_v);
    case ValueType::Array: return std::get<Ref<IArray>>(_v);
    case ValueType::Record: return std::get<Ref<Record>>(_v);
    case ValueType::IntMap: return std::get<Ref<IntMap>>(_v);
    default: return nullptr;
  }
}
Callable Value::asCallable() const noexcept {
  if (auto* c = std::get_if<Callable>(&_v)) return *c;
  return nullptr;
}
const EnumInfo* Value::asEnumType() const noexcept {
  if (auto* e = std::get_if<EnumValue>(&_v)) return e->type;
  return nullptr;
}
const ClassInfo* Value::asClass() const noexcept {
  if (auto* c = std::get_if<ClassValue>(&_v)) return c->type;
  return nullptr;
}

bool Value::truthy() const noexcept {
  if (isNull()) return false;
  if (auto* b = std::get_if<bool>(&_v)) return *b;
  return true;
}

namespace {

// Lists and records may hold themselves, or the same list twice at every
// level: text forms stop descending past kMaxTextDepth levels and stop
// growing past kMaxTextSize bytes, so any value prints in bounded time.
constexpr int32_t kMaxTextDepth = 64;
constexpr size_t kMaxTextSize = size_t{4} << 20;

struct TextBudget {
  int32_t depth = 0;
  size_t written = 0;
};
thread_local TextBudget textBudget;

bool overBudget() { return textBudget.depth > kMaxTextDepth || textBudget.written > kMaxTextSize; }

std::string containerText(const Value& value);

}  // namespace

std::string Value::toString() const {
  switch (type()) {
    case ValueType::Null: return "null";
    case ValueType::Bool: return asBool() ? "true" : "false";
    case ValueType::Int: return std::to_string(std::get<int32_t>(_v));
    case ValueType::Float: return formatFloat(std::get<double>(_v));
    case ValueType::String: return asString();
    case ValueType::Array:
    case ValueType::Record:
    case ValueType::IntMap: break;
    case ValueType::Object: return std::get<Ref<Object>>(_v)->get_class().get_name();
    case ValueType::Callable: return "<function>";
    case ValueType::Enum: {
      auto e = std::get<EnumValue>(_v);
      auto name = e.type->nameOf(e.index);
      return name.empty() ? std::to_string(e.index) : std::string(name);
    }
    case ValueType::Class: return std::get<ClassValue>(_v).type->get_name();
  }
  if (textBudget.depth == 0) textBudget.written = 0;
  ++textBudget.depth;
  std::string out = overBudget() ? (isArray() ? "[...]" : "{...}") : containerText(*this);
  --textBudget.depth;
  textBudget.written += out.size();
  return out;
}

namespace {

std::string containerText(const Value& value) {
  std::string out = "{";
  bool first = true;
  switch (value.type()) {
    case ValueType::Array: {
      out = "[";
      auto array = value.asIArray();
      int32_t n = array->get_length();
      for (int32_t i = 0; i < n && !overBudget(); ++i) out += (i ? "," : "") + array->read(i).toString();
      return out + "]";
    }
    case ValueType::Record:
      for (auto& [k, v] : value.asRecord()->fields()) {
        if (overBudget()) break;
        out += (first ? "" : ", ") + k + ": " + v.toString();
        first = false;
      }
      return out + "}";
    default:
      for (auto& [k, v] : value.asIntMap()->items) {
        if (overBudget()) break;
        out += (first ? "" : ", ") + std::to_string(k) + " => " + v.toString();
        first = false;
      }
      return out + "}";
  }
}

}  // namespace

Value Value::get(std::string_view name) const { return Reflection::getMember(*this, name); }

void Value::set(std::string_view name, Value v) const { Reflection::setMember(*this, name, v); }

bool operator==(const Value& a, const Value& b) noexcept {
  if (a.isNumber() && b.isNumber()) {
    if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
    return a.asFloat() == b.asFloat();
  }
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case ValueType::Null: return true;
    case ValueType::Bool: return a.asBool() == b.asBool();
    case ValueType::String: return a.asString() == b.asString();
    case ValueType::Callable: return a.asCallable() == b.asCallable();
    case ValueType::Enum: return a.asEnumType() == b.asEnumType() && a.asInt() == b.asInt();
    case ValueType::Class: return a.asClass() == b.asClass();
    default: return a.asObject() == b.asObject();
  }
}

namespace detail {
const Value& nullValue() {
  static const Value null;
  return null;
}
}  // namespace detail

}  // namespace platform::rt
