/*
 * Builds a JSON tree in place and turns it into text. Callers grow objects and arrays through
 * calls that return the same node, so they can be chained, and dumping then walks the tree
 * recursively, appending to one string while the depth sets the tabs. Using a node as the wrong
 * kind throws at once, but a number that is not finite is stored without complaint and throws only
 * when the tree is dumped.
 */
#include "JsonValue.h"

#include <cmath>
#include <cstdio>

#include "GenError.h"

namespace contentgen {

// Replacing a key keeps its original place in the order. A default-constructed value is null, not
// an empty object, so start from object() or this throws.
JsonValue& JsonValue::set(const std::string& key, JsonValue value) {
  auto* object = std::get_if<Object>(&_value);
  if (!object) throw GenError("JSON: set on a value that is not an object");
  for (auto& [k, v] : *object) {
    if (k == key) {
      v = std::move(value);
      return *this;
    }
  }
  object->emplace_back(key, std::move(value));
  return *this;
}

// Returns the array itself, not the new element, so chained calls keep appending to the same
// array.
JsonValue& JsonValue::push(JsonValue value) {
  auto* array = std::get_if<Array>(&_value);
  if (!array) throw GenError("JSON: push on a value that is not an array");
  array->push_back(std::move(value));
  return *this;
}

std::string formatNumber(double value) {
  if (!std::isfinite(value)) throw GenError("JSON: a number is not finite");
  // Rounds to thousandths: 0.12345 becomes 123.45, then 123, then 0.123.
  double rounded = std::round(value * 1000.0) / 1000.0;
  // A small negative such as -0.0002 rounds to negative zero, which compares equal to zero and is
  // replaced here by the positive one.
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  char buffer[64];
  if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    return buffer;
  }
  // A fraction such as 0.25 prints as 0.250 and then loses its trailing zero.
  std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  return text;
}

namespace {

void writeString(std::string& out, const std::string& s) {
  out += '"';
  // Read as unsigned so that UTF-8 bytes from 0x80 up are not negative and mistaken for control
  // characters; they pass through unchanged.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth), '\t'); }

// Arrays of plain values (positions, colours, note entries) stay on one line.
bool isFlat(const JsonValue::Array& array, const auto& isContainer) {
  for (const JsonValue& v : array)
    if (isContainer(v)) return false;
  return true;
}

}  // namespace

void JsonValue::write(std::string& out, int depth) const {
  // The check lives here because the stored variant is private, and it is handed to the free
  // function. An empty array or object counts as a container too, so an array holding one is
  // spread over lines.
  auto isContainer = [](const JsonValue& v) {
    return std::holds_alternative<Array>(v._value) || std::holds_alternative<Object>(v._value);
  };
  if (std::holds_alternative<std::nullptr_t>(_value)) {
    out += "null";
  } else if (const bool* b = std::get_if<bool>(&_value)) {
    out += *b ? "true" : "false";
  } else if (const double* d = std::get_if<double>(&_value)) {
    out += formatNumber(*d);
  } else if (const std::string* s = std::get_if<std::string>(&_value)) {
    writeString(out, *s);
  } else if (const Array* a = std::get_if<Array>(&_value)) {
    if (a->empty()) {
      out += "[]";
    } else if (isFlat(*a, isContainer)) {
      out += '[';
      for (size_t i = 0; i < a->size(); ++i) {
        if (i) out += ", ";
        (*a)[i].write(out, depth + 1);
      }
      out += ']';
    } else {
      // The opening bracket is not indented because the caller has already placed it, perhaps
      // after a key; only the children and the closing bracket get tabs.
      out += "[\n";
      for (size_t i = 0; i < a->size(); ++i) {
        indent(out, depth + 1);
        (*a)[i].write(out, depth + 1);
        out += i + 1 < a->size() ? ",\n" : "\n";
      }
      indent(out, depth);
      out += ']';
    }
  } else {
    const Object& o = std::get<Object>(_value);
    if (o.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    for (size_t i = 0; i < o.size(); ++i) {
      indent(out, depth + 1);
      writeString(out, o[i].first);
      out += ": ";
      o[i].second.write(out, depth + 1);
      // The last member gets no comma, which JSON does not allow there.
      out += i + 1 < o.size() ? ",\n" : "\n";
    }
    indent(out, depth);
    out += '}';
  }
}

std::string JsonValue::dump() const {
  std::string out;
  write(out, 0);
  out += '\n';
  return out;
}

}  // namespace contentgen
