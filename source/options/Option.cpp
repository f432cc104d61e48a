/*
 * Ties a settings row to a ClientPrefs static found by name, and does the arithmetic and text for
 * editing it. Every write passes through setValue, which fits the new value to the kind the
 * setting already holds. Reads for editing go through rowValue, which falls back to the row's
 * default when the stored kind does not suit the row. The stepping methods share a running value
 * owned by the caller: pressStep seeds it and holdStep carries it on.
 */
#include "options/Option.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "ClientPrefs.h"
#include "engine/math/FlxMath.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

using platform::rt::Ref;
using platform::rt::Value;

namespace options {

namespace {

// Trims and lower-cases, so " Int " becomes "int"; blank text becomes empty. The unsigned char
// parameter matters because std::tolower is undefined for negative values.
std::string normalised(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  size_t end = text.find_last_not_of(" \t\r\n");
  std::string out = start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, since that would match without end.
void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

// Only stores the arguments; the setting is first read or written in finishConstruction. An absent
// description becomes empty text.
Option::Option(const std::string& name, const std::optional<std::string>& description, const std::string& variable,
               const std::string& type, const Value& defaultValue, const std::vector<std::string>& options)
    : type(type),
      variable(variable),
      defaultValue(defaultValue),
      options(options),
      description(description.value_or("")),
      name(name) {}

void Option::constructed() {
  Object::constructed();
  finishConstruction();
}

void Option::finishConstruction() {
  // No default given: one from the type as written.
  if (defaultValue.toString() == NO_DEFAULT) {
    if (type == "bool") defaultValue = Value(false);
    else if (type == "int" || type == "float") defaultValue = Value(0);
    else if (type == "percent") defaultValue = Value(1);
    else if (type == "string") defaultValue = options.empty() ? Value("") : Value(options.front());
  }
  // Fills a setting that is still null with the default. When the variable names no setting,
  // getValue is null as well, so setValue leaves its trace line as soon as the row is built.
  if (getValue().isNull()) setValue(defaultValue);
  // A percent row is stored as a fraction from 0 to 1 in steps of 0.01, and holding crosses the
  // whole range in two seconds. These assignments replace the field defaults during construction,
  // so a row's own limits or format have to be set afterwards.
  if (type == "percent") {
    displayFormat = "%v%";
    changeValue = 0.01;
    minValue = 0;
    maxValue = 1;
    scrollSpeed = 0.5;
    decimals = 2;
  } else if (type == "string") {
    // A stored text that is not among the choices leaves curOption at 0.
    int32_t found = choiceIndex(getValue());
    if (found > -1) curOption = found;
  }
}

void Option::destroy() {
  child = nullptr;
  onChange = nullptr;
}

Value Option::getValue() const {
  // A row naming no setting reads as null (and writes nothing).
  if (!ClientPrefs::static_class().findStatic(variable)) return Value();
  return platform::rt::Reflection::getStatic(ClientPrefs::static_class(), variable);
}

// The kind of the current value decides. A null setting accepts anything, so its first write fixes
// the kind. A float setting takes an int and widens it, while bool and string settings take only
// their own kind.
std::optional<Value> Option::fitted(const Value& current, const Value& value) {
  if (current.isNull()) return value;
  if (current.isBool()) return value.isBool() ? std::optional<Value>(value) : std::nullopt;
  if (current.isInt()) {
    if (value.isInt()) return value;
    // NaN, infinities and numbers outside the int32 range are refused before the cast, which would
    // be undefined for them. A 2.5 written to an int setting is rounded to 3.
    if (!value.isFloat() || !std::isfinite(value.asFloat())) return std::nullopt;
    double whole = platform::rt::roundHalfUp(value.asFloat());
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return Value(static_cast<int32_t>(whole));
  }
  if (current.isFloat()) return value.isNumber() ? std::optional<Value>(Value(value.asFloat())) : std::nullopt;
  if (current.isString()) return value.isString() ? std::optional<Value>(value) : std::nullopt;
  // Kinds not handled above, such as lists, are passed on unchecked.
  return value;
}

void Option::setValue(const Value& value) {
  const auto& prefs = ClientPrefs::static_class();
  if (!prefs.findStatic(variable)) {
    RT_TRACE("Option \"" + name + "\" names no setting \"" + variable + "\"");
    return;
  }
  std::optional<Value> written = fitted(getValue(), value);
  if (!written) {
    RT_TRACE("Setting \"" + variable + "\" keeps its value: " + value.toString() + " is of another kind");
    return;
  }
  platform::rt::Reflection::setStatic(prefs, variable, *written);
}

// Not const because get_type stores the normalised name back into type, which is also why rowValue
// needs its const_cast.
bool Option::fitsRowKind(const Value& value) {
  const std::string t = get_type();
  if (t == "bool") return value.isBool();
  if (t == "string") return value.isString();
  return value.isNumber();
}

Value Option::rowValue() const {
  Value value = getValue();
  return const_cast<Option*>(this)->fitsRowKind(value) ? value : defaultValue;
}

void Option::setChild(Ref<Alphabet> text) { child = std::move(text); }

// setValue does not call this, so code that edits a row has to call it after writing.
void Option::change() {
  if (onChange) onChange();
}

// Any unrecognised type, including an empty one, becomes "bool".
std::string Option::get_type() {
  const std::string plain = normalised(type);
  if (plain == "fl" || plain == "float") type = "float";
  else if (plain == "integer" || plain == "int") type = "int";
  else if (plain == "str" || plain == "string") type = "string";
  else if (plain == "percent") type = "percent";
  else type = "bool";
  return type;
}

std::optional<std::string> Option::get_text() const {
  if (!child) return std::nullopt;
  return child->text;
}

// Does nothing for a row that has no text attached.
std::optional<std::string> Option::set_text(const std::string& value) {
  if (child) child->changeText(value);
  return std::nullopt;
}

double Option::clamp(double value) const {
  if (minValue && value < *minValue) return *minValue;
  if (maxValue && value > *maxValue) return *maxValue;
  return value;
}

// For an int row 2.5 gives 3 and -2.5 gives -2. Rounding the other rows stops repeated small steps
// from piling up floating-point error in the setting.
Value Option::rounded(double value) {
  if (get_type() == "int") return Value(platform::rt::toInt32(std::floor(value + 0.5)));
  return Value(flixel::math::FlxMath::roundDecimal(value, decimals));
}

std::string Option::valueText() {
  Value value = rowValue();
  // Only the displayed value is scaled: a stored 0.5 shows as "50%" under the percent format.
  if (get_type() == "percent") value = value.isInt() ? Value(value.asInt() * 100) : Value(value.asFloat() * 100);
  std::string text = displayFormat;
  replaceAll(text, "%v", value.toString());
  replaceAll(text, "%d", defaultValue.toString());
  return text;
}

// Choice rows take their direction from leftPressed, number rows from leftHeld. With three
// choices, left from 0 gives -1 and wraps to 2, and right from 2 gives 3 and wraps to 0. An empty
// list is left alone.
void Option::pressStep(bool leftHeld, bool leftPressed, double& holdValue) {
  if (get_type() == "string") {
    const int32_t count = static_cast<int32_t>(options.size());
    if (count == 0) return;
    curOption += leftPressed ? -1 : 1;
    if (curOption < 0) curOption = count - 1;
    if (curOption >= count) curOption = 0;
    setValue(Value(options[static_cast<size_t>(curOption)]));
    return;
  }
  // A step past a bound lands on it: a percent row at 1 goes to 1.01 and is clamped back to 1.
  // holdValue takes the stored result, so a hold that follows continues from what is shown.
  Value stored = rounded(clamp(rowValue().asFloat() + (leftHeld ? -changeValue : changeValue)));
  holdValue = stored.asFloat();
  setValue(stored);
}

// The fraction has to survive in holdValue. At a scrollSpeed of 50 and 0.005 seconds a frame, an
// int row moves 0.25 a frame, and stepping from the rounded setting would never get off its
// number.
void Option::holdStep(bool leftHeld, double elapsed, double& holdValue) {
  if (!isNumber()) return;
  holdValue = clamp(holdValue + scrollSpeed * elapsed * (leftHeld ? -1 : 1));
  setValue(rounded(holdValue));
}

std::optional<Value> Option::fittedToRow(const Value& value) {
  const std::string t = get_type();
  if (t == "bool") return value.isBool() ? std::optional<Value>(value) : std::nullopt;
  if (t == "string") return value.isString() ? std::optional<Value>(value) : std::nullopt;
  if (!value.isNumber() || !std::isfinite(value.asFloat())) return std::nullopt;
  // Value(0) serves only as a sample of the int kind, so that fitted applies its rounding and
  // range check.
  return t == "int" ? fitted(Value(0), value) : std::optional<Value>(Value(value.asFloat()));
}

// Compares by text, so a value that is not a string can match too. With duplicate choices the
// first one wins.
int32_t Option::choiceIndex(const Value& value) const {
  const std::string text = value.toString();
  auto found = std::find(options.begin(), options.end(), text);
  return found == options.end() ? -1 : static_cast<int32_t>(found - options.begin());
}

}  // namespace options

RT_REFLECT(options::Option, "options.Option") {
  using T = options::Option;
  using platform::rt::Value;
  // The defaults are listed in the order of the constructor's parameters and have to be kept in
  // step with the header.
  c.constructor<std::string, std::optional<std::string>, std::string, std::string, Value, std::vector<std::string>>(
      {Value("Unknown"), Value(""), Value(""), Value("bool"), Value(T::NO_DEFAULT), Value()});
  c.field("child", &T::child);
  c.field("onChange", &T::onChange);
  // Registered with its getter, so reading the type by reflection gives the normalised name.
  c.property("type", &T::get_type, &T::set_type, &T::type);
  c.field("showBoyfriend", &T::showBoyfriend);
  c.field("scrollSpeed", &T::scrollSpeed);
  c.field("variable", &T::variable);
  c.field("defaultValue", &T::defaultValue);
  c.field("curOption", &T::curOption);
  c.field("options", &T::options);
  c.field("changeValue", &T::changeValue);
  c.field("minValue", &T::minValue);
  c.field("maxValue", &T::maxValue);
  c.field("decimals", &T::decimals);
  c.field("displayFormat", &T::displayFormat);
  c.field("description", &T::description);
  c.field("name", &T::name);
  c.property("text", &T::get_text, &T::set_text);
  c.method("getValue", &T::getValue);
  c.method("setValue", &T::setValue);
  c.method("setChild", &T::setChild);
  c.method("change", &T::change);
}
