/*
 * Checks text formatting, parsing, CSV export, class and enumeration names, and Unicode helpers,
 * mostly with tables of inputs and expected text. Many helpers are called directly from C++ and
 * again by name through the reflected class, where arguments and results travel as Value and a
 * null can stand for a default or an absent result. The CSV tests build on one another: plain
 * integers first, then bitmaps, then images found by class or asset id. Tests that replace shared
 * state, such as the debugger's precision, the asset root or the trace sink, keep the old value
 * and put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <unistd.h>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxHorizontalAlign.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/FlxUnicodeUtil.h"
#include "engine/util/LabelValuePair.h"
#include "engine/util/UnicodeBuffer.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

using flixel::util::FlxStringUtil;
using flixel::util::FlxUnicodeUtil;
using flixel::util::LabelValuePair;
using flixel::util::UnicodeBuffer;
using platform::rt::Array;
using platform::rt::Record;
using platform::rt::Reflection;
using platform::rt::Value;
using Strings = std::vector<std::string>;

namespace dvtest {
// An image class: each new instance carries a 2 x 1 black-and-white bitmap.
class StripImage : public platform::rt::Object {
  RT_DECLARE_CLASS(StripImage, platform::rt::Object)
 public:
  // The bitmap starts all white and then the left pixel turns black, so a plain export reads "1,
  // 0" and an inverted one "0, 1". The two differing pixels also show up a swapped order.
  StripImage() : bitmapData(platform::rt::make<platform::display::BitmapData>(2, 1, true, 0xFFFFFFFFu)) {
    bitmapData->setPixel32(0, 0, 0xFF000000u);
  }
  platform::rt::Ref<platform::display::BitmapData> bitmapData;
};
}  // namespace dvtest

// Registering the constructor and the field lets an instance be made from the class object alone
// and its bitmap be read by name.
RT_REFLECT(dvtest::StripImage, "test.StripImage") {
  c.constructor<>();
  c.field("bitmapData", &StripImage::bitmapData);
}

namespace {
using testsupport::captureTrace;
using testsupport::traces;
}  // namespace

TEST(FlxStringUtil, FormatTimeTicksMoneyBytes) {
  struct Time {
    double seconds;
    bool showMS;
    std::string expected;
  };
  // Fractions are cut, not rounded: 59.999 stays at 0:59 and 1.999 gives 01.99. Minutes are not
  // carried into hours, so 3725 = 62 * 60 + 5 reads 62:05.
  for (auto& c : std::vector<Time>{{0, false, "0:00"},
                                   {5, false, "0:05"},
                                   {59.999, false, "0:59"},
                                   {60, false, "1:00"},
                                   {75.5, false, "1:15"},
                                   {75.5, true, "1:15.50"},
                                   {61.25, true, "1:01.25"},
                                   {1.999, true, "0:01.99"},
                                   {3725, false, "62:05"}}) {
    EXPECT_EQ(FlxStringUtil::formatTime(c.seconds, c.showMS), c.expected) << c.seconds;
  }

  EXPECT_EQ(FlxStringUtil::formatTicks(0, 1500), "1.5s");
  // The order of the two ticks does not matter: 3000 to 1000 gives a positive 2s.
  EXPECT_EQ(FlxStringUtil::formatTicks(3000, 1000), "2s");
  // The span from the smallest to the largest 32-bit integer is 4294967295, which does not fit in
  // 32 bits, so the subtraction has to be done in a wider type.
  EXPECT_EQ(FlxStringUtil::formatTicks(-2147483647 - 1, 2147483647), "4294967.295s");

  struct Money {
    double amount;
    bool showDecimal, english;
    std::string expected;
  };
  // Decimals are cut as well, so 12345.678 ends in 67. The third column swaps the two separators:
  // English groups with commas, the other style with dots. A value below 1 keeps its leading zero,
  // a minus sign stays in front of the groups, and infinity and NaN come out as words without
  // decimals.
  for (auto& c : std::vector<Money>{{12345.678, true, true, "12,345.67"},
                                    {12345.678, true, false, "12.345,67"},
                                    {1005, true, true, "1,005.00"},
                                    {0.5, true, true, "0.50"},
                                    {0.05, true, true, "0.05"},
                                    {-7, false, true, "-7"},
                                    {-1234.5, true, true, "-1,234.50"},
                                    {999, true, true, "999.00"},
                                    {1000, true, true, "1,000.00"},
                                    {1000000, false, true, "1,000,000"},
                                    {1002003, false, false, "1.002.003"},
                                    {0, false, true, "0"},
                                    {INFINITY, true, true, "Infinity"},
                                    {NAN, true, true, "NaN"}}) {
    EXPECT_EQ(FlxStringUtil::formatMoney(c.amount, c.showDecimal, c.english), c.expected) << c.amount;
  }

  struct Bytes {
    double bytes;
    int precision;
    std::string expected;
  };
  // A unit changes only at a full 1024, so 1023 stays in Bytes. 1100000 / 1024 / 1024 is about
  // 1.049, shown as 1.05 with two decimals and as 1 with none. PB is the largest unit: 3 * 1024^6
  // bytes is 3 * 1024 = 3072PB.
  for (auto& c : std::vector<Bytes>{{500, 2, "500Bytes"},
                                    {1023, 2, "1023Bytes"},
                                    {1024, 2, "1kB"},
                                    {1536, 2, "1.5kB"},
                                    {1100000, 2, "1.05MB"},
                                    {1100000, 0, "1MB"},
                                    {std::pow(1024.0, 6) * 3, 2, "3072PB"}}) {
    EXPECT_EQ(FlxStringUtil::formatBytes(c.bytes, c.precision), c.expected) << c.bytes;
  }
}

TEST(FlxStringUtil, ListsMapsAndDebugStrings) {
  // A null array and an empty one give the same empty text, so callers cannot tell them apart from
  // the result.
  EXPECT_EQ(FlxStringUtil::formatArray(nullptr), "");
  EXPECT_EQ(FlxStringUtil::formatArray(Array::of({})), "");
  EXPECT_EQ(FlxStringUtil::formatArray(Array::of({1, 2.5, "x", Value()})), "1, 2.5, x, null");
  EXPECT_EQ(FlxStringUtil::formatArray(std::vector<int32_t>{3, 4}), "3, 4");

  auto map = Record::newMap();
  map->set("a", 1);
  map->set("b", 2);
  // Only the keys are listed; the values 1 and 2 do not appear.
  EXPECT_EQ(FlxStringUtil::formatStringMap(map), "a, b");
  EXPECT_EQ(FlxStringUtil::formatStringMap(Record::newMap()), "");
  EXPECT_EQ(FlxStringUtil::formatStringMap(std::map<std::string, int>{{"k", 1}, {"z", 2}}), "k, z");

  EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("x", 10)}), "(x: 10)");
  EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("x", 10), LabelValuePair::weak("y", 20)}),
            "(x: 10 | y: 20)");
  // Numbers are rounded to the debugger's precision, here 3 places: 1.23456 becomes 1.235, where
  // formatMoney would cut.
  EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("x", 1.23456)}), "(x: 1.235)");
  EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("x", -2.5), LabelValuePair::weak("on", true)}),
            "(x: -2.5 | on: true)");
  EXPECT_EQ(FlxStringUtil::getDebugString({}), "()");

  // Every pair goes back to its pool, and a pool hands it out again.
  auto pair = LabelValuePair::weak("p", 1);
  // Kept only to compare addresses later. It holds no reference, so it does not keep the pair from
  // being reused.
  LabelValuePair* raw = pair.get();
  // Read after weak() has handed out the pair, so giving it back must raise the count by exactly
  // one.
  int before = LabelValuePair::_pool->get_length();
  FlxStringUtil::getDebugString({pair});
  EXPECT_EQ(LabelValuePair::_pool->get_length(), before + 1);
  // The test drops its own reference before asking the pool again, so that the recycled object is
  // not also held here under its old name.
  pair = nullptr;
  // The same address shows that the pool reused the pair just returned instead of making a new
  // one.
  EXPECT_EQ(LabelValuePair::weak("q", 2).get(), raw);

  int32_t saved = flixel::FlxG::debugger->precision;
  // The precision is looked up on each call, so the change takes effect at once: 1.26 is rounded
  // to 1.3. Other tests expect the usual value, hence the restore below.
  flixel::FlxG::debugger->precision = 1;
  EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("x", 1.26)}), "(x: 1.3)");
  flixel::FlxG::debugger->precision = saved;
}

TEST(FlxStringUtil, ClassNames) {
  auto pair = platform::rt::make<LabelValuePair>();
  auto& cls = LabelValuePair::static_class();
  // The same name must come out whether the helper is given the object, its class, a Value around
  // the object or the name itself.
  EXPECT_EQ(FlxStringUtil::getClassName(*pair), "flixel.util.LabelValuePair");
  EXPECT_EQ(FlxStringUtil::getClassName(*pair, true), "LabelValuePair");
  EXPECT_EQ(FlxStringUtil::getClassName(cls, true), "LabelValuePair");
  EXPECT_EQ(FlxStringUtil::getClassName(Value(pair), true), "LabelValuePair");
  // A string is taken as a class name, not as an object whose own class is asked for.
  EXPECT_EQ(FlxStringUtil::getClassName(Value("flixel.util.LabelValuePair")), "flixel.util.LabelValuePair");
  EXPECT_EQ(FlxStringUtil::getClassName(Value()), "");
  EXPECT_EQ(FlxStringUtil::getEnumName(cls, true), "LabelValuePair");

  // Absent stays absent instead of turning into empty text.
  EXPECT_EQ(FlxStringUtil::formatPackage(std::nullopt), std::nullopt);
  EXPECT_EQ(FlxStringUtil::formatPackage("flixel::util::FlxColor"), "flixel.util.FlxColor");
  EXPECT_EQ(FlxStringUtil::formatPackage("flixel::util::FlxColor", true), "FlxColor");
  // With no separator to cut at, the simple form is the whole name.
  EXPECT_EQ(FlxStringUtil::formatPackage("Plain", true), "Plain");

  auto other = platform::rt::make<LabelValuePair>();
  EXPECT_TRUE(FlxStringUtil::sameClassName(Value(pair), Value(other)));
  // Two nulls count as the same class: getClassName gives "" for null, and the two names match.
  EXPECT_TRUE(FlxStringUtil::sameClassName(Value(), Value()));
  EXPECT_FALSE(FlxStringUtil::sameClassName(Value(pair), Value(Array::of({}))));
}

TEST(FlxStringUtil, StringEditsAndMarkup) {
  // Signs and decimal points go too: the 1, the 22 and the 3 run together as 1223, so the result
  // is not the number that the text held.
  EXPECT_EQ(FlxStringUtil::filterDigits("a1b22-3.x"), "1223");
  EXPECT_TRUE(FlxStringUtil::contains("drumvale", "umv"));
  // The empty string is found in any text.
  EXPECT_TRUE(FlxStringUtil::contains("drumvale", ""));
  EXPECT_FALSE(FlxStringUtil::contains("drumvale", "x"));
  EXPECT_TRUE(FlxStringUtil::isNullOrEmpty(std::nullopt));
  EXPECT_TRUE(FlxStringUtil::isNullOrEmpty(""));
  // A blank counts as content; nothing is trimmed first.
  EXPECT_FALSE(FlxStringUtil::isNullOrEmpty(" "));

  struct Edit {
    std::string got, expected;
  };
  // Removing an empty string leaves the text alone. Insert positions are clamped: 9 in a text of 4
  // appends, -3 puts the text in front. The tags nest in a fixed order, with font innermost, then
  // bold, then italic; underline also goes outside the font tag.
  for (auto& c : std::vector<Edit>{{FlxStringUtil::remove("a-b-c--", "-"), "abc"},
                                   {FlxStringUtil::remove("aaaa", "aa"), ""},
                                   {FlxStringUtil::remove("abc", ""), "abc"},
                                   {FlxStringUtil::insert("abcd", 2, "XY"), "abXYcd"},
                                   {FlxStringUtil::insert("abcd", 0, "X"), "Xabcd"},
                                   {FlxStringUtil::insert("abcd", 9, "X"), "abcdX"},
                                   {FlxStringUtil::insert("abcd", -3, "X"), "Xabcd"},
                                   {FlxStringUtil::htmlFormat("a"), "<font size='12' color='#FFFFFF'>a</font>"},
                                   {FlxStringUtil::htmlFormat("a", 8, "FF0000", true, true),
                                    "<i><b><font size='8' color='#FF0000'>a</font></b></i>"},
                                   {FlxStringUtil::htmlFormat("a", 12, "FFFFFF", false, false, true),
                                    "<u><font size='12' color='#FFFFFF'>a</font></u>"}}) {
    EXPECT_EQ(c.got, c.expected);
  }
}

TEST(FlxStringUtil, ParsingAndCsv) {
  EXPECT_EQ(FlxStringUtil::toIntArray(std::nullopt), std::nullopt);
  // Empty text gives no array at all, not an array of length 0, so callers must test the optional
  // before they use it.
  EXPECT_EQ(FlxStringUtil::toIntArray(""), std::nullopt);
  // An empty or unreadable entry becomes 0 instead of being dropped, so later entries keep their
  // positions. The 0x prefix is read as hexadecimal: 0x10 is 16.
  EXPECT_EQ(FlxStringUtil::toIntArray("1,,x,0x10"), (std::vector<int32_t>{1, 0, 0, 16}));
  // Blanks around a number are ignored and the prefix works in upper case too: 0X1f is 31.
  EXPECT_EQ(FlxStringUtil::toIntArray(" -3, 4 ,0X1f"), (std::vector<int32_t>{-3, 4, 31}));
  EXPECT_EQ(FlxStringUtil::toFloatArray(std::nullopt), std::nullopt);
  auto floats = FlxStringUtil::toFloatArray("1.5,,x,-2e1");
  ASSERT_TRUE(floats);
  // The length must hold before the entries are indexed, so a failure ends the test here.
  ASSERT_EQ(floats->size(), 4u);
  EXPECT_EQ((*floats)[0], 1.5);
  // Floats mark an unreadable entry with NaN, where integers use 0. NaN is not equal to itself, so
  // an equality check could not be used.
  EXPECT_TRUE(std::isnan((*floats)[1]));
  EXPECT_TRUE(std::isnan((*floats)[2]));
  EXPECT_EQ((*floats)[3], -20);

  struct Csv {
    std::vector<int32_t> data;
    int width;
    bool invert;
    std::string expected;
  };
  // The number of rows is the size divided by the width, rounded down: five values at width 2 make
  // two rows and the 5 is dropped, and two values at width 3 make none. Widths of 0 and below give
  // empty text too. Inverting swaps 0 and 1 and leaves other values as they are, as 7, 8, 9 show.
  for (auto& c : std::vector<Csv>{{{1, 0, 0, 1}, 2, false, "1, 0\n0, 1"},
                                  {{1, 0, 0, 1}, 2, true, "0, 1\n1, 0"},
                                  {{1, 2, 3, 4, 5}, 2, false, "1, 2\n3, 4"},
                                  {{7, 8, 9}, 3, true, "7, 8, 9"},
                                  {{1, 2}, 3, false, ""},
                                  {{1, 2}, 0, false, ""},
                                  {{1, 2}, -1, false, ""},
                                  {{}, 2, false, ""}}) {
    EXPECT_EQ(FlxStringUtil::arrayToCSV(c.data, c.width, c.invert), c.expected);
  }

  Strings names{"banana", "Apple", "cherry", "apple2", "B"};
  Strings& same = FlxStringUtil::sortAlphabetically(names);
  // The vector is sorted in place and returned by reference, so the caller's own list changes.
  EXPECT_EQ(&same, &names);
  // Case is ignored: in plain byte order "B" would come before "apple2". "Apple" precedes "apple2"
  // because it is the shorter of two texts that otherwise match.
  EXPECT_EQ(names, (Strings{"Apple", "apple2", "B", "banana", "cherry"}));
  auto list = Array::of({"b", "A", "c"});
  EXPECT_EQ(FlxStringUtil::sortAlphabetically(list), list);
  EXPECT_EQ(FlxStringUtil::formatArray(list), "A, b, c");
}

TEST(FlxStringUtil, BitmapToCsv) {
  using flixel::util::FlxColor;
  auto bitmap = platform::rt::make<platform::display::BitmapData>(2, 1);
  bitmap->setPixel32(0, 0, 0xFF000000u);
  bitmap->setPixel32(1, 0, 0xFFFFFFFFu);
  // Black counts as a filled tile, 1, and white as an empty one, 0.
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(bitmap), "1, 0");
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(bitmap, true), "0, 1");
  // A scale of 2 doubles both directions: each pixel becomes two columns and two rows.
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(bitmap, false, 2), "1, 1, 0, 0\n1, 1, 0, 0");
  // A scale of 0 acts as 1 and does not produce an empty map.
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(bitmap, false, 0), "1, 0");
  // Transparent black is black too: alpha is not read.
  bitmap->setPixel32(1, 0, 0x00000000u);
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(bitmap), "1, 1");
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(nullptr), "");

  auto tiles = platform::rt::make<platform::display::BitmapData>(3, 2);
  const uint32_t pixels[2][3] = {{0xFFFF0000u, 0x8000FF00u, 0xFF123456u}, {0xFF00FF00u, 0xFFFF0000u, 0x00FF0000u}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) tiles->setPixel32(x, y, pixels[y][x]);
  // A pixel's number is its index in this list. The third entry equals RED once alpha is dropped,
  // so it tests which of two equal colours is chosen.
  std::vector<FlxColor> map{FlxColor::LIME, FlxColor::RED, 0x80FF0000u};
  // The first match wins, so red is 1 and never 2. Alpha is ignored in the pixels as well:
  // 0x8000FF00 is still 0 and 0x00FF0000 still 1. A colour that the list lacks gives -1.
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(tiles, false, 1, &map), "1, 0, -1\n0, 1, 1");
  // The call strips alpha from the caller's own list. Code that needs the original colours
  // afterwards must pass a copy.
  EXPECT_EQ(map, (std::vector<FlxColor>{0x00FF00u, 0xFF0000u, 0xFF0000u}));

  // An opaque colour is above the signed 32-bit range, so the cast makes it negative. The array
  // comes back changed like the vector, with its alpha gone.
  auto array = Array::of({static_cast<int32_t>(0xFF00FF00u), static_cast<int32_t>(0xFFFF0000u)});
  // The two null arguments stand for inverting and scale, which fall back to false and 1.
  Value csv = Reflection::getStatic(FlxStringUtil::static_class(), "bitmapToCSV")
                  .asCallable()(tiles, Value(), Value(), array);
  EXPECT_EQ(csv.asString(), "1, 0, -1\n0, 1, 1");
  EXPECT_EQ(array->at(1).asInt(), 0xFF0000);
}

TEST(FlxStringUtil, ImageToCsv) {
  // A static local is initialised once per process, so repeating the test does not register the
  // class again. The comma expression only supplies a value to initialise it with.
  static const bool registered = (platform::rt::registerClass<dvtest::StripImage>(), true);
  ASSERT_TRUE(registered);
  EXPECT_EQ(FlxStringUtil::imageToCSV(dvtest::StripImage::static_class()), "1, 0");
  EXPECT_EQ(FlxStringUtil::imageToCSV(dvtest::StripImage::static_class(), true, 2), "0, 0, 1, 1\n0, 0, 1, 1");

  // Image ids are asset ids: the picture lives in an asset folder.
  auto root = std::filesystem::temp_directory_path() / ("dv_csv_" + std::to_string(::getpid()));
  // The process id in the root's name keeps test programs that run side by side out of each
  // other's files.
  auto dir = root / "assets";
  std::filesystem::create_directories(dir);
  std::string oldRoot = platform::assets::Assets::get_rootDirectory();
  // Asset ids are resolved against this root, so "assets/strip.png" matches the file only because
  // the folder below the root is called assets as well.
  platform::assets::Assets::set_rootDirectory(root.string());
  std::string png = "assets/strip.png";
  // PNG is lossless, so black and white come back exactly and the export matches the one made from
  // the class.
  platform::rt::make<dvtest::StripImage>()->bitmapData->savePng((dir / "strip.png").string());
  EXPECT_EQ(FlxStringUtil::imageToCSV(png), "1, 0");
  Value viaName = Reflection::getStatic(FlxStringUtil::static_class(), "imageToCSV").asCallable()(png, true);
  EXPECT_EQ(viaName.asString(), "0, 1");

  // A missing image or a class without a bitmap is reported and gives "".
  traces().clear();
  // setSink hands back the old sink, which has to be kept to undo the change.
  auto previous = platform::rt::Trace::setSink(&captureTrace);
  EXPECT_EQ(FlxStringUtil::imageToCSV("assets/missing.png"), "");
  EXPECT_EQ(FlxStringUtil::imageToCSV(LabelValuePair::static_class()), "");
  // Restored before the assertion, which would leave the test early on failure and keep the
  // capturing sink in place.
  platform::rt::Trace::setSink(previous);
  // Two failing calls must make two reports, in call order: the first names the file, the second
  // the class.
  ASSERT_EQ(traces().size(), 2u);
  EXPECT_NE(traces()[0].find("missing.png"), std::string::npos);
  EXPECT_NE(traces()[1].find("flixel.util.LabelValuePair"), std::string::npos);
  platform::assets::Assets::set_rootDirectory(oldRoot);
  std::filesystem::remove_all(root);
}

// An enumeration reaches getEnumName as one of its values, as the class of
// its statics or by its name; each gives the enumeration's own name.
TEST(FlxStringUtil, EnumNames) {
  using flixel::util::FlxAxes;
  using flixel::util::FlxEnumValues;
  using flixel::util::FlxHorizontalAlign;
  auto& axes = FlxEnumValues<FlxAxes>::enumInfo();
  auto& align = FlxEnumValues<FlxHorizontalAlign>::enumInfo();
  struct Case {
    // Holding a Value lets one table mix enumeration values, statics classes, plain names and
    // null.
    Value value;
    std::string full, simple;
  };
  // A name that resolves to no enumeration gives "" and is not echoed back, and null does the
  // same. The index given to ofEnum does not affect the result.
  for (auto& c : std::vector<Case>{
           {Value::ofEnum(*Reflection::resolveEnum("flixel.util.FlxAxes"), 0), "flixel.util.FlxAxes", "FlxAxes"},
           {Value::ofEnum(axes, 2), "flixel.util.FlxAxes", "FlxAxes"},
           {Value::ofEnum(align, 1), "flixel.util.FlxHorizontalAlign", "FlxHorizontalAlign"},
           {Value::ofClass(*axes.get_statics()), "flixel.util.FlxAxes", "FlxAxes"},
           {Value::ofClass(*align.get_statics()), "flixel.util.FlxHorizontalAlign", "FlxHorizontalAlign"},
           {Value("flixel.util.FlxAxes"), "flixel.util.FlxAxes", "FlxAxes"},
           {Value("flixel.util.NoSuchEnum"), "", ""},
           {Value(), "", ""},
       }) {
    EXPECT_EQ(FlxStringUtil::getEnumName(c.value), c.full) << c.full;
    EXPECT_EQ(FlxStringUtil::getEnumName(c.value, true), c.simple) << c.full;
  }
  EXPECT_EQ(FlxStringUtil::getEnumName(axes, true), "FlxAxes");
  EXPECT_EQ(FlxStringUtil::getEnumName(*align.get_statics()), "flixel.util.FlxHorizontalAlign");

  // Scripts call it through the reflected class.
  auto getEnumName = Reflection::getStatic(FlxStringUtil::static_class(), "getEnumName").asCallable();
  // Each list is the argument pair of one call: the value, then whether to shorten the name.
  std::vector<Value> full{Value::ofEnum(axes, 1), false}, simple{Value::ofEnum(align, 0), true};
  EXPECT_EQ(getEnumName.call(full).asString(), "flixel.util.FlxAxes");
  EXPECT_EQ(getEnumName.call(simple).asString(), "FlxHorizontalAlign");
}

TEST(FlxStringUtil, HostAndDomain) {
  struct Url {
    std::string url, host, domain;
  };
  // The host loses scheme, user, port and path, is put in lower case and has its escapes decoded,
  // so %2D becomes a hyphen. The domain is its last two labels: a.b.c.example.org gives
  // example.org. Numeric addresses and single names such as localhost have a host but no domain.
  // An IPv6 address keeps its brackets, which separate its colons from the one before the port.
  // The two-letter host ab is refused and gives empty text.
  for (auto& c : std::vector<Url>{{"https://user@WWW.Example.COM:8080/path?q=1", "www.example.com", "example.com"},
                                  {"http://a.b.c.example.org/", "a.b.c.example.org", "example.org"},
                                  {"example.com", "example.com", "example.com"},
                                  {"ftp://my%2Dhost.net", "my-host.net", "my-host.net"},
                                  {"http://192.168.0.1:80/", "192.168.0.1", ""},
                                  {"http://localhost:3000", "localhost", ""},
                                  {"http://[::1]:80/", "[::1]", ""},
                                  {"http://ab/", "", ""},
                                  {"", "", ""}}) {
    EXPECT_EQ(FlxStringUtil::getHost(c.url), c.host) << c.url;
    EXPECT_EQ(FlxStringUtil::getDomain(c.url), c.domain) << c.url;
  }
}

TEST(FlxStringUtil, ReachableByName) {
  auto& cls = FlxStringUtil::static_class();
  // The arguments are given as a list, so a test can leave out trailing ones and see the defaults
  // applied.
  auto call = [&](const char* name, std::vector<Value> args) {
    return Reflection::getStatic(cls, name).asCallable().call(args);
  };
  EXPECT_EQ(call("formatTime", {75.5}).asString(), "1:15");
  // The null takes the default for showing decimals, which is on, so ",67" appears; false picks
  // the non-English separators.
  EXPECT_EQ(call("formatMoney", {12345.678, Value(), false}).asString(), "12.345,67");
  EXPECT_EQ(call("htmlFormat", {"a"}).asString(), "<font size='12' color='#FFFFFF'>a</font>");
  // An absent optional reaches the caller as a null Value, while a filled one arrives as an Array.
  EXPECT_TRUE(call("toIntArray", {Value()}).isNull());
  EXPECT_EQ(call("toIntArray", {"1,2"}).asArray()->get_length(), 2);
  EXPECT_TRUE(call("isNullOrEmpty", {Value()}).asBool());
  EXPECT_TRUE(call("formatPackage", {Value()}).isNull());
  EXPECT_EQ(call("getClassName", {Value(platform::rt::make<LabelValuePair>()), true}).asString(), "LabelValuePair");
  EXPECT_EQ(call("getDebugString", {Array::of({Value(LabelValuePair::weak("x", 1.0))})}).asString(), "(x: 1)");
  EXPECT_EQ(call("arrayToCSV", {Array::of({1, 0}), 2, true}).asString(), "0, 1");
  // This also relies on the test that lowers the precision to 1 having put it back.
  EXPECT_EQ(Reflection::getField(*flixel::FlxG::debugger, "precision").asInt(), 3);
}

TEST(FlxUnicodeUtil, CodePoints) {
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, outside the basic plane
  // Counted in code points: four bytes of UTF-8, or two units of UTF-16, are one character here.
  EXPECT_EQ(FlxUnicodeUtil::uLength(clef), 1);
  EXPECT_EQ(FlxUnicodeUtil::uCharCodeAt(clef, 0), 0x1D11E);
  // An index past either end gives no value, so it cannot be mistaken for a character code.
  EXPECT_EQ(FlxUnicodeUtil::uCharCodeAt(clef, 1), std::nullopt);
  EXPECT_EQ(FlxUnicodeUtil::uCharCodeAt(clef, -1), std::nullopt);

  // The characters take 1, 2, 4 and 1 bytes. That makes 8 bytes but a length of 4, and z has index
  // 3 although it is byte 7.
  const std::string text = "a\xC3\xA9" + clef + "z";  // a é 𝄞 z
  EXPECT_EQ(FlxUnicodeUtil::uLength(text), 4);
  EXPECT_EQ(FlxUnicodeUtil::uLength(""), 0);
  EXPECT_EQ(FlxUnicodeUtil::uCharCodeAt(text, 1), 0xE9);
  EXPECT_EQ(FlxUnicodeUtil::uCharCodeAt(text, 3), 'z');
  // A stray byte counts as one character of its own.
  EXPECT_EQ(FlxUnicodeUtil::uLength("a\xFF" "b\xC3"), 4);
  // An undecodable byte reads as U+FFFD, the replacement character. The literal before this one is
  // split in two because the b would otherwise be read as another digit of the \xFF escape.
  EXPECT_EQ(FlxUnicodeUtil::uCharCodeAt("a\xFF", 1), 0xFFFD);

  struct Sub {
    int start, length;
    std::string expected;
  };
  // A negative start counts from the end, so -2 is the clef, and -10 is clamped to the first
  // character. A negative length is added to the total of 4 to give a count, not an end position:
  // from 1, -1 takes 3 characters and -2 takes 2, while -4 takes none. Starting at or past the end
  // gives "".
  for (auto& c : std::vector<Sub>{{0, 2, "a\xC3\xA9"},
                                  {1, 2, "\xC3\xA9" + clef},
                                  {2, 10, clef + "z"},
                                  {-2, 1, clef},
                                  {-10, 1, "a"},
                                  {1, -1, "\xC3\xA9" + clef + "z"},
                                  {1, -2, "\xC3\xA9" + clef},
                                  {0, -4, ""},
                                  {0, 0, ""},
                                  {4, 1, ""},
                                  {9, 1, ""}}) {
    EXPECT_EQ(FlxUnicodeUtil::uSub(text, c.start, c.length), c.expected) << c.start << "," << c.length;
  }

  EXPECT_TRUE(FlxUnicodeUtil::uEquals(std::nullopt, std::nullopt));
  EXPECT_FALSE(FlxUnicodeUtil::uEquals("a", std::nullopt));
  // Absent and empty are different, although isNullOrEmpty treats them alike.
  EXPECT_FALSE(FlxUnicodeUtil::uEquals(std::nullopt, ""));
  EXPECT_TRUE(FlxUnicodeUtil::uEquals(text, text));
  EXPECT_FALSE(FlxUnicodeUtil::uEquals("a", "b"));

  // 0xD800 is half of a surrogate pair and has no UTF-8 form of its own, so the buffer writes
  // U+FFFD, the bytes EF BF BD, in its place.
  auto buffer = UnicodeBuffer::_new(std::nullopt).addChar('a').addChar(0xE9).addChar(0x1D11E).addChar(0xD800);
  EXPECT_EQ(buffer.toString(), "a\xC3\xA9" + clef + "\xEF\xBF\xBD");
  EXPECT_EQ(UnicodeBuffer::_new("x").toString(), "x");
  auto& cls = UnicodeBuffer::static_class();
  // By name there is no buffer object: the text so far goes in as a plain string and the longer
  // text comes back.
  Value grown = Reflection::getStatic(cls, "addChar").asCallable()("a", 0x1D11E);
  EXPECT_EQ(grown.asString(), "a" + clef);
  EXPECT_EQ(Reflection::getStatic(FlxUnicodeUtil::static_class(), "uLength").asCallable()(clef).asInt(), 1);
}
