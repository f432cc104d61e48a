/*
 * Pins down how direction masks, single directions, axes and alignments convert to and from text
 * and numbers. Each type is exercised directly in C++ and then, in part, through Reflection, where
 * the same members are fetched by string name and called with dynamic values. Masks combine as bit
 * sets, while the enum types go by exact constructor name and index. The tests share no state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/FlxAxes.h"
#include "engine/util/FlxDirection.h"
#include "engine/util/FlxDirectionFlags.h"
#include "engine/util/FlxHorizontalAlign.h"
#include "engine/util/FlxVerticalAlign.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

using flixel::util::FlxAxes;
using flixel::util::FlxDirection;
using flixel::util::FlxDirectionFlags;
using flixel::util::FlxEnumValues;
using flixel::util::FlxHorizontalAlign;
using flixel::util::FlxVerticalAlign;
using platform::rt::Reflection;
using platform::rt::Value;
using F = FlxDirectionFlags;

// Each direction owns one hex digit: 0x0001 left, 0x0010 right, 0x0100 up, 0x1000 down. Names are
// joined in the order L, R, U, D whatever the mask.
TEST(FlxDirectionFlags, TextForm) {
  struct Case {
    int32_t mask;
    std::string expected;
  };
  // Only a mask of exactly 0 reads "NONE". 0x0002 is not 0 but holds no known bit, so its text is
  // empty, and the stray 0x20000 beside ANY is ignored.
  for (auto& c : std::vector<Case>{{0, "NONE"},
                                   {0x0100, "U"},
                                   {0x1001, "L | D"},
                                   {0x0002, ""},
                                   {F::WALL, "L | R"},
                                   {F::ANY, "L | R | U | D"},
                                   {F::ANY | 0x20000, "L | R | U | D"}})
    EXPECT_EQ(F::toString(c.mask), c.expected) << std::hex << c.mask;
}

TEST(FlxDirectionFlags, SetOperations) {
  EXPECT_TRUE(F::has(F::ANY, F::WALL));
  // has() wants all bits of its second argument, not just an overlap: WALL is 0x0011 and lacks the
  // up and down bits of ANY.
  EXPECT_FALSE(F::has(F::WALL, F::ANY));
  // NONE asks for no bits, so even an empty mask satisfies it.
  for (int32_t mask : {0, 1, 0x1111, 0x7fffffff}) EXPECT_TRUE(F::has(mask, F::NONE)) << mask;
  EXPECT_EQ(F::with(F::LEFT, F::RIGHT), F::WALL);
  // FLOOR is the same bit as DOWN, so 0x1111 without 0x1000 leaves 0x0111.
  EXPECT_EQ(F::without(F::ANY, F::FLOOR), 0x0111);
  EXPECT_TRUE(F::has(F::with(F::NONE, F::CEILING), F::UP));
  EXPECT_TRUE(F::has(F::DOWN, F::FLOOR));
  EXPECT_EQ(F::LEFT, FlxDirection::LEFT);
  EXPECT_EQ(F::DOWN, 0x1000);
}

TEST(FlxDirection, TextForm) {
  EXPECT_EQ(FlxDirection::toString(FlxDirection::LEFT), "L");
  EXPECT_EQ(FlxDirection::toString(FlxDirection::RIGHT), "R");
  EXPECT_EQ(FlxDirection::toString(FlxDirection::UP), "U");
  EXPECT_EQ(FlxDirection::toString(FlxDirection::DOWN), "D");
  EXPECT_EQ(FlxDirection::toString(0x0011), std::nullopt);  // no text for combinations
  auto cls = Reflection::resolveClass("flixel.util.FlxDirection");
  ASSERT_TRUE(cls);
  // The empty optional of the direct call arrives as a null Value when the method is called by
  // name.
  EXPECT_TRUE(Reflection::getStatic(*cls, "toString").asCallable()(0x0011).isNull());
  auto flags = Reflection::resolveClass("flixel.util.FlxDirectionFlags");
  ASSERT_TRUE(flags);
  EXPECT_EQ(Reflection::getStatic(*flags, "ANY").asInt(), 0x1111);
  EXPECT_EQ(Reflection::getStatic(*flags, "toString").asCallable()(0x1001).asString(), "L | D");
}

TEST(FlxAxes, ValuesAreMadeByTheirExactNamesOnly) {
  EXPECT_EQ(FlxEnumValues<FlxAxes>::createByName("XY"), FlxAxes::XY);
  EXPECT_EQ(FlxEnumValues<FlxAxes>::createByName("X"), FlxAxes::X);
  EXPECT_EQ(FlxEnumValues<FlxAxes>::nameOf(FlxAxes::Y), "Y");
  // Wrong case, swapped letters, an unknown letter, no text and a trailing space: the lookup
  // neither trims nor folds case.
  for (const char* bad : {"xy", "YX", "Z", "", "X "}) {
    try {
      FlxEnumValues<FlxAxes>::createByName(bad);
      // Reached only when createByName returns normally, so a name that is wrongly accepted is
      // reported along with its text.
      ADD_FAILURE() << bad;
    } catch (const platform::rt::Error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Unknown enum constructor ") + bad + " of flixel.util.FlxAxes");
    }
  }
  // These constructors take no parameters: an array holding one value is refused, while an empty
  // array counts the same as passing none.
  EXPECT_THROW(FlxEnumValues<FlxAxes>::createByName("XY", platform::rt::Array::of({1})), platform::rt::Error);
  EXPECT_EQ(FlxEnumValues<FlxAxes>::createByName("XY", platform::rt::Array::of({})), FlxAxes::XY);
  EXPECT_TRUE(flixel::util::hasX(FlxAxes::XY));
  EXPECT_FALSE(flixel::util::hasY(FlxAxes::X));

  // Enums and classes are looked up separately. The enum name yields nothing as a class, and its
  // static members are reached through get_statics() of the resolved enum.
  EXPECT_FALSE(Reflection::resolveClass("flixel.util.FlxAxes"));
  auto axes = Reflection::resolveEnum("flixel.util.FlxAxes");
  ASSERT_TRUE(axes);
  auto cls = axes->get_statics();
  ASSERT_TRUE(cls);
  Value xy = Reflection::getStatic(*cls, "createByName").asCallable()("XY");
  // The result stays marked as an enum value although it also reads as its integer index.
  EXPECT_TRUE(xy.isEnum());
  EXPECT_EQ(xy.asInt(), static_cast<int32_t>(FlxAxes::XY));
  EXPECT_EQ(Reflection::getStatic(*cls, "Y").asInt(), 1);
  EXPECT_THROW(Reflection::getStatic(*cls, "createByName").asCallable()("xy"), platform::rt::Error);
}

TEST(FlxAlign, NamesAndIndexes) {
  EXPECT_EQ(FlxEnumValues<FlxHorizontalAlign>::createByName("CENTER"), FlxHorizontalAlign::CENTER);
  EXPECT_EQ(static_cast<int32_t>(FlxHorizontalAlign::RIGHT), 2);
  EXPECT_EQ(FlxEnumValues<FlxVerticalAlign>::createByName("BOTTOM"), FlxVerticalAlign::BOTTOM);
  // Names are checked against the one enum asked for, so a horizontal name fails for the vertical
  // type.
  EXPECT_THROW(FlxEnumValues<FlxVerticalAlign>::createByName("LEFT"), platform::rt::Error);
  ASSERT_TRUE(Reflection::resolveEnum("flixel.util.FlxHorizontalAlign"));
  auto v = Reflection::resolveEnum("flixel.util.FlxVerticalAlign")->get_statics();
  ASSERT_TRUE(v);
  // getName goes from index to name, the reverse of createByName; index 0 is TOP.
  EXPECT_EQ(Reflection::getStatic(*v, "getName").asCallable()(0).asString(), "TOP");
}
