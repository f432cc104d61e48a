/*
 * Builds, converts and combines colours held as one 32-bit integer, with alpha in the top byte
 * followed by red, green and blue. The factories start from a fresh colour and call the matching
 * set operation; HSB and HSL both reduce to a chroma and a base level, which one shared routine
 * turns into channels. In the end every component write goes through setChannel, which bounds the
 * value and replaces eight bits. Hue and the other derived components are not stored but worked
 * out from the rounded channels, so a round trip can shift them slightly. Name lookup and hex
 * parsing share a table and a pattern that initStatics fills, and the closing sections register
 * the operations for reflection.
 */
#include "engine/util/FlxColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/FlxMath.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::util {

using flixel::math::FlxMath;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Regex;

Ref<Record> FlxColor::colorLookup;
// Empty until initStatics runs; fromString calls that first and then dereferences it unchecked.
std::optional<Regex> FlxColor::COLOR_REGEX;

namespace {

// A channel from a float that is already a whole channel value or is about to
// be truncated: bounded before the conversion, so huge values clamp instead
// of wrapping, and NaN gives 0.
int32_t boundedChannel(double value) {
  if (!(value > 0)) return 0;
  if (value > 255) return 255;
  return platform::rt::toInt32(value);
}

// Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
bool isTrimmedSpace(char ch) { return ch == ' ' || (ch >= 9 && ch <= 13); }

// Changes ASCII letters only; other bytes pass through, whatever the locale.
std::string toUpper(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// Always writes two digits, so 10 becomes "0A" and the fixed width of the hex strings holds. Bits
// above the low eight are ignored.
void appendHexByte(std::string& out, int32_t byte) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out += digits[(byte >> 4) & 0xF];
  out += digits[byte & 0xF];
}

}  // namespace

// Can be called repeatedly: each static is filled only while empty, so a table already in use is
// not replaced. The names must be kept in step with the list in the reflection block.
void FlxColor::initStatics() {
  if (!colorLookup) {
    auto lookup = Record::newMap();
    const std::pair<const char*, FlxColor> named[] = {
        {"TRANSPARENT", TRANSPARENT}, {"WHITE", WHITE},   {"GRAY", GRAY},   {"BLACK", BLACK},
        {"GREEN", GREEN},             {"LIME", LIME},     {"YELLOW", YELLOW}, {"ORANGE", ORANGE},
        {"RED", RED},                 {"PURPLE", PURPLE}, {"BLUE", BLUE},   {"BROWN", BROWN},
        {"PINK", PINK},               {"MAGENTA", MAGENTA}, {"CYAN", CYAN}};
    for (auto& [name, color] : named) lookup->set(name, static_cast<int32_t>(color));
    colorLookup = lookup;
  }
  // Group 2 holds the digits without their prefix, as three or four pairs in either case.
  // "#FF8000" matches with "FF8000", while the short form "#FFF" does not.
  if (!COLOR_REGEX) COLOR_REGEX.emplace("^(0x|#)(([A-F0-9]{2}){3,4})$", "i");
}

// Rounds to the nearest channel, halves upward: 0.5 gives 127.5 + 0.5 = 128. Fractions outside
// 0..1 end at 0 or 255.
int32_t FlxColor::channelFromFloat(double fraction) { return boundedChannel(std::floor(fraction * 255 + 0.5)); }

FlxColor FlxColor::fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  FlxColor color;
  return color.setRGB(red, green, blue, alpha);
}

FlxColor FlxColor::fromRGBFloat(double red, double green, double blue, double alpha) {
  FlxColor color;
  return color.setRGBFloat(red, green, blue, alpha);
}

FlxColor FlxColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
  FlxColor color;
  return color.setCMYK(cyan, magenta, yellow, black, alpha);
}

FlxColor FlxColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
  FlxColor color;
  return color.setHSB(hue, saturation, brightness, alpha);
}

FlxColor FlxColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
  FlxColor color;
  return color.setHSL(hue, saturation, lightness, alpha);
}

