/*
 * Checks a colour packed into 32 bits, with alpha in the high byte followed by red, green and
 * blue. Values enter as bounded channels, as text or through the HSB, HSL and CMYK models, and are
 * compared as exact words, which also pins down the rounding. Many cases feed in odd values, such
 * as channels out of range, negative hues and NaN, and show what is stored for them. Calls by name
 * return the same bits as a signed integer, which is negative once alpha reaches 0x80, so those
 * expectations are cast to int32_t.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/util/FlxColor.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"

using flixel::util::FlxColor;
using platform::rt::Reflection;
using platform::rt::Value;

namespace flixel::util {
// Failures show colours in hex.
void PrintTo(FlxColor c, std::ostream* os) { *os << c.toHexString(); }
}  // namespace flixel::util

namespace {
// An absent colour becomes the text "null", so a table can list failed parses beside hex results.
std::string hex(std::optional<FlxColor> c) { return c ? c->toHexString() : "null"; }
}  // namespace

TEST(FlxColor, IntViewAndConstants) {
  FlxColor white = FlxColor::WHITE;
  EXPECT_EQ(static_cast<int32_t>(white), -1);
  EXPECT_EQ(FlxColor(-1), FlxColor::WHITE);
  EXPECT_EQ(FlxColor::RED, 0xFFFF0000u);
  EXPECT_EQ(FlxColor::RED.bits(), 0xFFFF0000u);
  EXPECT_EQ(FlxColor::_new(), FlxColor::TRANSPARENT);
  // The bits are taken as they are: 0x123456 has alpha 0 and is not made opaque.
  EXPECT_EQ(FlxColor::fromInt(0x123456), 0x00123456);

  // Fifteen names, in order, each spelled as its constant.
  const std::vector<std::string> names{"TRANSPARENT", "WHITE", "GRAY",   "BLACK", "GREEN",   "LIME", "YELLOW", "ORANGE",
                                       "RED",         "PURPLE", "BLUE", "BROWN", "PINK", "MAGENTA", "CYAN"};
  ASSERT_TRUE(FlxColor::colorLookup);
  EXPECT_EQ(FlxColor::colorLookup->keys(), names);
  auto& cls = FlxColor::static_class();
  // Each name is also read through reflection, so the lookup table and the class constants cannot
  // drift apart unnoticed.
  for (auto& name : names)
    EXPECT_EQ(FlxColor::colorLookup->get(name), Reflection::getStatic(cls, name)) << name;
  EXPECT_EQ(Reflection::getStatic(cls, "BROWN").asInt(), static_cast<int32_t>(0xFF8B4513u));
  EXPECT_EQ(Reflection::getStatic(cls, "colorLookup").asRecord(), FlxColor::colorLookup);
}

TEST(FlxColor, FromString) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Names match in either case once surrounding blanks are trimmed. Digits need a # or 0x in front
  // and must number six, which adds alpha FF, or eight, which start with alpha. So "#12345" and
  // "#FF88001" fail on their length, and "FF8800" fails for want of a prefix.
  for (auto& c : std::vector<Case>{{"red", "0xFFFF0000"},
                                   {"Red", "0xFFFF0000"},
                                   {"  RED\n", "0xFFFF0000"},
                                   {"\tcyan ", "0xFF00FFFF"},
                                   {"transparent", "0x00000000"},
                                   {"fuchsia", "null"},
                                   {"#ff8800", "0xFFFF8800"},
                                   {"0xFF8800", "0xFFFF8800"},
                                   {"0X80ff8800", "0x80FF8800"},
                                   {" #00000000 ", "0x00000000"},
                                   {"#FFF", "null"},
                                   {"#12345", "null"},
                                   {"FF8800", "null"},
                                   {"#FF88001", "null"},
                                   {"#GG8800", "null"},
                                   {"", "null"}}) {
    EXPECT_EQ(hex(FlxColor::fromString(c.text)), c.expected) << '"' << c.text << '"';
  }
}

TEST(FlxColor, Constructors) {
  struct Case {
    const char* what;
    FlxColor got;
    uint32_t expected;
  };
  // Float channels are rounded and bounded: 0.5 * 255 = 127.5 becomes 128, and NaN becomes 0. CMYK
  // at one half gives 0.5 * 0.5 * 255 = 63.75, so 0x40. The hue is divided by 60 and cut towards
  // zero to pick a sector: -30 gives -0.5 and so sector 0, while -90 gives -1.5 and so -1, which
  // is no sector. The new colour then stays 0.
  for (auto& c : std::vector<Case>{
           {"rgb bounded", FlxColor::fromRGB(300, -5, 128), 0xFFFF0080u},
           {"rgb alpha", FlxColor::fromRGB(1, 2, 3, 0), 0x00010203u},
           {"rgb float half", FlxColor::fromRGBFloat(0.5, 0.5, 0.5), 0xFF808080u},
           {"rgb float out of range", FlxColor::fromRGBFloat(2, -1, 1e300, 0.999), 0xFFFF00FFu},
           {"rgb float NaN", FlxColor::fromRGBFloat(NAN, 1, 1, NAN), 0x0000FFFFu},
           {"cmyk", FlxColor::fromCMYK(0, 1, 1, 0), 0xFFFF0000u},
           {"cmyk black", FlxColor::fromCMYK(0.5, 0.5, 0.5, 0.5, 0.5), 0x80404040u},
           {"hsb red", FlxColor::fromHSB(0, 1, 1), 0xFFFF0000u},
           {"hsb lime", FlxColor::fromHSB(120, 1, 1), 0xFF00FF00u},
           {"hsb 360", FlxColor::fromHSB(360, 1, 1), 0xFFFF0000u},
           {"hsb -30", FlxColor::fromHSB(-30, 1, 1), 0xFFFF0000u},
           {"hsb -90", FlxColor::fromHSB(-90, 1, 1), 0x00000000u},
           {"hsb NaN hue", FlxColor::fromHSB(NAN, 1, 1), 0x00000000u},
           {"hsb alpha", FlxColor::fromHSB(240, 1, 0.5, 0.5), 0x80000080u},
           {"hsl red", FlxColor::fromHSL(0, 1, 0.5), 0xFFFF0000u},
           {"hsl white 0", FlxColor::fromHSL(0, 0.3, 1), 0xFFFFFFFFu},
           {"hsl white 200", FlxColor::fromHSL(200, 1, 1), 0xFFFFFFFFu},
           {"hsl white 359.9", FlxColor::fromHSL(359.9, 0.7, 1), 0xFFFFFFFFu},
       }) {
    EXPECT_EQ(c.got, c.expected) << c.what;
  }

  // An out-of-range sector leaves the colour exactly as it was.
  FlxColor color = 0x12345678;
  // Even the alpha argument is not applied in this case: the top byte stays 0x12.
  EXPECT_EQ(color.setHSB(-90, 1, 1, 1), 0x12345678);
  EXPECT_EQ(color, 0x12345678);
}

TEST(FlxColor, ArithmeticAndInterpolation) {
  struct Case {
    const char* what;
    FlxColor got;
    uint32_t expected;
  };
  // Interpolation cuts the fraction where the float channels round: half of 255 is 127.5 and gives
  // 0x7F. Channels are bounded afterwards, so a factor of -3 from white to black gives 255 + 3 *
  // 255, held at 255. add, subtract and multiply return an opaque colour here even when the left
  // operand has a lower alpha, while inverting, darkening and lightening keep the alpha they find.
  for (auto& c : std::vector<Case>{
           {"interpolate half", FlxColor::interpolate(FlxColor::BLACK, FlxColor::WHITE), 0xFF7F7F7Fu},
           {"interpolate beyond", FlxColor::interpolate(FlxColor::BLACK, FlxColor::WHITE, 1.5), 0xFFFFFFFFu},
           {"interpolate below", FlxColor::interpolate(FlxColor::WHITE, FlxColor::BLACK, -3), 0xFFFFFFFFu},
           {"interpolate alpha", FlxColor::interpolate(0x00000000u, 0xFF000000u, 0.25), 0x3F000000u},
           {"interpolate huge", FlxColor::interpolate(FlxColor::BLACK, FlxColor::WHITE, 1e12), 0xFFFFFFFFu},
           {"add", FlxColor::add(0xFF808080u, 0xFF808080u), 0xFFFFFFFFu},
           {"subtract", FlxColor::subtract(0x10203040u, 0xFF405060u), 0xFF000000u},
           {"multiply", FlxColor::multiply(0x00FF8000u, 0xFF808080u), 0xFF804000u},
           {"inverted", FlxColor(0x80FF8800u).getInverted(), 0x800077FFu},
           {"24 bit", FlxColor(0x80FF8800u).to24Bit(), 0x00FF8800u},
           {"darkened white", FlxColor::WHITE.getDarkened(), 0xFFCCCCCCu},
           {"darkened fully", FlxColor::RED.getDarkened(5), 0xFF000000u},
           {"lightened red", FlxColor::RED.getLightened(1), 0xFFFFFFFFu},
           // A black colour has no saturation (NaN), so lightening it keeps it black.
           {"lightened black", FlxColor(0x80000000u).getLightened(0.5), 0x80000000u},
       }) {
    EXPECT_EQ(c.got, c.expected) << c.what;
  }

  EXPECT_TRUE(FlxColor::gradient(FlxColor::RED, FlxColor::BLUE, 0).empty());
  EXPECT_TRUE(FlxColor::gradient(FlxColor::RED, FlxColor::BLUE, -4).empty());
  // Both ends are included, so three steps stand at 0, 0.5 and 1. A single step has no interval to
  // divide and gives the start colour.
  EXPECT_EQ(FlxColor::gradient(FlxColor::BLACK, FlxColor::WHITE, 3),
            (std::vector<FlxColor>{0xFF000000u, 0xFF7F7F7Fu, 0xFFFFFFFFu}));
  EXPECT_EQ(FlxColor::gradient(FlxColor::RED, FlxColor::BLUE, 1), (std::vector<FlxColor>{FlxColor::RED}));
  std::vector<double> eased;
  auto squared = FlxColor::gradient(FlxColor::BLACK, FlxColor::WHITE, 3, [&](double t) {
    eased.push_back(t);
    return t * t;
  });
  EXPECT_EQ(eased, (std::vector<double>{0, 0.5, 1}));
  // The ease function turns the middle position 0.5 into 0.25, and 255 * 0.25 = 63.75 is cut to
  // 0x3F.
  EXPECT_EQ(squared[1], 0xFF3F3F3Fu);

  auto wheel = FlxColor::getHSBColorWheel();
  ASSERT_EQ(wheel.size(), 360u);
  // The index is the hue in degrees, from 0 to 359.
  EXPECT_EQ(wheel[0], FlxColor::RED);
  EXPECT_EQ(wheel[120], FlxColor::LIME);
  auto faint = FlxColor::getHSBColorWheel(128);
  ASSERT_EQ(faint.size(), 360u);
  for (size_t h = 0; h < 360; ++h) {
    EXPECT_EQ(wheel[h].get_alpha(), 255);
    EXPECT_EQ(faint[h].get_alpha(), 128);
    // The alpha argument must change nothing but alpha, so both wheels agree once it is masked
    // off.
    EXPECT_EQ(faint[h].to24Bit(), wheel[h].to24Bit());
  }
  EXPECT_EQ(FlxColor::getHSBColorWheel(999)[0].get_alpha(), 255);
}

TEST(FlxColor, ChannelsAndModels) {
  FlxColor c = 0x11223344;
  EXPECT_EQ(c.get_alpha(), 0x11);
  EXPECT_EQ(c.get_red(), 0x22);
  EXPECT_EQ(c.get_green(), 0x33);
  EXPECT_EQ(c.get_blue(), 0x44);
  // A channel setter returns the value it was given, not the one it stored: 300 comes back while
  // the channel holds 255.
  EXPECT_EQ(c.set_red(300), 300);
  EXPECT_EQ(c, 0x11FF3344);
  EXPECT_EQ(c.set_blue(-7), -7);
  EXPECT_EQ(c, 0x11FF3300);
  EXPECT_EQ(c.set_alpha(0xFF), 0xFF);
  EXPECT_EQ(c, 0xFFFF3300u);
  EXPECT_DOUBLE_EQ(c.set_alphaFloat(0.5), 0.5);
  EXPECT_EQ(c.get_alpha(), 128);
  // NaN is stored as 0, so it cannot spread into the packed bits.
  c.set_greenFloat(NAN);
  EXPECT_EQ(c.get_green(), 0);
  EXPECT_DOUBLE_EQ(FlxColor(0x00330000).get_redFloat(), 0x33 / 255.0);

  EXPECT_NEAR(FlxColor::RED.get_hue(), 0, 1e-9);
  EXPECT_NEAR(FlxColor::LIME.get_hue(), 120, 1e-9);
  EXPECT_NEAR(FlxColor::BLUE.get_hue(), 240, 1e-9);
  // With equal channels there is no direction to measure, and the hue reads 0.
  EXPECT_EQ(FlxColor::GRAY.get_hue(), 0);
  // Black makes both formulas divide 0 by 0: saturation divides by a brightness of 0, and cyan by
  // 1 minus a black of 1.
  EXPECT_TRUE(std::isnan(FlxColor::BLACK.get_saturation()));
  EXPECT_TRUE(std::isnan(FlxColor::BLACK.get_cyan()));
  EXPECT_DOUBLE_EQ(FlxColor::RED.get_saturation(), 1);
  EXPECT_DOUBLE_EQ(FlxColor::RED.get_lightness(), 0.5);
  EXPECT_DOUBLE_EQ(FlxColor::RED.get_brightness(), 1);
  EXPECT_DOUBLE_EQ(FlxColor::RED.get_black(), 0);
  EXPECT_DOUBLE_EQ(FlxColor::RED.get_cyan(), 0);
  EXPECT_DOUBLE_EQ(FlxColor::RED.get_magenta(), 1);
  EXPECT_DOUBLE_EQ(FlxColor::RED.maxColor(), 1);
  EXPECT_DOUBLE_EQ(FlxColor::RED.minColor(), 0);

  // Compound setters read the other components first and keep alpha.
  FlxColor red = 0x80FF0000u;
  // Red has saturation 1 and brightness 1. Both are kept while the hue moves to 120, so the result
  // is full green with alpha still 0x80.
  EXPECT_DOUBLE_EQ(red.set_hue(120), 120);
  EXPECT_EQ(red, 0x8000FF00u);
  red.set_brightness(0.5);
  EXPECT_EQ(red, 0x80008000u);
  FlxColor blue = FlxColor::BLUE;
  blue.set_black(1);
  EXPECT_EQ(blue, FlxColor::BLACK);
  FlxColor black = 0x40000000u;
  // Black reads NaN for saturation and for its CMYK inks. Any channel worked out from them is
  // stored as 0, so neither setter can bring colour into it.
  black.set_hue(200);
  black.set_cyan(0.5);
  EXPECT_EQ(black, 0x40000000u);

  FlxColor set;
  // Leaving out alpha makes the colour opaque, although it started as 0; the CMYK call below
  // passes alpha 0 and gets a clear yellow.
  EXPECT_EQ(set.setRGB(1, 2, 3), 0xFF010203u);
  EXPECT_EQ(set.setCMYK(0, 0, 1, 0, 0), 0x00FFFF00u);
  EXPECT_EQ(set.getThis(), set);
  EXPECT_EQ(FlxColor::boundChannel(-1), 0);
  EXPECT_EQ(FlxColor::boundChannel(256), 255);
}

TEST(FlxColor, TextFormsAndHarmonies) {
  EXPECT_EQ(FlxColor(0x80FF8800u).toHexString(), "0x80FF8800");
  EXPECT_EQ(FlxColor(0x12AB0C0Du).toWebString(), "#AB0C0D");
  // The first flag keeps the alpha digits and the second the 0x prefix. Each channel is padded to
  // two digits, so 0x0000000A keeps its leading zeros.
  EXPECT_EQ(FlxColor(0x12AB0C0Du).toHexString(false, false), "AB0C0D");
  EXPECT_EQ(FlxColor(0x0000000Au).toHexString(true, false), "0000000A");
  EXPECT_EQ(FlxColor::RED.getColorInfo(),
            "0xFFFF0000\nAlpha: 255 Red: 255 Green: 0 Blue: 0\nHue: 0 Saturation: 1 Brightness: 1 Lightness: 0.5");
  EXPECT_EQ(FlxColor::BLACK.getColorInfo(),
            "0xFF000000\nAlpha: 255 Red: 0 Green: 0 Blue: 0\nHue: 0 Saturation: NaN Brightness: 0 Lightness: 0");

  // Harmonies turn the hue and keep the rest: the complement of red lies at 0 + 180, the triad at
  // 120 and 240. For lime at 120 with a threshold of 60, the warmer neighbour is at 60 and the
  // colder at 180.
  EXPECT_EQ(FlxColor::RED.getComplementHarmony(), FlxColor::CYAN);
  auto triad = FlxColor::RED.getTriadicHarmony();
  EXPECT_EQ(triad.color1, FlxColor::RED);
  EXPECT_EQ(triad.color2, FlxColor::LIME);
  EXPECT_EQ(triad.color3, FlxColor::BLUE);
  auto analogous = FlxColor::LIME.getAnalogousHarmony(60);
  EXPECT_EQ(analogous.original, FlxColor::LIME);
  EXPECT_EQ(analogous.warmer, FlxColor::YELLOW);
  EXPECT_EQ(analogous.colder, FlxColor::CYAN);
  auto split = FlxColor(0x80FF0000u).getSplitComplementHarmony();
  EXPECT_EQ(split.warmer, 0x8000FF80u);  // hue 150, alpha kept
  EXPECT_EQ(split.colder, 0x800080FFu);  // hue 210
}

TEST(FlxColor, Reflection) {
  auto& cls = FlxColor::static_class();
  EXPECT_EQ(cls.get_name(), "flixel.util.FlxColor");
  // Arguments are passed as a list of values, so a call can leave out trailing ones and so test
  // the defaults as well.
  auto call = [&](const char* name, std::vector<Value> args) {
    return Reflection::getStatic(cls, name).asCallable().call(args);
  };
  EXPECT_EQ(call("fromString", {"#ff8800"}).asInt(), static_cast<int32_t>(0xFFFF8800u));
  EXPECT_TRUE(call("fromString", {"fuchsia"}).isNull());
  EXPECT_EQ(call("fromRGB", {300, -5, 128}).asInt(), static_cast<int32_t>(0xFFFF0080u));
  EXPECT_EQ(call("fromHSB", {120, 1, 1}).asInt(), static_cast<int32_t>(0xFF00FF00u));
  // A colour given as a float past the int range still reads its low 32 bits.
  EXPECT_EQ(call("get_red", {4294901760.0}).asInt(), 255);
  // Instance methods take the colour as their first argument when called by name; -1 is white with
  // all 32 bits set.
  EXPECT_EQ(call("toHexString", {-1}).asString(), "0xFFFFFFFF");
  EXPECT_EQ(call("toHexString", {-1, false, false}).asString(), "FFFFFF");
  EXPECT_EQ(call("interpolate", {static_cast<int32_t>(0xFF000000u), -1}).asInt(), static_cast<int32_t>(0xFF7F7F7Fu));
  auto gradient = call("gradient", {static_cast<int32_t>(0xFF000000u), -1, 3}).asArray();
  ASSERT_TRUE(gradient);
  EXPECT_EQ(gradient->get_length(), 3);
  // The harmony arrives as an object whose colours are read by field name.
  auto triad = call("getTriadicHarmony", {static_cast<int32_t>(0xFFFF0000u)});
  EXPECT_EQ(triad.get("color3").asInt(), static_cast<int32_t>(0xFF0000FFu));
  // The colour goes in as a plain number that the call cannot change in place, so the new colour
  // has to come back as the result.
  EXPECT_EQ(call("setRGB", {0, 1, 2, 3}).asInt(), static_cast<int32_t>(0xFF010203u));
}
