/*
 * Overrides window and context attributes by name, using two tables whose rows pair a name, kind
 * and range with a function that writes the member. Configuration fields and command-line options
 * both end in set(), which finds the row, has accepted() check and convert the value, and only
 * then stores it. Command-line text first passes through fromText(), which reads it as the row's
 * kind. A refused value leaves the attribute as it was, so a later source replaces an earlier one
 * only where its value is usable.
 */
#include "platform/app/WindowAttributes.h"

#include <cmath>
#include <functional>
#include <string_view>

#include "platform/runtime/Trace.h"

namespace platform::app {

namespace {

using rt::Value;

// Int and Number differ in that Int refuses a fraction: 59.5 can be a frameRate but not a width.
// Any takes each value as it comes.
enum class Kind { Bool, Int, Number, Text, Record, Any };

// One attribute by name: its kind, whether null unsets it, the range a
// number must fall in, and how it is stored.
struct Attribute {
  const char* name;
  Kind kind;
  bool nullable;
  // Both ends are allowed. The bounds are read only for Int and Number, which is why the other
  // rows hold zeros.
  double min;
  double max;
  // Runs only on a value that accepted() returned, so it converts without checking again. In a
  // nullable row it has to handle null itself.
  std::function<void(WindowAttributes&, const Value&)> store;
};

// The two ends of the int32_t range, both exact as doubles. They keep the cast in wholeNumber()
// within range, and NO_MIN also tells describe() to leave the range out of its message.
constexpr double NO_MIN = -2147483648.0;
constexpr double NO_MAX = 2147483647.0;

// `field` returns a reference to the member, so one small lambda per row is enough to assign it. F
// is a template parameter because each lambda has its own type.
template <typename F>
Attribute flag(const char* name, F field) {
  return {name, Kind::Bool, false, 0, 0, [field](WindowAttributes& a, const Value& v) { field(a) = v.asBool(); }};
}

template <typename F>
Attribute whole(const char* name, double min, double max, F field) {
  return {name, Kind::Int, false, min, max, [field](WindowAttributes& a, const Value& v) { field(a) = v.asInt(); }};
}

template <typename F>
Attribute optionalWhole(const char* name, double min, double max, F field) {
  return {name, Kind::Int, true, min, max, [field](WindowAttributes& a, const Value& v) {
            // Null is a real setting here: it empties the optional, which for `x` and `y` brings
            // back the centred position.
            if (v.isNull()) field(a).reset();
            else field(a) = v.asInt();
          }};
}

const std::vector<Attribute>& windowTable() {
  // Built on the first call and constant afterwards, so the row pointers that findAttribute()
  // hands out stay valid.
  static const std::vector<Attribute> table = {
      flag("allowHighDPI", [](WindowAttributes& a) -> bool& { return a.allowHighDPI; }),
      flag("alwaysOnTop", [](WindowAttributes& a) -> bool& { return a.alwaysOnTop; }),
      flag("borderless", [](WindowAttributes& a) -> bool& { return a.borderless; }),
      {"element", Kind::Any, true, 0, 0, [](WindowAttributes& a, const Value& v) { a.element = v; }},
      {"frameRate", Kind::Number, true, 1, 1000,
       [](WindowAttributes& a, const Value& v) {
         if (v.isNull()) a.frameRate.reset();
         else a.frameRate = v.asFloat();
       }},
      flag("fullscreen", [](WindowAttributes& a) -> bool& { return a.fullscreen; }),
      whole("height", 1, WindowAttributes::MAX_SIZE, [](WindowAttributes& a) -> int32_t& { return a.height; }),
      flag("hidden", [](WindowAttributes& a) -> bool& { return a.hidden; }),
      flag("maximized", [](WindowAttributes& a) -> bool& { return a.maximized; }),
      flag("minimized", [](WindowAttributes& a) -> bool& { return a.minimized; }),
      {"parameters", Kind::Record, false, 0, 0,
       [](WindowAttributes& a, const Value& v) { a.parameters = v.asRecord(); }},
      flag("resizable", [](WindowAttributes& a) -> bool& { return a.resizable; }),
      {"title", Kind::Text, false, 0, 0, [](WindowAttributes& a, const Value& v) { a.title = v.asString(); }},
      whole("width", 1, WindowAttributes::MAX_SIZE, [](WindowAttributes& a) -> int32_t& { return a.width; }),
      optionalWhole("x", NO_MIN, NO_MAX, [](WindowAttributes& a) -> std::optional<int32_t>& { return a.x; }),
      optionalWhole("y", NO_MIN, NO_MAX, [](WindowAttributes& a) -> std::optional<int32_t>& { return a.y; }),
  };
  return table;
}

const std::vector<Attribute>& contextTable() {
  static const std::vector<Attribute> table = {
      whole("antialiasing", 0, 16, [](WindowAttributes& a) -> int32_t& { return a.context.antialiasing; }),
      optionalWhole("background", 0, 0xFFFFFF,
                    [](WindowAttributes& a) -> std::optional<int32_t>& { return a.context.background; }),
      whole("colorDepth", 16, 32, [](WindowAttributes& a) -> int32_t& { return a.context.colorDepth; }),
      flag("depth", [](WindowAttributes& a) -> bool& { return a.context.depth; }),
      flag("hardware", [](WindowAttributes& a) -> bool& { return a.context.hardware; }),
      flag("stencil", [](WindowAttributes& a) -> bool& { return a.context.stencil; }),
      {"type", Kind::Text, true, 0, 0,
       [](WindowAttributes& a, const Value& v) {
         if (v.isNull()) a.context.type.reset();
         else a.context.type = v.asString();
       }},
      flag("vsync", [](WindowAttributes& a) -> bool& { return a.context.vsync; }),
  };
  return table;
}

// Searches the window rows before the context rows, so a name present in both would mean the
// window's. Null means that neither table has it.
const Attribute* findAttribute(const std::string& name) {
  for (const auto* table : {&windowTable(), &contextTable()})
    for (const Attribute& attribute : *table)
      if (name == attribute.name) return &attribute;
  return nullptr;
}

// Words the trace line for a refused value: `width` gives "a whole number from 1 to 16384", while
// `x` gives just "a whole number".
std::string describe(const Attribute& a) {
  switch (a.kind) {
    case Kind::Bool: return "true or false";
    case Kind::Int:
      if (a.min == NO_MIN) return "a whole number";
      return "a whole number from " + std::to_string(static_cast<int64_t>(a.min)) + " to " +
             std::to_string(static_cast<int64_t>(a.max));
    case Kind::Number:
      return "a number from " + std::to_string(static_cast<int64_t>(a.min)) + " to " +
             std::to_string(static_cast<int64_t>(a.max));
    case Kind::Text: return "a text";
    case Kind::Record: return "an object";
    case Kind::Any: return "anything";
  }
  return "";
}

// A whole number that fits the attribute, as an int value; null otherwise.
Value wholeNumber(const Value& v, const Attribute& a) {
  if (!v.isNumber()) return Value();
  double d = v.asFloat();
  // These tests must come before the cast below, since converting a double outside the int32_t
  // range is undefined. For `width`, 800.0 passes, while 800.5, 0 and 16385 give null.
  if (!std::isfinite(d) || d != std::floor(d) || d < a.min || d > a.max) return Value();
  // The row's range alone would let 20 through. The string_view makes this a comparison of
  // characters, not of pointers.
  if (a.name == std::string_view("colorDepth") && d != 16 && d != 24 && d != 32) return Value();
  return Value(static_cast<int32_t>(d));
}

// The value in the attribute's own kind, or nothing when it has another.
std::optional<Value> accepted(const Value& v, const Attribute& a) {
  // Null is settled before the kind, so the cases below meet real values only. A nullable row gets
  // the null passed on to its store function.
  if (v.isNull()) return a.nullable ? std::optional<Value>(v) : std::nullopt;
  switch (a.kind) {
    case Kind::Bool:
      if (v.isBool()) return v;
      return std::nullopt;
    case Kind::Int: {
      Value n = wholeNumber(v, a);
      // Null can stand for refusal here because a null input has already returned above.
      if (n.isNull()) return std::nullopt;
      return n;
    }
    case Kind::Number: {
      if (!v.isNumber()) return std::nullopt;
      double d = v.asFloat();
      if (!std::isfinite(d) || d < a.min || d > a.max) return std::nullopt;
      return Value(d);
    }
    case Kind::Text:
      if (v.isString()) return v;
      return std::nullopt;
    case Kind::Record:
      if (v.asRecord()) return v;
      return std::nullopt;
    case Kind::Any:
      return v;
  }
  return std::nullopt;
}

// Command-line text in the attribute's kind; a string value when it does
// not read as that kind, so the check above refuses it.
Value fromText(const std::string& text, const Attribute& a) {
  switch (a.kind) {
    case Kind::Bool:
      // Only these exact spellings count; "True" or "yes" stays text.
      if (text == "true" || text == "1") return Value(true);
      if (text == "false" || text == "0") return Value(false);
      return Value(text);
    case Kind::Int:
    case Kind::Number: {
      if (text.empty()) return Value(text);
      size_t used = 0;
      double d = 0;
      try {
        // stod throws when it finds no number or one out of range, and stops at the first
        // character it cannot use. Hence the check of `used` below: "60fps" reads as 60 with 2 of
        // 5 characters used, and stays text. It also reads "inf" and "nan", which accepted()
        // refuses as not finite.
        d = std::stod(text, &used);
      } catch (const std::exception&) {
        return Value(text);
      }
      if (used != text.size()) return Value(text);
      return Value(d);
    }
    case Kind::Text:
    case Kind::Any:
      return Value(text);
    case Kind::Record:
      return Value(text);
  }
  return Value(text);
}

}  // namespace

bool WindowAttributes::set(const std::string& name, const Value& value) {
  const Attribute* attribute = findAttribute(name);
  if (!attribute) {
    RT_TRACE("Ignored the unknown window attribute \"" + name + "\"");
    return false;
  }
  std::optional<Value> usable = accepted(value, *attribute);
  if (!usable) {
    RT_TRACE("Ignored the window attribute \"" + name + "\" = " + value.toString() + ": it takes " +
             describe(*attribute));
    return false;
  }
  attribute->store(*this, *usable);
  return true;
}

// Names are filtered first because set() would trace each unrelated field as unknown. A known name
// with an unusable value is still traced.
void WindowAttributes::applyConfig(const rt::Ref<rt::Record>& config) {
  if (!config) return;
  // A configuration carries more than window attributes: other names are not ours.
  for (const auto& [name, value] : config->fields())
    if (findAttribute(name)) set(name, value);
}

// Arguments are applied in order, so of two usable options for one attribute the last one stands.
void WindowAttributes::applyArguments(const std::vector<std::string>& arguments) {
  const std::string prefix = OPTION_PREFIX;
  for (const std::string& argument : arguments) {
    if (argument.compare(0, prefix.size(), prefix) != 0) continue;
    std::string option = argument.substr(prefix.size());
    size_t equals = option.find('=');
    // Without an equals sign `equals` is npos and substr() takes the whole option. Otherwise the
    // first sign splits it, so "title=a=b" sets the title to "a=b".
    std::string name = option.substr(0, equals);
    const Attribute* attribute = findAttribute(name);
    if (!attribute) {
      RT_TRACE("Ignored the unknown window option " + argument);
      continue;
    }
    // The row is needed to read the text: "1" means true for `hidden`, the number 1 for `width`
    // and a string for `title`.
    Value value = equals == std::string::npos ? Value(true) : fromText(option.substr(equals + 1), *attribute);
    set(name, value);
  }
}

}  // namespace platform::app
