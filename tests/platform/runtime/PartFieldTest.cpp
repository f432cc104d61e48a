// A field registered through a part the object holds by value reads and
// writes that part's own member, under the holder's name, by every road a
// script takes: a read, a write, a raw write, a dotted path and a vector's
// live view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/PartField.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Runtime.h"

namespace dvtest {

class PartDial : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(PartDial, platform::rt::Object, "test.PartDial")
 public:
  double x = 0;
  static void rt_reflect(platform::rt::ClassBuilder<PartDial>& c) {
    c.constructor<>();
    c.field("x", &PartDial::x);
  }
};

// The part: plain data and no reflection of its own.
struct PartGauges {
  double level = 1;
  std::string label = "off";
  std::vector<int32_t> marks{1, 2};
  platform::rt::Ref<PartDial> dial = platform::rt::make<PartDial>();
  const int32_t fixed = 7;
};

class PartConsole : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(PartConsole, platform::rt::Object, "test.PartConsole")
 public:
  double own = 0;
  PartGauges gauges;
  static void rt_reflect(platform::rt::ClassBuilder<PartConsole>& c) {
    c.constructor<>();
    c.field("own", &PartConsole::own);
    platform::rt::partField(PartConsole::static_class(), "level", &PartConsole::gauges, &PartGauges::level);
    platform::rt::partField(PartConsole::static_class(), "label", &PartConsole::gauges, &PartGauges::label);
    platform::rt::partField(PartConsole::static_class(), "marks", &PartConsole::gauges, &PartGauges::marks);
    platform::rt::partField(PartConsole::static_class(), "dial", &PartConsole::gauges, &PartGauges::dial);
    platform::rt::partField(PartConsole::static_class(), "fixed", &PartConsole::gauges, &PartGauges::fixed);
  }
};

}  // namespace dvtest

using namespace platform::rt;
using dvtest::PartConsole;

namespace {

TEST(PartFieldTest, ReadsAndWritesReachThePart) {
  auto console = make<PartConsole>();
  EXPECT_EQ(Reflection::getField(*console, "level").asFloat(), 1);
  Reflection::setField(*console, "level", Value(2.5));
  EXPECT_EQ(console->gauges.level, 2.5);
  Reflection::setFieldRaw(*console, "label", Value("on"));
  EXPECT_EQ(console->gauges.label, "on");
  EXPECT_EQ(Reflection::getField(*console, "label").asString(), "on");
  // The holder's own fields stay its own.
  Reflection::setField(*console, "own", Value(3.0));
  EXPECT_EQ(console->own, 3);
  EXPECT_EQ(console->gauges.level, 2.5);
}

TEST(PartFieldTest, PathsGoThroughThePartsObjects) {
  auto console = make<PartConsole>();
  Reflection::setPath(Value(console), "dial.x", Value(40.0));
  EXPECT_EQ(console->gauges.dial->x, 40);
  EXPECT_EQ(Reflection::getPath(Value(console), "dial.x").asFloat(), 40);
  // Replacing the object by name replaces the part's.
  auto other = make<dvtest::PartDial>();
  Reflection::setField(*console, "dial", Value(other));
  EXPECT_EQ(console->gauges.dial, other);
}

TEST(PartFieldTest, VectorsAreLiveViewsAndConstsStayFixed) {
  auto console = make<PartConsole>();
  Value marks = Reflection::getField(*console, "marks");
  ASSERT_TRUE(marks.isArray());
  marks.asIArray()->pushValue(Value(3));
  EXPECT_EQ(console->gauges.marks, (std::vector<int32_t>{1, 2, 3}));

  EXPECT_EQ(Reflection::getField(*console, "fixed").asInt(), 7);
  EXPECT_THROW(Reflection::setField(*console, "fixed", Value(8)), Error);
  EXPECT_EQ(console->gauges.fixed, 7);
}

}  // namespace
