#pragma once
// Text helpers of the engine: time, money, byte and tick formatting, list and
// map formatting, the debug text of engine objects, class names, CSV of
// integer arrays and bitmaps, small string edits, a markup builder and URL
// host parsing. All static; texts are UTF-8 and handled as bytes here (the
// code-point helpers are FlxUnicodeUtil).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/FlxColor.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Reflect.h"

namespace platform::rt {
class ClassInfo;
}
namespace platform::display {
class BitmapData;
}

namespace flixel::util {

class FlxStringUtil : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxStringUtil, platform::rt::Object)
 public:
  // "m:ss", or "m:ss.hh" with hundredths (truncated, not rounded). Minutes
  // are not limited to 59.
  static std::string formatTime(double seconds, bool showMS = false);
  // |end - start| / 1000 followed by "s": 1500 gives "1.5s".
  static std::string formatTicks(int32_t startTicks, int32_t endTicks);
  // Thousands grouped: "12,345.67", or "12.345,67" without English style.
  static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
  // Rounded size and unit with no space: "1.5kB", "500Bytes".
  static std::string formatBytes(double bytes, int32_t precision = 2);
  // Elements as text joined by ", "; "" for null or empty.
  static std::string formatArray(const platform::rt::Ref<platform::rt::Array>& array);
  template <class T, class Allocator>
  static std::string formatArray(const std::vector<T, Allocator>& array) {
    return formatList(array);
  }
  static std::string formatArray(const platform::rt::ArrayItems& array) { return formatList(array); }
  // Any list with size() and operator[].
  template <class List>
  static std::string formatList(const List& array) {
    std::string out;
    for (size_t i = 0; i < array.size(); ++i) {
      if (i) out += ", ";
      out += valueText(platform::rt::toValue(array[i]));
    }
    return out;
  }
  // The keys (not the values) in iteration order, joined by ", ".
  static std::string formatStringMap(const platform::rt::Ref<platform::rt::Record>& map);
  template <class Map>
  static std::string formatStringMap(const Map& map) {
    std::string out;
    for (auto& entry : map) {
      if (!out.empty()) out += ", ";
      out += entry.first;
    }
    return out;
  }

  // "(label: value | label: value)"; floats rounded to FlxG.debugger.precision. Every
  // pair goes back to its pool.
  static std::string getDebugString(const std::vector<platform::rt::Ref<LabelValuePair>>& labelValuePairs);

  // The class's dotted name ("flixel.FlxSprite"), or its last part with
  // `simple` ("FlxSprite"). An object stands for its class, a string for the
  // registered class of that name; anything else has no name ("").
  static std::string getClassName(const platform::rt::ClassInfo& cls, bool simple = false);
  static std::string getClassName(const platform::rt::Object& object, bool simple = false);
  static std::string getClassName(const platform::rt::Value& objectOrClass, bool simple = false);
  // The enumeration's dotted name ("flixel.util.FlxAxes"), processed like a
  // class name, for an enum value, an enumeration's record, the class of
  // its statics or its name; anything else is taken as for getClassName.
  static std::string getEnumName(const platform::rt::EnumInfo& enumType, bool simple = false);
  static std::string getEnumName(const platform::rt::ClassInfo& enumType, bool simple = false);
  static std::string getEnumName(const platform::rt::Value& enumValueOrType, bool simple = false);
  // Null for null; "::" becomes "."; with `simple` only the part after the last ".".
  static std::optional<std::string> formatPackage(const std::optional<std::string>& name, bool simple = false);
  static bool sameClassName(const platform::rt::Value& first, const platform::rt::Value& second, bool simple = true);

  static std::string filterDigits(std::string_view input);
  static bool contains(std::string_view text, std::string_view part);
  static bool isNullOrEmpty(const std::optional<std::string>& text);
  // Every occurrence removed.
  static std::string remove(std::string_view text, std::string_view part);
  // The position is clamped into the text.
  static std::string insert(std::string_view text, int32_t position, std::string_view insertion);
  static std::string htmlFormat(std::string_view text, int32_t size = 12, std::string_view color = "FFFFFF",
                                bool bold = false, bool italics = false, bool underlined = false);

  // Null for null or ""; otherwise the pieces between commas (empty ones
  // kept): integers (0 for no number) or floats (NaN for no number).
  static std::optional<std::vector<int32_t>> toIntArray(const std::optional<std::string>& data);
  static std::optional<std::vector<double>> toFloatArray(const std::optional<std::string>& data);
  // Rows of `width` values, ", " within a row and "\n" between rows; values
  // past the last whole row are left out. With invert 0 and 1 swap.
  static std::string arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert = false);
  // One value per pixel (24-bit colour, alpha ignored), rows as arrayToCSV
  // writes them: 1 for black and 0 otherwise (swapped with invert), or with a
  // colour map the index of the pixel's colour in it (-1 when absent). A scale
  // of 2 or more repeats every pixel scale x scale times. The map's entries
  // lose their alpha in place. "" for a null bitmap.
  static std::string bitmapToCSV(const platform::rt::Ref<platform::display::BitmapData>& bitmap, bool invert = false,
                                 int32_t scale = 1, std::vector<FlxColor>* colorMap = nullptr);
  // bitmapToCSV of an image: an asset id (its bitmap loaded without the
  // cache), or a class whose new instance's "bitmapData" field holds it. An
  // image that cannot be had is reported with a trace line and gives "".
  static std::string imageToCSV(const std::string& assetId, bool invert = false, int32_t scale = 1,
                                std::vector<FlxColor>* colorMap = nullptr);
  static std::string imageToCSV(const platform::rt::ClassInfo& imageClass, bool invert = false, int32_t scale = 1,
                                std::vector<FlxColor>* colorMap = nullptr);

  // In place, ignoring letter case; returns the same list.
  static std::vector<std::string>& sortAlphabetically(std::vector<std::string>& list);
  static platform::rt::Ref<platform::rt::Array> sortAlphabetically(const platform::rt::Ref<platform::rt::Array>& list);

  // The URL's host, URL-decoded and lower case; "" when there is none.
  static std::string getHost(std::string_view url);
  // The host's last two labels; "" for local hosts, IP addresses or no match.
  static std::string getDomain(std::string_view url);

  // A value's text: an object with a toString method gives its result.
  static std::string valueText(const platform::rt::Value& value);
};

}  // namespace flixel::util