// Tries hex notation first and colour names second, after trimming both ends. Text that is neither
// gives an empty optional, not a default colour.
std::optional<FlxColor> FlxColor::fromString(const std::string& str) {
  initStatics();
  size_t begin = 0, end = str.size();
  while (begin < end && isTrimmedSpace(str[begin])) ++begin;
  while (end > begin && isTrimmedSpace(str[end - 1])) --end;
  std::string text = str.substr(begin, end - begin);

  if (COLOR_REGEX->match(text)) {
    std::string hex = "0x" + COLOR_REGEX->matched(2);
    FlxColor color(platform::rt::parseInt(hex).value_or(0));
    // Eight characters are "0x" plus six digits, which carry no alpha, so the colour is made
    // opaque: "#FF8000" becomes 0xFFFF8000. With eight digits the first pair is the alpha and is
    // kept.
    if (hex.size() == 8) color.set_alpha(0xFF);
    return color;
  }

  std::string upper = toUpper(text);
  // Both sides are put in upper case, so "Red" finds RED and a table key in mixed case can be
  // found too.
  for (auto& [key, value] : colorLookup->fields())
    if (toUpper(key) == upper) return FlxColor(value.asInt());
  return std::nullopt;
}

// The index equals the hue in degrees, so entry 120 is pure green. Alpha is set afterwards because
// it arrives here as 0..255, whereas fromHSB takes a fraction.
std::vector<FlxColor> FlxColor::getHSBColorWheel(int32_t alpha) {
  std::vector<FlxColor> wheel;
  wheel.reserve(360);
  for (int32_t hue = 0; hue < 360; ++hue) {
    FlxColor color = fromHSB(hue, 1, 1);
    color.set_alpha(alpha);
    wheel.push_back(color);
  }
  return wheel;
}

// Mixes all four channels, alpha included, and drops the fraction: 0 to 255 at 0.5 gives 127. A
// factor outside 0..1 carries on past the end colours until a channel reaches its limit; 100 to
// 200 at factor 2 would be 300 and stays at 255.
FlxColor FlxColor::interpolate(FlxColor color1, FlxColor color2, double factor) {
  auto mix = [factor](int32_t from, int32_t to) { return boundedChannel(std::trunc((to - from) * factor + from)); };
  return fromRGB(mix(color1.get_red(), color2.get_red()), mix(color1.get_green(), color2.get_green()),
                 mix(color1.get_blue(), color2.get_blue()), mix(color1.get_alpha(), color2.get_alpha()));
}

// Both ends are included: five steps use t = 0, 0.25, 0.5, 0.75 and 1. The easing result is not
// bounded here, so a curve that overshoots relies on the clamping in interpolate. A count of zero
// or less gives an empty list.
std::vector<FlxColor> FlxColor::gradient(FlxColor color1, FlxColor color2, int32_t steps, const EaseFunction& ease) {
  std::vector<FlxColor> colors;
  if (steps <= 0) return colors;
  colors.reserve(static_cast<size_t>(steps));
  for (int32_t i = 0; i < steps; ++i) {
    // A one-entry list holds the start colour (i / (steps - 1) would be 0 / 0).
    double t = steps == 1 ? 0.0 : static_cast<double>(i) / (steps - 1);
    if (ease) t = ease(t);
    colors.push_back(interpolate(color1, color2, t));
  }
  return colors;
}

// Channels are multiplied as fractions, so 128 times 128 gives 64. The alpha of both operands is
// ignored and the result takes the factory's default, as in add and subtract.
FlxColor FlxColor::multiply(FlxColor lhs, FlxColor rhs) {
  return fromRGBFloat(lhs.get_redFloat() * rhs.get_redFloat(), lhs.get_greenFloat() * rhs.get_greenFloat(),
                      lhs.get_blueFloat() * rhs.get_blueFloat());
}

// Sums may pass 255 here because setChannel bounds them: 200 + 100 is stored as 255.
FlxColor FlxColor::add(FlxColor lhs, FlxColor rhs) {
  return fromRGB(lhs.get_red() + rhs.get_red(), lhs.get_green() + rhs.get_green(), lhs.get_blue() + rhs.get_blue());
}

// Negative differences are bounded to 0 in the same way, so 50 - 80 leaves 0 and does not borrow
// from the neighbouring channel.
FlxColor FlxColor::subtract(FlxColor lhs, FlxColor rhs) {
  return fromRGB(lhs.get_red() - rhs.get_red(), lhs.get_green() - rhs.get_green(), lhs.get_blue() - rhs.get_blue());
}

// The harmonies work in whole degrees because they wrap the hue as an integer in 0..359; a
// fraction is cut off, so 200.7 counts as 200.
int32_t FlxColor::wholeHue() const { return platform::rt::toInt32(get_hue()); }

