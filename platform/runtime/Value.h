#pragma once
// The one dynamic value of the system: what reflection, JSON, save data,
// tween options and the Lua bridge pass around. Ints and floats stay apart;
// arrays, records and maps are shared by reference.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Callable.h"
#include "platform/runtime/Ref.h"

namespace platform::rt {

class Array;
class IArray;
class Record;
class IntMap;
class ClassInfo;
class EnumInfo;

// Array covers every IArray (Array, List<T>, views over vector fields).
// Enum is a value of a registered enumeration; Class a class record.
enum class ValueType { Null, Bool, Int, Float, String, Array, Record, IntMap, Object, Callable, Enum, Class };

struct EnumValue {
  const EnumInfo* type = nullptr;
  int32_t index = 0;
};
struct ClassValue {
  const ClassInfo* type = nullptr;
};

class Value {
 public:
  Value() noexcept {}
  Value(std::nullptr_t) noexcept {}
  Value(bool b) noexcept : _kind(kindOf(ValueType::Bool)) { _bool = b; }
  Value(int32_t i) noexcept : _kind(kindOf(ValueType::Int)) { _int = i; }
  Value(double f) noexcept : _kind(kindOf(ValueType::Float)) { _float = f; }
  Value(const char* s);
  Value(std::string s);
  Value(std::string_view s);
  Value(Ref<Array> a) noexcept;
  Value(Ref<IArray> a) noexcept {
    if (!a) return;
    _kind = kindOf(ValueType::Array);
    _array = a.detach();
  }
  Value(Ref<Record> r) noexcept {
    if (!r) return;
    _kind = kindOf(ValueType::Record);
    _record = r.detach();
  }
  Value(Ref<IntMap> m) noexcept;
  Value(Ref<Object> o) noexcept;
  Value(Callable c) noexcept;
  Value(EnumValue e) noexcept;
  Value(ClassValue c) noexcept;
  static Value ofEnum(const EnumInfo& type, int32_t index) noexcept { return Value(EnumValue{&type, index}); }
  static Value ofClass(const ClassInfo& type) noexcept { return Value(ClassValue{&type}); }
  // Any other object reference is stored as an object.
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_same_v<T, Object> &&
                                              !std::is_same_v<T, Array> && !std::is_same_v<T, IArray> &&
                                              !std::is_same_v<T, Record> &&
                                              !std::is_same_v<T, IntMap>>>
  Value(const Ref<T>& o) noexcept : Value(Ref<Object>(o)) {}
  // A raw object pointer is a reference to the object (never a bool).
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Value(T* o) noexcept : Value(Ref<Object>(o)) {}
  // Other integer widths and float narrow or widen explicitly.
  Value(int64_t) = delete;
  Value(uint32_t) = delete;
  Value(float f) noexcept : Value(static_cast<double>(f)) {}

  Value(const Value& other) noexcept : _kind(other._kind), _enumIndex(other._enumIndex) {
    if (holdsPlain()) {
      _bits = other._bits;
    } else {
      shareHeld(other);
    }
  }
  Value(Value&& other) noexcept { takeFrom(other); }
  // The new value is taken before the old one is let go: it may live inside it.
  Value& operator=(const Value& other) noexcept {
    Value copy(other);
    return *this = std::move(copy);
  }
  Value& operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    Value taken(std::move(other));
    if (!holdsPlain()) destroyHeld();
    takeFrom(taken);
    return *this;
  }
  ~Value() {
    if (!holdsPlain()) destroyHeld();
  }

  ValueType type() const noexcept { return static_cast<ValueType>(_kind); }
  bool isNull() const noexcept { return type() == ValueType::Null; }
  bool isBool() const noexcept { return type() == ValueType::Bool; }
  bool isInt() const noexcept { return type() == ValueType::Int; }
  bool isFloat() const noexcept { return type() == ValueType::Float; }
  bool isNumber() const noexcept { return isInt() || isFloat(); }
  bool isString() const noexcept { return type() == ValueType::String; }
  bool isArray() const noexcept { return type() == ValueType::Array; }
  bool isRecord() const noexcept { return type() == ValueType::Record; }
  bool isIntMap() const noexcept { return type() == ValueType::IntMap; }
  bool isObject() const noexcept { return type() == ValueType::Object; }
  bool isCallable() const noexcept { return type() == ValueType::Callable; }
  bool isEnum() const noexcept { return type() == ValueType::Enum; }
  bool isClass() const noexcept { return type() == ValueType::Class; }

