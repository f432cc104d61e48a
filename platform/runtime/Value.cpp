/*
 * Implements a 16-byte value that holds a kind and either plain data or one counted reference.
 * Constructors take over the count they are given, shareHeld adds one for a copy and destroyHeld
 * gives one back, and all three depend on the kind matching the payload. The as* readers return a
 * neutral result for a wrong kind instead of throwing. Container text is built by toString and
 * containerText calling each other under a per-thread budget.
 */
#include "platform/runtime/Value.h"

#include <cmath>
#include <limits>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/NodePool.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"

namespace platform::rt {

// String storage shared by copies of a value; `refs` starts at 1 for the value that creates it,
// and destroyHeld deletes it at 0.
struct Value::Text {
  std::string text;
  int32_t refs = 1;

  static void* operator new(size_t bytes) { return NodePool::allocate(bytes); }
  // The sized form of delete hands the pool the same byte count that allocate received.
  static void operator delete(void* p, size_t bytes) noexcept { NodePool::deallocate(p, bytes); }
};

static_assert(sizeof(Value) == 16, "a value is a kind and a payload of eight bytes");

Value::Value(const char* s) {
  // A null pointer gives the null value, while "" gives an empty string.
  if (!s) return;
  _kind = kindOf(ValueType::String);
  _text = new Text{std::string(s)};
}
Value::Value(std::string s) : _kind(kindOf(ValueType::String)) { _text = new Text{std::move(s)}; }
Value::Value(std::string_view s) : _kind(kindOf(ValueType::String)) { _text = new Text{std::string(s)}; }
Value::Value(Ref<Array> a) noexcept : Value(Ref<IArray>(std::move(a))) {}
Value::Value(Ref<IntMap> m) noexcept {
  if (!m) return;
  _kind = kindOf(ValueType::IntMap);
  _map = m.detach();
}
Value::Value(Ref<Object> o) noexcept {
  if (!o) return;
  // Containers keep their own kinds whichever reference type they arrive in.
  Object* held = o.get();
  // The kind follows the object's real type, because equality, text and member access all switch
  // on it. An array arriving as Ref<Object> still becomes an Array value.
  if (auto* a = dynamic_cast<IArray*>(held)) {
    _kind = kindOf(ValueType::Array);
    _array = a;
  } else if (auto* r = dynamic_cast<Record*>(held)) {
    _kind = kindOf(ValueType::Record);
    _record = r;
  } else if (auto* m = dynamic_cast<IntMap*>(held)) {
    _kind = kindOf(ValueType::IntMap);
    _map = m;
  } else {
    _kind = kindOf(ValueType::Object);
    _object = held;
  }
  o.detach();  // its count is this value's now
}
Value::Value(Callable c) noexcept {
  if (!c) return;
  _kind = kindOf(ValueType::Callable);
  ::new (static_cast<void*>(&_callable)) Callable(std::move(c));
}
Value::Value(EnumValue e) noexcept {
  if (!e.type) return;
  _kind = kindOf(ValueType::Enum);
  _enumType = e.type;
  _enumIndex = e.index;
}
Value::Value(ClassValue c) noexcept {
  if (!c.type) return;
  _kind = kindOf(ValueType::Class);
  _classType = c.type;
}

// This value's kind must already equal other's, since the switch reads the kind here and the
// payload there. Kinds that own no reference copy the raw payload.
void Value::shareHeld(const Value& other) noexcept {
  switch (type()) {
    case ValueType::String:
      _text = other._text;
      ++_text->refs;
      return;
    case ValueType::Array:
      _array = other._array;
      _array->retain();
      return;
    case ValueType::Record:
      _record = other._record;
      _record->retain();
      return;
    case ValueType::IntMap:
      _map = other._map;
      _map->retain();
      return;
    case ValueType::Object:
      _object = other._object;
      _object->retain();
      return;
    case ValueType::Callable: ::new (static_cast<void*>(&_callable)) Callable(other._callable); return;
    default: _bits = other._bits; return;
  }
}

// Moves the callable across and ends the life of the source's member. The caller must then change
// other's kind, or its destructor would destroy the callable a second time.
void Value::takeCallable(Value& other) noexcept {
  ::new (static_cast<void*>(&_callable)) Callable(std::move(other._callable));
  other._callable.~Callable();
}

// Gives up the payload but leaves the kind as it was, so the value must be given new contents or
// go away afterwards.
void Value::destroyHeld() noexcept {
  switch (type()) {
    case ValueType::String:
      if (--_text->refs == 0) delete _text;
      return;
    case ValueType::Array: _array->release(); return;
    case ValueType::Record: _record->release(); return;
    case ValueType::IntMap: _map->release(); return;
    case ValueType::Object: _object->release(); return;
    case ValueType::Callable: _callable.~Callable(); return;
    default: return;
  }
}

bool Value::asBool() const noexcept { return isBool() && _bool; }

// An enum reads as its index here but as NaN in asFloat; booleans and strings give 0.
int32_t Value::asInt() const noexcept {
  switch (type()) {
    case ValueType::Int: return _int;
    case ValueType::Float: return toInt32(_float);
    case ValueType::Enum: return _enumIndex;
    default: return 0;
  }
}

double Value::asFloat() const noexcept {
  if (isFloat()) return _float;
  if (isInt()) return _int;
  return std::numeric_limits<double>::quiet_NaN();
}

const std::string& Value::asString() const noexcept {
  // Static because a reference is returned; for a real string the reference is good only while
  // some value still holds that text.
  static const std::string empty;
  return isString() ? _text->text : empty;
}

Ref<IArray> Value::asIArray() const noexcept { return isArray() ? Ref<IArray>(_array) : nullptr; }
Ref<Array> Value::asArray() const {
  if (!isArray()) return nullptr;
  if (auto* array = dynamic_cast<Array*>(_array)) return Ref<Array>(array);
  // Another kind of IArray comes back as what copyOf builds from it, not as the held object. Use
  // asIArray to work on the held array itself.
  return Array::copyOf(*_array);
}
Ref<Record> Value::asRecord() const noexcept { return isRecord() ? Ref<Record>(_record) : nullptr; }
Ref<IntMap> Value::asIntMap() const noexcept { return isIntMap() ? Ref<IntMap>(_map) : nullptr; }
Ref<Object> Value::asObject() const noexcept {
  switch (type()) {
    case ValueType::Object: return Ref<Object>(_object);
    case ValueType::Array: return Ref<Object>(_array);
    case ValueType::Record: return Ref<Object>(_record);
    case ValueType::IntMap: return Ref<Object>(_map);
    default: return nullptr;
  }
}
Callable Value::asCallable() const noexcept { return isCallable() ? _callable : Callable(); }
const EnumInfo* Value::asEnumType() const noexcept { return isEnum() ? _enumType : nullptr; }
const ClassInfo* Value::asClass() const noexcept { return isClass() ? _classType : nullptr; }

// Only null and false are false: 0, NaN and an empty string count as true.
bool Value::truthy() const noexcept {
  if (isNull()) return false;
  if (isBool()) return _bool;
  return true;
}

namespace {

// Lists and records may hold themselves, or the same list twice at every
// level: text forms stop descending past kMaxTextDepth levels and stop
// growing past kMaxTextSize bytes, so any value prints in bounded time.
constexpr int32_t kMaxTextDepth = 64;
// 4 << 20 is 4,194,304 bytes.
constexpr size_t kMaxTextSize = size_t{4} << 20;

// `depth` counts the container toString calls now running on this thread, and `written` adds up
// the text they have finished.
struct TextBudget {
  int32_t depth = 0;
  size_t written = 0;
};
thread_local TextBudget textBudget;

// The depth is raised before this test, so 64 nested lists print in full and the 65th becomes
// "[...]".
bool overBudget() { return textBudget.depth > kMaxTextDepth || textBudget.written > kMaxTextSize; }

std::string containerText(const Value& value);

}  // namespace

std::string Value::toString() const {
  switch (type()) {
    case ValueType::Null: return "null";
    case ValueType::Bool: return asBool() ? "true" : "false";
    case ValueType::Int: return std::to_string(_int);
    case ValueType::Float: return formatFloat(_float);
    case ValueType::String: return asString();
    case ValueType::Array:
    case ValueType::Record:
    case ValueType::IntMap: break;
    case ValueType::Object: return _object->get_class().get_name();
    case ValueType::Callable: return "<function>";
    case ValueType::Enum: {
      auto name = _enumType->nameOf(_enumIndex);
      // An index without a name prints as its number.
      return name.empty() ? std::to_string(_enumIndex) : std::string(name);
    }
    case ValueType::Class: return _classType->get_name();
  }
  // Only the outermost container resets the total; nested ones add to it.
  if (textBudget.depth == 0) textBudget.written = 0;
  ++textBudget.depth;
  std::string out = overBudget() ? (isArray() ? "[...]" : "{...}") : containerText(*this);
  --textBudget.depth;
  // Inner text counts again in each level around it: "[[1]]" adds 3 for the inner list and 5 for
  // the outer, 8 in all. This also limits the copying done by deep nesting.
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
      // Strings are written without quotes, so a list of 1 and "a" prints as [1,a].
      for (int32_t i = 0; i < n && !overBudget(); ++i) out += (i ? "," : "") + array->read(i).toString();
      return out + "]";
    }
    case ValueType::Record:
      // `value` keeps its own count on the record, so the fields outlive the temporary reference
      // that asRecord returns.
      for (auto& [k, v] : value.asRecord()->fields()) {
        if (overBudget()) break;
        out += (first ? "" : ", ") + k + ": " + v.toString();
        first = false;
      }
      return out + "}";
    // Only an IntMap gets here, since toString calls this for the three container kinds alone.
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

// Const because the write goes to the held object, record or class; the value itself does not
// change.
void Value::set(std::string_view name, Value v) const { Reflection::setMember(*this, name, v); }

bool operator==(const Value& a, const Value& b) noexcept {
  // Integer 3 equals float 3.0, and NaN differs from everything, itself included.
  if (a.isNumber() && b.isNumber()) {
    if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
    return a.asFloat() == b.asFloat();
  }
  // Apart from numbers, different kinds are never equal: integer 1 is neither true nor the enum
  // with index 1.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case ValueType::Null: return true;
    case ValueType::Bool: return a.asBool() == b.asBool();
    case ValueType::String: return a.asString() == b.asString();
    case ValueType::Callable: return a.asCallable() == b.asCallable();
    case ValueType::Enum: return a.asEnumType() == b.asEnumType() && a.asInt() == b.asInt();
    case ValueType::Class: return a.asClass() == b.asClass();
    // Containers and objects compare by identity, so two separate lists with the same items are
    // unequal.
    default: return a.asObject() == b.asObject();
  }
}

namespace detail {
const Value& nullValue() {
  // Built on first use, so the reference is valid even for callers that run during static
  // initialisation.
  static const Value null;
  return null;
}
}  // namespace detail

}  // namespace platform::rt