// Half a turn around the wheel: hue 200 becomes 380, which wraps to 20. Saturation, brightness and
// alpha carry over.
FlxColor FlxColor::getComplementHarmony() const {
  return fromHSB(FlxMath::wrap(wholeHue() + 180, 0, 359), get_saturation(), get_brightness(), get_alphaFloat());
}

// Wrapping handles both directions: hue 10 with threshold 30 gives -20, which becomes 340, and 40.
ColorHarmony FlxColor::getAnalogousHarmony(int32_t threshold) const {
  int32_t hue = wholeHue();
  double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
  FlxColor warmer = fromHSB(FlxMath::wrap(hue - threshold, 0, 359), s, b, a);
  FlxColor colder = fromHSB(FlxMath::wrap(hue + threshold, 0, 359), s, b, a);
  return {*this, warmer, colder};
}

// The threshold is applied around the opposite hue, not this one. Hue 200 has its opposite at 20,
// so a threshold of 30 yields 350 and 50.
ColorHarmony FlxColor::getSplitComplementHarmony(int32_t threshold) const {
  int32_t opposite = FlxMath::wrap(wholeHue() + 180, 0, 359);
  double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
  FlxColor warmer = fromHSB(FlxMath::wrap(opposite - threshold, 0, 359), s, b, a);
  FlxColor colder = fromHSB(FlxMath::wrap(opposite + threshold, 0, 359), s, b, a);
  return {*this, warmer, colder};
}

ColorTriad FlxColor::getTriadicHarmony() const {
  double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
  FlxColor color2 = fromHSB(FlxMath::wrap(wholeHue() + 120, 0, 359), s, b, a);
  // The third hue is counted from the second colour as read back from its rounded channels, so it
  // can differ a little from this hue plus 240.
  FlxColor color3 = fromHSB(FlxMath::wrap(color2.wholeHue() + 120, 0, 359), s, b, a);
  return {*this, color2, color3};
}

// Alpha comes first when asked for, so opaque red reads "0xFFFF0000" and, without alpha and
// prefix, "FF0000".
std::string FlxColor::toHexString(bool alpha, bool prefix) const {
  std::string out = prefix ? "0x" : "";
  if (alpha) appendHexByte(out, get_alpha());
  appendHexByte(out, get_red());
  appendHexByte(out, get_green());
  appendHexByte(out, get_blue());
  return out;
}

// Alpha is lost here; fromString reads the result back as an opaque colour.
std::string FlxColor::toWebString() const { return "#" + toHexString(false, false); }

std::string FlxColor::getColorInfo() const {
  using platform::rt::formatFloat;
  auto rounded = [](double v) { return formatFloat(FlxMath::roundDecimal(v, 2)); };
  return toHexString(true, true) + "\n" + "Alpha: " + std::to_string(get_alpha()) +
         " Red: " + std::to_string(get_red()) + " Green: " + std::to_string(get_green()) +
         " Blue: " + std::to_string(get_blue()) + "\n" + "Hue: " + rounded(get_hue()) +
         " Saturation: " + rounded(get_saturation()) + " Brightness: " + rounded(get_brightness()) +
         " Lightness: " + rounded(get_lightness());
}

FlxColor FlxColor::getDarkened(double factor) const {
  factor = FlxMath::bound(factor, 0.0, 1.0);
  FlxColor output = *this;
  output.set_lightness(output.get_lightness() * (1 - factor));
  return output;
}

FlxColor FlxColor::getLightened(double factor) const {
  factor = FlxMath::bound(factor, 0.0, 1.0);
  FlxColor output = *this;
  output.set_lightness(output.get_lightness() + (1 - output.get_lightness()) * factor);
  return output;
}

// The masks keep the alpha byte and flip only the colour bits: 0x80FF0000 becomes 0x8000FFFF.
FlxColor FlxColor::getInverted() const { return FlxColor((bits() & 0xFF000000u) | (~bits() & 0x00FFFFFFu)); }

// Changes this colour and also returns a copy of it, which is what lets the factories return the
// call directly. The other compound setters do the same.
FlxColor FlxColor::setRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  set_red(red);
  set_green(green);
  set_blue(blue);
  set_alpha(alpha);
  return *this;
}

FlxColor FlxColor::setRGBFloat(double red, double green, double blue, double alpha) {
  set_redFloat(red);
  set_greenFloat(green);
  set_blueFloat(blue);
  set_alphaFloat(alpha);
  return *this;
}

