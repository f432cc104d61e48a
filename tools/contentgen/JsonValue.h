#pragma once
// A small JSON tree for the files the generator writes. Objects keep their
// keys in insertion order, so the text is the same on every run. Numbers are
// written in the shortest form that reads back within 0.0005.

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace contentgen {

class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Object = std::vector<std::pair<std::string, JsonValue>>;

  JsonValue() : _value(nullptr) {}
  JsonValue(std::nullptr_t) : _value(nullptr) {}
  JsonValue(bool b) : _value(b) {}
  JsonValue(int i) : _value(static_cast<double>(i)) {}
  JsonValue(double d) : _value(d) {}
  JsonValue(const char* s) : _value(std::string(s)) {}
  JsonValue(std::string s) : _value(std::move(s)) {}
  JsonValue(Array a) : _value(std::move(a)) {}

  static JsonValue array(std::initializer_list<JsonValue> items = {}) { return JsonValue(Array(items)); }
  static JsonValue object() {
    JsonValue v;
    v._value = Object{};
    return v;
  }

  // Object: adds (or replaces) a key; returns *this for chaining.
  JsonValue& set(const std::string& key, JsonValue value);
  // Array: appends.
  JsonValue& push(JsonValue value);

  // Indented with one tab per level, as the game's editors write.
  std::string dump() const;

 private:
  void write(std::string& out, int depth) const;

  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> _value;
};

std::string formatNumber(double value);

}  // namespace contentgen
