#pragma once
// The engine's colour: one 32-bit ARGB value (alpha in bits 24-31, then red,
// green, blue), held by value with no object behind it. It converts to and
// from a plain int without changing a bit, so 0xFFFFFFFF and -1 are the same
// opaque white.
//
// Channels are 0..255; a float channel is the channel / 255. Every write to a
// channel is bounded to 0..255; a channel made from a fraction is rounded
// (floor(f x 255 + 0.5)) before bounding, and one made from NaN is 0.
// Property setters change the colour they are called on and return their
// argument; the compound setters read every other component before writing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Regex.h"

namespace platform::rt {
class ClassInfo;
template <class T>
class ClassBuilder;
}  // namespace platform::rt

namespace flixel::util {

struct ColorHarmony;
struct ColorTriad;

class FlxColor {
 public:
  // A value type: its record carries the statics only.
  using Super = platform::rt::Object;
  static platform::rt::ClassInfo& static_class();
  static void rt_reflect(platform::rt::ClassBuilder<FlxColor>& c);

  static const FlxColor TRANSPARENT;
  static const FlxColor WHITE;
  static const FlxColor GRAY;
  static const FlxColor BLACK;
  static const FlxColor GREEN;
  static const FlxColor LIME;
  static const FlxColor YELLOW;
  static const FlxColor ORANGE;
  static const FlxColor RED;
  static const FlxColor PURPLE;
  static const FlxColor BLUE;
  static const FlxColor BROWN;
  static const FlxColor PINK;
  static const FlxColor MAGENTA;
  static const FlxColor CYAN;

  // Name -> colour for the fifteen constants, in the order above. Built by
  // the engine's start-up (or the first fromString, whichever comes first).
  static platform::rt::Ref<platform::rt::Record> colorLookup;
  // "0x" or "#" and six or eight hex digits, any case; group 2 is the digits.
  static std::optional<platform::rt::Regex> COLOR_REGEX;
  static void initStatics();

  constexpr FlxColor() noexcept = default;
  constexpr FlxColor(int32_t value) noexcept : _value(value) {}
  constexpr FlxColor(uint32_t value) noexcept : _value(static_cast<int32_t>(value)) {}
  constexpr operator int32_t() const noexcept { return _value; }
  constexpr uint32_t bits() const noexcept { return static_cast<uint32_t>(_value); }

  friend constexpr bool operator==(FlxColor a, FlxColor b) noexcept { return a._value == b._value; }
  friend constexpr bool operator==(FlxColor a, int32_t b) noexcept { return a._value == b; }
  friend constexpr bool operator==(FlxColor a, uint32_t b) noexcept { return a.bits() == b; }

  // Construction and conversion.
  static FlxColor _new(int32_t value = 0) { return FlxColor(value); }
  static FlxColor fromInt(int32_t value) { return FlxColor(value); }
  static FlxColor fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
  static FlxColor fromRGBFloat(double red, double green, double blue, double alpha = 1);
  static FlxColor fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
  static FlxColor fromHSB(double hue, double saturation, double brightness, double alpha = 1);
  static FlxColor fromHSL(double hue, double saturation, double lightness, double alpha = 1);
  // Null when the text is neither a hex colour of the accepted form nor a
  // colour name.
  static std::optional<FlxColor> fromString(const std::string& str);
  static std::vector<FlxColor> getHSBColorWheel(int32_t alpha = 255);
  // Per channel (c2 - c1) x factor + c1, truncated, then bounded.
  static FlxColor interpolate(FlxColor color1, FlxColor color2, double factor = 0.5);
  using EaseFunction = std::function<double(double)>;
  static std::vector<FlxColor> gradient(FlxColor color1, FlxColor color2, int32_t steps,
                                        const EaseFunction& ease = nullptr);
  static FlxColor multiply(FlxColor lhs, FlxColor rhs);
  static FlxColor add(FlxColor lhs, FlxColor rhs);
  static FlxColor subtract(FlxColor lhs, FlxColor rhs);

  // Harmonies (hues as whole degrees, wrapped into 0..359).
  FlxColor getComplementHarmony() const;
  ColorHarmony getAnalogousHarmony(int32_t threshold = 30) const;
  ColorHarmony getSplitComplementHarmony(int32_t threshold = 30) const;
  ColorTriad getTriadicHarmony() const;

  FlxColor to24Bit() const { return FlxColor(bits() & 0x00FFFFFFu); }
  std::string toHexString(bool alpha = true, bool prefix = true) const;
  std::string toWebString() const;
  std::string getColorInfo() const;
  FlxColor getDarkened(double factor = 0.2) const;
  FlxColor getLightened(double factor = 0.2) const;
  FlxColor getInverted() const;

