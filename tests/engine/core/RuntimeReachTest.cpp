// What scripts reach by name in the engine: typed groups of any element type
// without hand registration, their members shared by reference, enum fields
// as enum values, and the by-name forms of the pools and comparators.
#include <gtest/gtest.h>

#include "engine/core/FlxGroup.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxSort.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/PropertyPath.h"
#include "platform/runtime/Reflection.h"

using platform::rt::ClassRegistry;
using platform::rt::make;
using platform::rt::Reflection;
using platform::rt::Value;

namespace reach_test {

// An element type no start-up step or test registers.
class Beacon : public flixel::FlxSprite {
  // The string is the name the class record carries; the C++ namespace and the name used by
  // reflection are independent of each other.
  RT_DECLARE_TEMPLATE_CLASS(Beacon, flixel::FlxSprite, "test.Beacon")
 public:
  // Listing an argument-free constructor here is what lets a class record build a Beacon without
  // arguments.
  static void rt_reflect(platform::rt::ClassBuilder<Beacon>& c) { c.constructor<>(); }
};

}  // namespace reach_test

using reach_test::Beacon;

namespace {

// The group type is first used inside this test. Looking its name up must give the very record
// that static_class() returns, compared by address, and that record must be able to build a
// working group.
TEST(RuntimeReachTest, ATypedGroupOfANewTypeIsCompleteInTheRegistry) {
  using Beacons = flixel::group::FlxTypedGroup<Beacon>;
  // The name is read from the record instead of being spelled out, so the test does not depend on
  // how a group writes its element type into its name.
  const std::string name = Beacons::static_class().get_name();
  const auto* record = ClassRegistry::find(name);
  ASSERT_EQ(record, &Beacons::static_class()) << name;
  auto group = record->create();
  Value v(group);
  Reflection::callMethod(*group, "add", std::vector<Value>{Value(make<Beacon>())});
  // Reading a method through a path gives a callable bound to this group, so calling it adds a
  // second member and the lengths below are 2, not 1.
  Reflection::getPath(v, "add").asCallable()(Value(make<Beacon>()));
  EXPECT_EQ(Reflection::getPath(v, "members.length").asInt(), 2);
  EXPECT_EQ(Reflection::getPath(v, "length").asInt(), 2);
  // Index 1 is the beacon added through the bound callable; the cast gives null if the element has
  // lost its type.
  EXPECT_TRUE(Reflection::getIndex(Reflection::getPath(v, "members"), 1).as<Beacon>());
}

TEST(RuntimeReachTest, GroupMembersAreSharedNotCopied) {
  auto group = make<flixel::group::FlxTypedGroup<Beacon>>();
  for (int i = 0; i < 3; ++i) group->add(make<Beacon>());
  // This value is a handle to the group's own array. A copy would leave group->members[0]
  // unchanged after setIndex and the size at 3 after the removal.
  Value members = Reflection::getField(*group, "members");
  auto extra = make<Beacon>();
  Reflection::setIndex(members, 0, Value(extra));
  EXPECT_EQ(group->members[0], extra);
  members.asIArray()->removeValue(Value(extra));
  EXPECT_EQ(group->members.size(), 2u);
  // "scale.x" style paths through a member.
  Reflection::setPath(Value(group->members[0]), "scale.x", Value(3));
  // Removing index 0 moved the former second beacon to the front, so that one is scaled. The
  // integer 3 arrives as the double 3.0.
  EXPECT_EQ(group->members[0]->scale->x, 3.0);
}

TEST(RuntimeReachTest, EnumsAreNoClassesAndTheirFieldsAreEnumValues) {
  EXPECT_EQ(Reflection::resolveClass("flixel.util.FlxAxes"), nullptr);
  const auto* axes = Reflection::resolveEnum("flixel.util.FlxAxes");
  ASSERT_TRUE(axes);
  EXPECT_EQ(axes->nameOf(2), "XY");
  Value xy = Reflection::getStatic(*axes->get_statics(), "XY");
  EXPECT_TRUE(xy.isEnum());
  EXPECT_EQ(xy.asInt(), 2);
  EXPECT_EQ(xy.toString(), "XY");

  // Written as an index or as an enum value, read as an enum value.
  auto camera = make<flixel::FlxCamera>();
  // A plain integer is accepted here, but the field keeps its enum type, so reading it back gives
  // an enum value with index 1 and not an integer.
  Reflection::setField(*camera, "style", Value(1));
  Value style = Reflection::getField(*camera, "style");
  EXPECT_TRUE(style.isEnum());
  EXPECT_EQ(style.asInt(), 1);
  const auto* styles = Reflection::resolveEnum("flixel.FlxCameraFollowStyle")->get_statics();
  Reflection::setField(*camera, "style", Reflection::getStatic(*styles, "LOCKON"));
  EXPECT_EQ(Reflection::getField(*camera, "style").toString(), "LOCKON");
}

TEST(RuntimeReachTest, PoolsAndComparatorsAreReachableByName) {
  EXPECT_TRUE(Reflection::resolveClass("flixel.util.FlxPool"));
  const auto* sort = Reflection::resolveClass("flixel.util.FlxSort");
  ASSERT_TRUE(sort);
  auto byY = Reflection::getStatic(*sort, "byY").asCallable();
  ASSERT_TRUE(byY);
  auto low = make<flixel::FlxObject>(0, 10);
  auto high = make<flixel::FlxObject>(0, 5);
  // The first object has y 10 and the second y 5, so in ascending order the first belongs after
  // the second and the result is 1.
  EXPECT_EQ(byY(Value(flixel::util::FlxSort::ASCENDING), Value(low), Value(high)).asInt(), 1);
  // A null object compares as equal, 0, so a list with empty slots can be sorted by this
  // comparator.
  EXPECT_EQ(byY(Value(flixel::util::FlxSort::ASCENDING), Value(), Value(high)).asInt(), 0);
}

}  // namespace