// Black scales what each ink leaves over: cyan 0 with black 0.5 gives red 1 * 0.5, stored as 128.
// Alpha stays out of the product.
FlxColor FlxColor::setCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
  set_redFloat((1 - cyan) * (1 - black));
  set_greenFloat((1 - magenta) * (1 - black));
  set_blueFloat((1 - yellow) * (1 - black));
  set_alphaFloat(alpha);
  return *this;
}

FlxColor FlxColor::setHSB(double hue, double saturation, double brightness, double alpha) {
  double chroma = brightness * saturation;
  double match = brightness - chroma;
  return setHSChromaMatch(hue, saturation, chroma, match, alpha);
}

// Chroma is widest at lightness 0.5 and shrinks to 0 at both ends, where only black or white
// remains. Lightness 0.75 with saturation 1 gives chroma 0.5 and match 0.5, so the channels lie
// between 0.5 and 1.
FlxColor FlxColor::setHSL(double hue, double saturation, double lightness, double alpha) {
  double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
  double match = lightness - chroma / 2;
  return setHSChromaMatch(hue, saturation, chroma, match, alpha);
}

// Splits the wheel into six sectors of 60 degrees; in each, one channel is at the top, one at the
// base and one in between. Hue 30 is sector 0.5, so red is at the top, green halfway and blue at
// the base. A hue of 360 folds to 0, but fmod keeps the sign: -60 gives sector -1, and the default
// case leaves the colour and its alpha unchanged. Negative hues therefore need wrapping
// beforehand.
FlxColor FlxColor::setHSChromaMatch(double hue, double /*saturation*/, double chroma, double match, double alpha) {
  double sector = std::fmod(hue, 360) / 60;
  double mid = chroma * (1 - std::fabs(std::fmod(sector, 2) - 1)) + match;
  double top = chroma + match;
  switch (platform::rt::toInt32(sector)) {
    case 0: return setRGBFloat(top, mid, match, alpha);
    case 1: return setRGBFloat(mid, top, match, alpha);
    case 2: return setRGBFloat(match, top, mid, alpha);
    case 3: return setRGBFloat(match, mid, top, alpha);
    case 4: return setRGBFloat(mid, match, top, alpha);
    case 5: return setRGBFloat(top, match, mid, alpha);
    default: return *this;
  }
}

double FlxColor::maxColor() const { return std::max({get_redFloat(), get_greenFloat(), get_blueFloat()}); }
double FlxColor::minColor() const { return std::min({get_redFloat(), get_greenFloat(), get_blueFloat()}); }

// Clears the eight bits at shift and puts the bounded value there; without the bound, a large
// value would spill into the next channel. The work is unsigned because alpha reaches the sign
// bit. Writing 128 at shift 16 turns 0xFF000000 into 0xFF800000.
void FlxColor::setChannel(int shift, int32_t value) {
  uint32_t mask = 0xFFu << shift;
  _value = static_cast<int32_t>((bits() & ~mask) | (static_cast<uint32_t>(boundChannel(value)) << shift));
}

// Returns the argument and not what was stored: set_red(300) stores 255 and returns 300. The other
// component setters also echo their argument.
int32_t FlxColor::set_red(int32_t value) {
  setChannel(16, value);
  return value;
}
int32_t FlxColor::set_green(int32_t value) {
  setChannel(8, value);
  return value;
}
int32_t FlxColor::set_blue(int32_t value) {
  setChannel(0, value);
  return value;
}
int32_t FlxColor::set_alpha(int32_t value) {
  setChannel(24, value);
  return value;
}

// Rounds to one of 256 levels, so reading the fraction back may give a slightly different number
// than was set.
double FlxColor::set_redFloat(double value) {
  setChannel(16, channelFromFloat(value));
  return value;
}
double FlxColor::set_greenFloat(double value) {
  setChannel(8, channelFromFloat(value));
  return value;
}
double FlxColor::set_blueFloat(double value) {
  setChannel(0, channelFromFloat(value));
  return value;
}
double FlxColor::set_alphaFloat(double value) {
  setChannel(24, channelFromFloat(value));
  return value;
}

// Takes the hue as an angle from the channel differences: pure green gives atan2(sqrt(3), -1), or
// 120 degrees, and pure blue gives -120, shifted to 240. For greys both arguments are 0 and the
// hue is 0.
double FlxColor::get_hue() const {
  double r = get_redFloat(), g = get_greenFloat(), b = get_blueFloat();
  double angle = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b);
  double hue = angle != 0 ? 180 / std::numbers::pi * angle : 0.0;
  return hue < 0 ? hue + 360 : hue;
}