  FlxColor setRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
  FlxColor setRGBFloat(double red, double green, double blue, double alpha = 1);
  FlxColor setCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
  FlxColor setHSB(double hue, double saturation, double brightness, double alpha);
  FlxColor setHSL(double hue, double saturation, double lightness, double alpha);
  // The shared step of setHSB and setHSL; saturation is not used. A hue whose
  // sector falls outside 0..5 (remainder -60 or below) leaves the colour as it was.
  FlxColor setHSChromaMatch(double hue, double saturation, double chroma, double match, double alpha);

  double maxColor() const;
  double minColor() const;
  FlxColor getThis() const { return *this; }
  void validate() const {}
  static int32_t boundChannel(int32_t value) { return value > 0xFF ? 0xFF : (value < 0 ? 0 : value); }

  // Channels.
  int32_t get_red() const { return static_cast<int32_t>((bits() >> 16) & 0xFF); }
  int32_t get_green() const { return static_cast<int32_t>((bits() >> 8) & 0xFF); }
  int32_t get_blue() const { return static_cast<int32_t>(bits() & 0xFF); }
  int32_t get_alpha() const { return static_cast<int32_t>((bits() >> 24) & 0xFF); }
  int32_t set_red(int32_t value);
  int32_t set_green(int32_t value);
  int32_t set_blue(int32_t value);
  int32_t set_alpha(int32_t value);

  double get_redFloat() const { return get_red() / 255.0; }
  double get_greenFloat() const { return get_green() / 255.0; }
  double get_blueFloat() const { return get_blue() / 255.0; }
  double get_alphaFloat() const { return get_alpha() / 255.0; }
  double set_redFloat(double value);
  double set_greenFloat(double value);
  double set_blueFloat(double value);
  double set_alphaFloat(double value);

  // Colour models. Saturation, cyan, magenta and yellow are NaN for a colour
  // with no red, green or blue (they divide by the brightness).
  double get_hue() const;
  double get_saturation() const { return (maxColor() - minColor()) / get_brightness(); }
  double get_brightness() const { return maxColor(); }
  double get_lightness() const { return (maxColor() + minColor()) / 2; }
  double get_black() const { return 1 - get_brightness(); }
  double get_cyan() const { return (1 - get_redFloat() - get_black()) / get_brightness(); }
  double get_magenta() const { return (1 - get_greenFloat() - get_black()) / get_brightness(); }
  double get_yellow() const { return (1 - get_blueFloat() - get_black()) / get_brightness(); }
  double set_hue(double value);
  double set_saturation(double value);
  double set_brightness(double value);
  double set_lightness(double value);
  double set_black(double value);
  double set_cyan(double value);
  double set_magenta(double value);
  double set_yellow(double value);

  // The channel for a fraction: rounded, bounded, 0 for NaN.
  static int32_t channelFromFloat(double fraction);

 private:
  void setChannel(int shift, int32_t value);
  int32_t wholeHue() const;

  int32_t _value = 0;
};

// Stored and compared by value in sprites, cameras and draw batches.
static_assert(sizeof(FlxColor) == 4 && std::is_trivially_copyable_v<FlxColor>);

inline constexpr FlxColor FlxColor::TRANSPARENT{0x00000000u};
inline constexpr FlxColor FlxColor::WHITE{0xFFFFFFFFu};
inline constexpr FlxColor FlxColor::GRAY{0xFF808080u};
inline constexpr FlxColor FlxColor::BLACK{0xFF000000u};
inline constexpr FlxColor FlxColor::GREEN{0xFF008000u};
inline constexpr FlxColor FlxColor::LIME{0xFF00FF00u};
inline constexpr FlxColor FlxColor::YELLOW{0xFFFFFF00u};
inline constexpr FlxColor FlxColor::ORANGE{0xFFFFA500u};
inline constexpr FlxColor FlxColor::RED{0xFFFF0000u};
inline constexpr FlxColor FlxColor::PURPLE{0xFF800080u};
inline constexpr FlxColor FlxColor::BLUE{0xFF0000FFu};
inline constexpr FlxColor FlxColor::BROWN{0xFF8B4513u};
inline constexpr FlxColor FlxColor::PINK{0xFFFFC0CBu};
inline constexpr FlxColor FlxColor::MAGENTA{0xFFFF00FFu};
inline constexpr FlxColor FlxColor::CYAN{0xFF00FFFFu};

}  // namespace flixel::util

// Colours travel through reflection as signed 32-bit ints; a float is
// truncated to its low 32 bits, so 4294901760.0 still reads as opaque red.
template <>
struct platform::rt::Conv<flixel::util::FlxColor> {
  static Value to(flixel::util::FlxColor c) { return Value(static_cast<int32_t>(c)); }
  static flixel::util::FlxColor from(const Value& v) { return flixel::util::FlxColor(v.asInt()); }
};

// The harmony records need the complete colour type.
#include "engine/util/ColorHarmony.h"
#include "engine/util/ColorTriad.h"
