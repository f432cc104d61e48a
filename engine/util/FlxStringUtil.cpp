/*
 * Turns numbers, times, byte counts, class names, arrays, pixels and addresses into text, and
 * reads comma-separated numbers back. The functions share no state of their own: small file-local
 * helpers handle case, trimming, percent decoding and splitting, and the public ones build on each
 * other. The name functions end in formatPackage, image input is first resolved to a bitmap and
 * then goes through bitmapToCSV, and getDomain starts from getHost. Missing input mostly gives an
 * empty string or no value. The block at the end registers the functions for calls by name, with
 * adapters where the native parameter types do not suit such calls.
 */
#include "engine/util/FlxStringUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Regex.h"
#include "platform/runtime/Trace.h"

namespace flixel::util {

using flixel::math::FlxMath;
using platform::rt::Array;
using platform::rt::ClassInfo;
using platform::rt::EnumInfo;
using platform::rt::formatFloat;
using platform::rt::Object;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Regex;
using platform::rt::toInt32;
using platform::rt::Value;

namespace {

// Decimals of floats in debug strings: the debugger front end's setting.
int32_t debugPrecision() { return FlxG::debugger ? FlxG::debugger->precision : 3; }

// Changes ASCII letters only, whatever the locale is, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
std::string toLower(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

// The range 9 to 13 runs from tab through line feed, vertical tab and form feed to carriage
// return.
bool isSpace(char ch) { return ch == ' ' || (ch >= 9 && ch <= 13); }

// The result is a view into the caller's text, so it must be copied before that text changes or
// goes away.
std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Returns -1 for anything but a hex digit; urlDecode relies on this to tell a real escape from a
// plain "%".
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// %XX becomes its byte; a "%" not followed by two hex digits stays as it is.
std::string urlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a "%4" at the very end is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own step then passes the "%".
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Text with n commas gives n + 1 pieces, empty ones included: "1,,2" gives three. The pieces are
// views into the text and must not outlive it.
std::vector<std::string_view> splitAtCommas(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace

// An object whose class has a reflected toString method is printed by calling it. Null objects,
// other objects and plain values take the value's own conversion.
std::string FlxStringUtil::valueText(const Value& value) {
  if (value.isObject()) {
    Ref<Object> object = value.asObject();
    if (object && object->get_class().findMethod("toString"))
      return platform::rt::Reflection::callMethod(*object, "toString").toString();
  }
  return value.toString();
}

// Minutes are not split into hours, so 3600 gives "60:00". With showMS the fraction is shown as
// hundredths: 125.5 gives 2 minutes, 125 mod 60 = 5 seconds and 50 hundredths, hence "2:05.50".
std::string FlxStringUtil::formatTime(double seconds, bool showMS) {
  std::string text = std::to_string(toInt32(seconds / 60)) + ":";
  int32_t whole = toInt32(seconds);
  int32_t secs = platform::rt::imod(whole, 60);
  if (secs < 10) text += "0";
  text += std::to_string(secs);
  if (showMS) {
    text += ".";
    int32_t hundredths = toInt32((seconds - whole) * 100);
    if (hundredths < 10) text += "0";
    text += std::to_string(hundredths);
  }
  return text;
}

// The order of the two ticks does not matter: 1500 and 4000 in either order are 2500 apart, which
// is 2.5 seconds.
std::string FlxStringUtil::formatTicks(int32_t startTicks, int32_t endTicks) {
  // In floats, so the difference of two far-apart ticks cannot overflow.
  double difference = std::fabs(static_cast<double>(endTicks) - static_cast<double>(startTicks));
  return formatFloat(difference / 1000) + "s";
}

// Builds the whole part from the right in groups of three digits, then adds the cents and the
// sign. 1234567.5 becomes "1,234,567.50" in English style and "1.234.567,50" otherwise.
std::string FlxStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
  // Grouping an infinity never ends and NaN has no digits: give their plain text.
  if (!std::isfinite(amount)) return formatFloat(amount);
  // The sign is taken off first and put back last, because both the grouping and the cents work by
  // rounding down, which goes the other way for negative amounts.
  bool isNegative = amount < 0;
  amount = std::fabs(amount);

  std::string text, separator;
  double remaining = std::floor(amount);
  while (remaining > 0) {
    // The separator stays empty during the first pass, so nothing trails the lowest group; it is
    // set once there is text to its right.
    if (!text.empty() && separator.empty()) separator = englishStyle ? "," : ".";
    // The remainder modulo 1000 is worked out in floating point, so the amount need not fit an
    // integer type.
    double group = remaining - std::floor(remaining / 1000) * 1000;
    remaining = std::floor(remaining / 1000);
    std::string zeroes;
    // Only a group with more digits to its left is padded: 1005 splits into 5 and 1, and the 5
    // must become "005" to give "1,005". The leading group gets no zeroes.
    if (remaining > 0) {
      if (group < 100) zeroes += "0";
      if (group < 10) zeroes += "0";
    }
    text = zeroes + formatFloat(group) + separator + text;
  }
  // An amount below 1 never enters the loop and still needs a digit before the decimals.
  if (text.empty()) text = "0";

  if (showDecimal) {
    // Cents are cut off, not rounded: 1.999 gives 199 - 100 = 99. Rounding up could reach 100,
    // which the whole part written above could no longer take in.
    double cents = std::floor(amount * 100) - std::floor(amount) * 100;
    text += englishStyle ? "." : ",";
    if (cents < 10) text += "0";
    text += formatFloat(cents);
  }
  if (isNegative) text = "-" + text;
  return text;
}

// Divides by 1024 until the value is below 1024 or the last unit is reached, so huge sizes stay in
// PB. 1536 becomes 1.5 with the unit "kB", and no space is put between them.
std::string FlxStringUtil::formatBytes(double bytes, int32_t precision) {
  static constexpr const char* units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
  size_t unit = 0;
  while (bytes >= 1024 && unit < std::size(units) - 1) {
    bytes *= 1.0 / 1024;
    ++unit;
  }
  return formatFloat(FlxMath::roundDecimal(bytes, precision)) + units[unit];
}

std::string FlxStringUtil::formatArray(const Ref<Array>& array) {
  if (!array) return "";
  return formatArray(array->items);
}

std::string FlxStringUtil::formatStringMap(const Ref<Record>& map) {
  if (!map) return "";
  return formatStringMap(map->fields());
}

// Joins the pairs as "(label: value | label: value)". Null entries are skipped, and put() is
// called on each of the others, so callers should not go on using the pairs afterwards.
std::string FlxStringUtil::getDebugString(const std::vector<Ref<LabelValuePair>>& labelValuePairs) {
  // An empty list gives "()" rather than a lone ")".
  if (labelValuePairs.empty()) return "()";
  std::string output = "(";
  for (auto& pair : labelValuePairs) {
    if (!pair) continue;
    output += pair->label + ": ";
    Value value = pair->value;
    // Only floats are rounded, and only in the local variable; the pair keeps its value.
    if (value.isFloat()) value = FlxMath::roundDecimal(value.asFloat(), debugPrecision());
    output += valueText(value) + " | ";
    // Must come after the label and the value have been read.
    pair->put();
  }
  // Drops the "| " behind the last pair, and the trim below takes the space before it. If every
  // entry was null, only "(" is there, which the size test leaves alone, and the result is "()".
  if (output.size() >= 2) output.resize(output.size() - 2);
  return std::string(trim(output)) + ")";
}

// Dereferencing the result is sound because formatPackage returns no value only when it is given
// no name.
std::string FlxStringUtil::getClassName(const ClassInfo& cls, bool simple) {
  return *formatPackage(simple ? cls.get_simpleName() : cls.get_name(), simple);
}

std::string FlxStringUtil::getClassName(const Object& object, bool simple) {
  return getClassName(object.get_class(), simple);
}

// A string is taken as the name of a class and looked up, so a name that does not resolve gives an
// empty string instead of coming back unchanged. Any other value is named after its object's
// class, and a null object also gives an empty string.
std::string FlxStringUtil::getClassName(const Value& objectOrClass, bool simple) {
  if (objectOrClass.isString()) {
    const ClassInfo* cls = platform::rt::Reflection::resolveClass(objectOrClass.asString());
    return cls ? getClassName(*cls, simple) : "";
  }
  Ref<Object> object = objectOrClass.asObject();
  return object ? getClassName(*object, simple) : "";
}

std::string FlxStringUtil::getEnumName(const EnumInfo& enumType, bool simple) {
  return *formatPackage(enumType.get_name(), simple);
}

// A class that carries enum information is named through it; any other falls back to its class
// name.
std::string FlxStringUtil::getEnumName(const ClassInfo& enumType, bool simple) {
  if (const EnumInfo* e = enumType.get_enum()) return getEnumName(*e, simple);
  return getClassName(enumType, simple);
}

// An enumeration comes as one of its values, as the record of its statics
// (a class value) or by name; the enum registry is not the class registry,
// so each form is looked up there before anything is taken for a class.
std::string FlxStringUtil::getEnumName(const Value& enumValueOrType, bool simple) {
  if (const EnumInfo* e = enumValueOrType.asEnumType()) return getEnumName(*e, simple);
  if (const ClassInfo* c = enumValueOrType.asClass()) return getEnumName(*c, simple);
  if (enumValueOrType.isString()) {
    if (const EnumInfo* e = platform::rt::Reflection::resolveEnum(enumValueOrType.asString()))
      return getEnumName(*e, simple);
  }
  return getClassName(enumValueOrType, simple);
}

// Rewrites "::" as "." and, if simple, keeps what follows the last dot: "flixel::util::FlxColor"
// becomes "flixel.util.FlxColor" or "FlxColor". A single colon is kept, and names already written
// with dots pass through.
std::optional<std::string> FlxStringUtil::formatPackage(const std::optional<std::string>& name, bool simple) {
  if (!name) return std::nullopt;
  std::string out;
  out.reserve(name->size());
  for (size_t i = 0; i < name->size(); ++i) {
    if ((*name)[i] == ':' && i + 1 < name->size() && (*name)[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += (*name)[i];
    }
  }
  if (simple) {
    size_t dot = out.rfind('.');
    if (dot != std::string::npos) out.erase(0, dot + 1);
  }
  return out;
}

// Compares the resulting names, not the types: with simple set, equally named classes from
// different packages match, and so do two values that both give an empty name.
bool FlxStringUtil::sameClassName(const Value& first, const Value& second, bool simple) {
  return getClassName(first, simple) == getClassName(second, simple);
}

std::string FlxStringUtil::filterDigits(std::string_view input) {
  std::string out;
  for (char ch : input)
    if (ch >= '0' && ch <= '9') out += ch;
  return out;
}

bool FlxStringUtil::contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool FlxStringUtil::isNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

// Removes matches from left to right in one pass. Text that only becomes a match once its
// neighbours close up is kept: removing "ab" from "aabb" leaves "ab".
std::string FlxStringUtil::remove(std::string_view text, std::string_view part) {
  // An empty part would be found at every start without moving it on, and the loop would never
  // end.
  if (part.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  for (size_t found; (found = text.find(part, start)) != std::string_view::npos; start = found + part.size())
    out.append(text.substr(start, found - start));
  out.append(text.substr(start));
  return out;
}

std::string FlxStringUtil::insert(std::string_view text, int32_t position, std::string_view insertion) {
  // The position is clamped to the text: a negative one inserts at the front and one past the end
  // appends. Without the upper limit, substr would throw.
  size_t at = position < 0 ? 0 : std::min(static_cast<size_t>(position), text.size());
  std::string out(text.substr(0, at));
  out.append(insertion);
  out.append(text.substr(at));
  return out;
}

// Each style wraps what is there already, so the tags close in reverse order; with all three set,
// underline is outermost and bold sits next to the font tag. The "#" is added here, so the colour
// is passed without it.
std::string FlxStringUtil::htmlFormat(std::string_view text, int32_t size, std::string_view color, bool bold,
                                      bool italics, bool underlined) {
  std::string prefix = "<font size='" + std::to_string(size) + "' color='#" + std::string(color) + "'>";
  std::string suffix = "</font>";
  if (bold) {
    prefix = "<b>" + prefix;
    suffix += "</b>";
  }
  if (italics) {
    prefix = "<i>" + prefix;
    suffix += "</i>";
  }
  if (underlined) {
    prefix = "<u>" + prefix;
    suffix += "</u>";
  }
  return prefix + std::string(text) + suffix;
}

// Null or empty input gives no value, not an empty list. A piece that yields no integer counts as
// 0, so later numbers keep their positions.
std::optional<std::vector<int32_t>> FlxStringUtil::toIntArray(const std::optional<std::string>& data) {
  if (isNullOrEmpty(data)) return std::nullopt;
  std::vector<int32_t> out;
  for (std::string_view piece : splitAtCommas(*data)) out.push_back(platform::rt::parseInt(piece).value_or(0));
  return out;
}

// Pieces are kept in place as in toIntArray, but there is no fallback to 0: whatever parseFloat
// returns for a piece is stored.
std::optional<std::vector<double>> FlxStringUtil::toFloatArray(const std::optional<std::string>& data) {
  if (isNullOrEmpty(data)) return std::nullopt;
  std::vector<double> out;
  for (std::string_view piece : splitAtCommas(*data)) out.push_back(platform::rt::parseFloat(piece));
  return out;
}

// Writes whole rows only: 7 entries at width 3 give 2 rows, and the seventh is left out. Inverting
// swaps 0 and 1 and leaves other indices alone.
std::string FlxStringUtil::arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert) {
  if (width <= 0) return "";
  size_t columns = static_cast<size_t>(width);
  size_t rows = data.size() / columns;
  std::string csv;
  for (size_t row = 0, offset = 0; row < rows; ++row) {
    for (size_t column = 0; column < columns; ++column, ++offset) {
      int32_t index = data[offset];
      if (invert) {
        if (index == 0) index = 1;
        else if (index == 1) index = 0;
      }
      // Separators go in front of a cell, so neither a row nor the text as a whole ends with one.
      if (column > 0) csv += ", ";
      else if (row > 0) csv += "\n";
      csv += std::to_string(index);
    }
  }
  return csv;
}

// With a colour map each cell is the pixel's index in the map, or -1 if it is not there, and
// invert has no effect. Without one, black pixels give 1 and others 0, and invert swaps the two.
// The caller's map is changed: its entries lose their alpha, unless the bitmap is null.
std::string FlxStringUtil::bitmapToCSV(const Ref<platform::display::BitmapData>& bitmap, bool invert, int32_t scale,
                                       std::vector<FlxColor>* colorMap) {
  if (!bitmap) return "";
  // Scaling repeats each source pixel in a scale x scale block, so the scaled
  // picture is read straight from the source.
  int64_t factor = scale >= 2 ? scale : 1;
  // The factor is 64-bit, so the scaled sizes are worked out in 64 bits as well.
  int64_t width = bitmap->get_width() * factor, height = bitmap->get_height() * factor;
  if (colorMap)
    for (FlxColor& entry : *colorMap) entry = entry.to24Bit();

  std::string csv;
  for (int64_t row = 0; row < height; ++row) {
    for (int64_t column = 0; column < width; ++column) {
      // Integer division leads back to the source pixel: at factor 3, columns 3 to 5 all read
      // source column 1.
      auto pixel = bitmap->getPixel(static_cast<int32_t>(column / factor), static_cast<int32_t>(row / factor));
      int32_t value;
      if (colorMap) {
        // If a colour occurs twice in the map, the lower index wins. Entries that differed only in
        // alpha count as duplicates here.
        auto found = std::find(colorMap->begin(), colorMap->end(), FlxColor(pixel));
        value = found == colorMap->end() ? -1 : static_cast<int32_t>(found - colorMap->begin());
      } else {
        value = ((pixel == 0) != invert) ? 1 : 0;
      }
      if (column > 0) csv += ", ";
      else if (row > 0) csv += "\n";
      csv += std::to_string(value);
    }
  }
  return csv;
}

std::string FlxStringUtil::imageToCSV(const std::string& assetId, bool invert, int32_t scale,
                                      std::vector<FlxColor>* colorMap) {
  using platform::assets::Assets;
  // The asset is looked for before it is loaded, so a missing one ends in the trace and empty text
  // below.
  Ref<platform::display::BitmapData> bitmap = Assets::exists(assetId) ? Assets::getBitmapData(assetId, false) : nullptr;
  if (!bitmap) {
    RT_TRACE("imageToCSV: no image \"" + assetId + "\"");
    return "";
  }
  return bitmapToCSV(bitmap, invert, scale, colorMap);
}

// The class is a source of pixels: one instance is created and its "bitmapData" field is read by
// reflection. A class that cannot be created ends like one without a bitmap.
std::string FlxStringUtil::imageToCSV(const ClassInfo& imageClass, bool invert, int32_t scale,
                                      std::vector<FlxColor>* colorMap) {
  Ref<platform::display::BitmapData> bitmap;
  if (imageClass.get_canCreate()) {
    Ref<Object> image = imageClass.create();
    bitmap = platform::rt::Reflection::getField(*image, "bitmapData").as<platform::display::BitmapData>();
  }
  if (!bitmap) {
    RT_TRACE("imageToCSV: " + imageClass.get_name() + " gives no bitmap");
    return "";
  }
  return bitmapToCSV(bitmap, invert, scale, colorMap);
}

// Sorts the caller's list in place and returns that same list. Case is ignored for ASCII letters,
// and since the sort is stable, entries that differ only in case keep their order.
std::vector<std::string>& FlxStringUtil::sortAlphabetically(std::vector<std::string>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const std::string& a, const std::string& b) { return toLower(a) < toLower(b); });
  return list;
}

// Items are compared by their text, so the number 10 sorts before 9. The array itself is reordered
// and handed back; null comes back as null.
Ref<Array> FlxStringUtil::sortAlphabetically(const Ref<Array>& list) {
  if (!list) return list;
  std::stable_sort(list->items.begin(), list->items.end(), [](const Value& a, const Value& b) {
    return toLower(a.toString()) < toLower(b.toString());
  });
  return list;
}

std::string FlxStringUtil::getHost(std::string_view url) {
  Regex hostPattern(
      R"re(^(?:[a-z][a-z0-9+\-.]*://)?(?:[a-z0-9\-._~%!$&'()*+,;=]+@)?([a-z0-9\-._~%]{3,}|\[[a-f0-9:.]+\])?(?::[0-9]+)?)re",
      "i");
  if (!hostPattern.match(url)) return "";
  std::string host = hostPattern.matched(1);
  if (host.empty()) return "";
  // Decoding comes before lowering, so capital letters written as escapes are lowered too.
  return toLower(urlDecode(host));
}

// Keeps the last two labels of the host: "cdn.example.com" gives "example.com".
std::string FlxStringUtil::getDomain(std::string_view url) {
  std::string host = getHost(url);
  Regex localPattern(R"re(^(localhost|[0-9.]+|\[[a-f0-9:.]+\])$)re", "i");
  // Addresses made of digits and dots have to be turned away first, because the pattern below
  // would accept them and return their last two numbers.
  if (localPattern.match(host)) return "";
  Regex domainPattern(R"re(^(?:[a-z0-9\-]+\.)*([a-z0-9\-]+\.[a-z0-9\-]+)$)re", "i");
  // An empty host or one with a single label ends here, since the pattern needs at least one dot.
  if (!domainPattern.match(host)) return "";
  return toLower(domainPattern.matched(1));
}

}  // namespace flixel::util

// The lists in braces hold defaults for the trailing parameters. The casts pick one overload to
// register, and the small lambdas take strings by value where the native function takes views.
RT_REFLECT(flixel::util::FlxStringUtil, "flixel.util.FlxStringUtil") {
  using platform::rt::Array;
  using platform::rt::Object;
  using platform::rt::Record;
  using platform::rt::Ref;
  using platform::rt::Value;
  using OptString = std::optional<std::string>;
  c.staticMethod("formatTime", &FlxStringUtil::formatTime, {false});
  c.staticMethod("formatTicks", &FlxStringUtil::formatTicks);
  c.staticMethod("formatMoney", &FlxStringUtil::formatMoney, {true, true});
  c.staticMethod("formatBytes", &FlxStringUtil::formatBytes, {2});
  c.staticMethod("formatArray", static_cast<std::string (*)(const Ref<Array>&)>(&FlxStringUtil::formatArray));
  c.staticMethod("formatStringMap",
                 static_cast<std::string (*)(const Ref<Record>&)>(&FlxStringUtil::formatStringMap));
  c.staticMethod("getDebugString", &FlxStringUtil::getDebugString);
  c.staticMethod("getClassName", static_cast<std::string (*)(const Value&, bool)>(&FlxStringUtil::getClassName),
                 {false});
  c.staticMethod("getEnumName", static_cast<std::string (*)(const Value&, bool)>(&FlxStringUtil::getEnumName),
                 {false});
  c.staticMethod("formatPackage", &FlxStringUtil::formatPackage, {false});
  c.staticMethod("sameClassName", &FlxStringUtil::sameClassName, {true});
  c.staticMethod("filterDigits", +[](std::string s) { return FlxStringUtil::filterDigits(s); });
  c.staticMethod("contains", +[](std::string s, std::string part) { return FlxStringUtil::contains(s, part); });
  c.staticMethod("isNullOrEmpty", +[](OptString s) { return FlxStringUtil::isNullOrEmpty(s); });
  c.staticMethod("remove", +[](std::string s, std::string part) { return FlxStringUtil::remove(s, part); });
  c.staticMethod(
      "insert", +[](std::string s, int32_t pos, std::string ins) { return FlxStringUtil::insert(s, pos, ins); });
  c.staticMethod(
      "htmlFormat",
      +[](std::string text, int32_t size, std::string color, bool bold, bool italics, bool underlined) {
        return FlxStringUtil::htmlFormat(text, size, color, bold, italics, underlined);
      },
      {12, "FFFFFF", false, false, false});
  c.staticMethod("toIntArray", &FlxStringUtil::toIntArray);
  c.staticMethod("toFloatArray", &FlxStringUtil::toFloatArray);
  c.staticMethod("arrayToCSV", &FlxStringUtil::arrayToCSV, {false});
  // The colour map is an array of colours, stripped of alpha in place.
  c.staticMethod(
      "bitmapToCSV",
      +[](Ref<platform::display::BitmapData> bitmap, bool invert, int32_t scale, Ref<Array> colorMap) {
        if (!colorMap) return FlxStringUtil::bitmapToCSV(bitmap, invert, scale);
        std::vector<flixel::util::FlxColor> colors;
        for (auto& item : colorMap->items) colors.push_back(platform::rt::fromValue<flixel::util::FlxColor>(item));
        std::string csv = FlxStringUtil::bitmapToCSV(bitmap, invert, scale, &colors);
        // The colours were copied out for the call, so the stripped ones are written back to let
        // the script's array show the change. The sizes agree because bitmapToCSV alters entries
        // but never adds or removes them.
        for (size_t i = 0; i < colors.size(); ++i) colorMap->items[i] = static_cast<int32_t>(colors[i]);
        return csv;
      },
      {false, 1, Value()});
  // A string names an asset; an object stands for its class.
  c.staticMethod(
      "imageToCSV",
      +[](Value image, bool invert, int32_t scale, Ref<Array> colorMap) {
        std::vector<flixel::util::FlxColor> colors;
        if (colorMap)
          for (auto& item : colorMap->items) colors.push_back(platform::rt::fromValue<flixel::util::FlxColor>(item));
        std::vector<flixel::util::FlxColor>* map = colorMap ? &colors : nullptr;
        std::string csv;
        if (Ref<Object> object = image.asObject()) {
          csv = FlxStringUtil::imageToCSV(object->get_class(), invert, scale, map);
        } else {
          csv = FlxStringUtil::imageToCSV(image.asString(), invert, scale, map);
        }
        // The null test comes first in the condition, so without a map nothing is touched. With
        // one, the write-back runs even if no image was found.
        for (size_t i = 0; colorMap && i < colors.size(); ++i) colorMap->items[i] = static_cast<int32_t>(colors[i]);
        return csv;
      },
      {false, 1, Value()});
  c.staticMethod("sortAlphabetically",
                 static_cast<Ref<Array> (*)(const Ref<Array>&)>(&FlxStringUtil::sortAlphabetically));
  c.staticMethod("getHost", +[](std::string url) { return FlxStringUtil::getHost(url); });
  c.staticMethod("getDomain", +[](std::string url) { return FlxStringUtil::getDomain(url); });
}