// The other components are read as arguments, before setHSB overwrites any channel. With
// saturation 0 the chroma is 0, so a new hue changes nothing.
double FlxColor::set_hue(double value) {
  setHSB(value, get_saturation(), get_brightness(), get_alphaFloat());
  return value;
}
double FlxColor::set_saturation(double value) {
  setHSB(get_hue(), value, get_brightness(), get_alphaFloat());
  return value;
}
// Brightness 0 makes every channel 0, which loses the hue: raising the brightness afterwards
// starts from hue 0.
double FlxColor::set_brightness(double value) {
  setHSB(get_hue(), get_saturation(), value, get_alphaFloat());
  return value;
}
double FlxColor::set_lightness(double value) {
  setHSL(get_hue(), get_saturation(), value, get_alphaFloat());
  return value;
}
// The inks are worked out from the current channels, then the whole colour is rebuilt. Black 1
// zeroes all three channels, so the earlier inks cannot be recovered from the result.
double FlxColor::set_black(double value) {
  setCMYK(get_cyan(), get_magenta(), get_yellow(), value, get_alphaFloat());
  return value;
}
double FlxColor::set_cyan(double value) {
  setCMYK(value, get_magenta(), get_yellow(), get_black(), get_alphaFloat());
  return value;
}
double FlxColor::set_magenta(double value) {
  setCMYK(get_cyan(), value, get_yellow(), get_black(), get_alphaFloat());
  return value;
}
double FlxColor::set_yellow(double value) {
  setCMYK(get_cyan(), get_magenta(), value, get_black(), get_alphaFloat());
  return value;
}

}  // namespace flixel::util