  // Lenient readers: the wrong kind gives the zero of the wanted kind
  // (asFloat gives NaN for anything that is not a number). An enum value
  // reads as its index through asInt.
  bool asBool() const noexcept;
  int32_t asInt() const noexcept;
  double asFloat() const noexcept;
  const std::string& asString() const noexcept;
  // The shared array behind an array value, whatever implements it.
  Ref<IArray> asIArray() const noexcept;
  // The Array itself when the value holds one; for any other array (a typed
  // list, a view over a field) a new Array with its elements: a snapshot for
  // readers, writes to it change nothing else. Use asIArray to share.
  Ref<Array> asArray() const;
  Ref<Record> asRecord() const noexcept;
  Ref<IntMap> asIntMap() const noexcept;
  Ref<Object> asObject() const noexcept;
  Callable asCallable() const noexcept;
  // Null unless the value is of that kind.
  const EnumInfo* asEnumType() const noexcept;
  const ClassInfo* asClass() const noexcept;
  template <class T>
  Ref<T> as() const noexcept { return asObject().template cast<T>(); }

  // Where the array, record, map or object held lives, else null; takes no
  // reference: for walks that only want the memory near ahead of time.
  const void* heldAddress() const noexcept {
    switch (type()) {
      case ValueType::Array: return _array;
      case ValueType::Record: return _record;
      case ValueType::IntMap: return _map;
      case ValueType::Object: return _object;
      default: return nullptr;
    }
  }

  // True when the value holds nothing to let go at its end (null, a bool,
  // a number, an enumeration or class value): a container of such values
  // frees them all at once.
  bool releasesNothing() const noexcept { return holdsPlain(); }

  // Truthiness as the scripts see it: null and false are false.
  bool truthy() const noexcept;

  // Text form: "null", "true", ints in decimal, floats as "%.15g",
  // arrays "[a,b]", records "{a: 1, b: 2}".
  std::string toString() const;

  // Fields by name: a record's field, or the field, property or bound method
  // of any object (arrays and int maps included) through reflection, or a
  // class's static. Reading a missing field gives null. Dotted paths and
  // element access go through Reflection::getPath.
  Value get(std::string_view name) const;
  void set(std::string_view name, Value v) const;

  // Numbers compare by value (an int equals the same float), strings by text,
  // everything else by identity (callables by their listener identity).
  friend bool operator==(const Value& a, const Value& b) noexcept;

 private:
  // A string value's text, shared by the copies of the value (values never
  // change their text in place).
  struct Text;

  // The kind as stored: a byte, but not of a character type, which the
  // compiler must assume may alias any memory; a loop filling values would
  // then read its own state again after each one.
  enum class Kind : uint8_t {};
  static constexpr Kind kindOf(ValueType t) noexcept { return static_cast<Kind>(t); }
  // The kinds with nothing to release.
  static constexpr unsigned kPlainKinds = 1u << static_cast<int>(ValueType::Null) |
                                          1u << static_cast<int>(ValueType::Bool) |
                                          1u << static_cast<int>(ValueType::Int) |
                                          1u << static_cast<int>(ValueType::Float) |
                                          1u << static_cast<int>(ValueType::Enum) |
                                          1u << static_cast<int>(ValueType::Class);
  bool holdsPlain() const noexcept { return (kPlainKinds >> static_cast<unsigned>(_kind)) & 1u; }
  // Takes what `other` holds, leaving it null; this value holds nothing.
  void takeFrom(Value& other) noexcept {
    _kind = other._kind;
    _enumIndex = other._enumIndex;
    if (_kind == kindOf(ValueType::Callable)) {
      takeCallable(other);
    } else {
      _bits = other._bits;
    }
    other._kind = kindOf(ValueType::Null);
    other._bits = 0;
  }
  // Out of line, so that releasing is not compiled into every user of Value:
  // another count on what `other` holds (this value's kind is set already),
  // the moving of a callable, and the end of a held string, reference or
  // callable.
  void shareHeld(const Value& other) noexcept;
  void takeCallable(Value& other) noexcept;
  void destroyHeld() noexcept;

  // Sixteen bytes: the kind and an enumeration's index, then the payload.
  Kind _kind = kindOf(ValueType::Null);
  int32_t _enumIndex = 0;
  union {
    uint64_t _bits = 0;
    bool _bool;
    int32_t _int;
    double _float;
    Text* _text;
    IArray* _array;
    Record* _record;
    IntMap* _map;
    Object* _object;
    Callable _callable;
    const EnumInfo* _enumType;
    const ClassInfo* _classType;
  };
};

template <class... A>
Value Callable::operator()(A&&... args) const {
  if constexpr (sizeof...(A) == 0) {
    return call({});
  } else {
    Value values[] = {Value(std::forward<A>(args))...};
    return call(std::span<const Value>(values, sizeof...(A)));
  }
}

}  // namespace platform::rt