// Statics by name, plus the operations on one colour as statics that take the
// colour first (a colour has no object to bind a method to). The compound
// set* operations give back the new colour.
RT_REFLECT(flixel::util::FlxColor, "flixel.util.FlxColor") {
  using platform::rt::Value;
  // Repeats the names and colours of the table in initStatics; a colour added to one list only
  // would be known to either reflection or fromString, but not both.
  const std::pair<const char*, FlxColor> named[] = {
      {"TRANSPARENT", TRANSPARENT}, {"WHITE", WHITE},   {"GRAY", GRAY},     {"BLACK", BLACK},
      {"GREEN", GREEN},             {"LIME", LIME},     {"YELLOW", YELLOW}, {"ORANGE", ORANGE},
      {"RED", RED},                 {"PURPLE", PURPLE}, {"BLUE", BLUE},     {"BROWN", BROWN},
      {"PINK", PINK},               {"MAGENTA", MAGENTA}, {"CYAN", CYAN}};
  for (auto& [name, color] : named) c.constant(name, Value(static_cast<int32_t>(color)));
  // The table is fetched on each access, so registration does not depend on initStatics having
  // run.
  c.staticProperty("colorLookup", [] { return FlxColor::colorLookup; });

  c.staticMethod("_new", &FlxColor::_new, {0});
  c.staticMethod("fromInt", &FlxColor::fromInt);
  c.staticMethod("fromRGB", &FlxColor::fromRGB, {255});
  c.staticMethod("fromRGBFloat", &FlxColor::fromRGBFloat, {1.0});
  c.staticMethod("fromCMYK", &FlxColor::fromCMYK, {1.0});
  c.staticMethod("fromHSB", &FlxColor::fromHSB, {1.0});
  c.staticMethod("fromHSL", &FlxColor::fromHSL, {1.0});
  c.staticMethod("fromString", &FlxColor::fromString);
  c.staticMethod("getHSBColorWheel", &FlxColor::getHSBColorWheel, {255});
  c.staticMethod("interpolate", &FlxColor::interpolate, {0.5});
  // Wraps the callable in a native function that holds its own copy of it. With no callable, fn
  // stays empty and gradient leaves t linear.
  c.staticMethod("gradient", +[](FlxColor c1, FlxColor c2, int32_t steps, platform::rt::Callable ease) {
    FlxColor::EaseFunction fn;
    if (ease) fn = [ease](double t) { return ease(t).asFloat(); };
    return FlxColor::gradient(c1, c2, steps, fn);
  });
  c.staticMethod("multiply", &FlxColor::multiply);
  c.staticMethod("add", &FlxColor::add);
  c.staticMethod("subtract", &FlxColor::subtract);
  c.staticMethod("boundChannel", &FlxColor::boundChannel);

  // Each of these takes the colour by value, so the work is done on a copy.
  c.staticMethod("getComplementHarmony", +[](FlxColor self) { return self.getComplementHarmony(); });
  c.staticMethod("getAnalogousHarmony", +[](FlxColor self, int32_t t) { return self.getAnalogousHarmony(t); }, {30});
  c.staticMethod(
      "getSplitComplementHarmony", +[](FlxColor self, int32_t t) { return self.getSplitComplementHarmony(t); }, {30});
  c.staticMethod("getTriadicHarmony", +[](FlxColor self) { return self.getTriadicHarmony(); });
  c.staticMethod("to24Bit", +[](FlxColor self) { return self.to24Bit(); });
  c.staticMethod("toHexString", +[](FlxColor self, bool alpha, bool prefix) { return self.toHexString(alpha, prefix); },
                 {true, true});
  c.staticMethod("toWebString", +[](FlxColor self) { return self.toWebString(); });
  c.staticMethod("getColorInfo", +[](FlxColor self) { return self.getColorInfo(); });
  c.staticMethod("getDarkened", +[](FlxColor self, double f) { return self.getDarkened(f); }, {0.2});
  c.staticMethod("getLightened", +[](FlxColor self, double f) { return self.getLightened(f); }, {0.2});
  c.staticMethod("getInverted", +[](FlxColor self) { return self.getInverted(); });
  // The caller's own colour does not change; the returned one has to be stored.
  c.staticMethod(
      "setRGB", +[](FlxColor self, int32_t r, int32_t g, int32_t b, int32_t a) { return self.setRGB(r, g, b, a); },
      {255});
  c.staticMethod(
      "setRGBFloat", +[](FlxColor self, double r, double g, double b, double a) { return self.setRGBFloat(r, g, b, a); },
      {1.0});
  c.staticMethod(
      "setCMYK",
      +[](FlxColor self, double cy, double m, double y, double k, double a) { return self.setCMYK(cy, m, y, k, a); },
      {1.0});
  // No default is listed for alpha in these two, unlike the setters above, so callers pass it.
  c.staticMethod("setHSB",
                 +[](FlxColor self, double h, double s, double b, double a) { return self.setHSB(h, s, b, a); });
  c.staticMethod("setHSL",
                 +[](FlxColor self, double h, double s, double l, double a) { return self.setHSL(h, s, l, a); });
  c.staticMethod("maxColor", +[](FlxColor self) { return self.maxColor(); });
  c.staticMethod("minColor", +[](FlxColor self) { return self.minColor(); });

  c.staticMethod("get_red", +[](FlxColor self) { return self.get_red(); });
  c.staticMethod("get_green", +[](FlxColor self) { return self.get_green(); });
  c.staticMethod("get_blue", +[](FlxColor self) { return self.get_blue(); });
  c.staticMethod("get_alpha", +[](FlxColor self) { return self.get_alpha(); });
  c.staticMethod("get_redFloat", +[](FlxColor self) { return self.get_redFloat(); });
  c.staticMethod("get_greenFloat", +[](FlxColor self) { return self.get_greenFloat(); });
  c.staticMethod("get_blueFloat", +[](FlxColor self) { return self.get_blueFloat(); });
  c.staticMethod("get_alphaFloat", +[](FlxColor self) { return self.get_alphaFloat(); });
  c.staticMethod("get_hue", +[](FlxColor self) { return self.get_hue(); });
  c.staticMethod("get_saturation", +[](FlxColor self) { return self.get_saturation(); });
  c.staticMethod("get_brightness", +[](FlxColor self) { return self.get_brightness(); });
  c.staticMethod("get_lightness", +[](FlxColor self) { return self.get_lightness(); });
  c.staticMethod("get_black", +[](FlxColor self) { return self.get_black(); });
  c.staticMethod("get_cyan", +[](FlxColor self) { return self.get_cyan(); });
  c.staticMethod("get_magenta", +[](FlxColor self) { return self.get_magenta(); });
  c.staticMethod("get_yellow", +[](FlxColor self) { return self.get_yellow(); });
}

// Whichever comes first, this or a fromString call, fills the statics; the later one finds them
// set and does nothing.
RT_STATIC_INIT(FlxColor_statics, -100) { flixel::util::FlxColor::initStatics(); }
