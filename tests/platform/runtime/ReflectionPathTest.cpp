// The runtime as scripts and tweens reach it: arrays shared by reference,
// members of arrays and maps by name, the one dotted-path resolver and its
// cached form, element access, conversion policies, enum and class values,
// self-registering templates and live-instance counts.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/List.h"
#include "platform/runtime/PropertyPath.h"
#include "platform/runtime/Runtime.h"

namespace dvtest {

// Drives the reflection calls against small fixture classes: most tests write by name or path and
// then read the plain C++ member, or the other way round, so a copy made on the way would show.
// Panel holds this Knob, which makes "knob.x" a two-step path, and Knob counts its setter calls so
// that a test can tell a write through the accessor from one straight into the member. Panel's
// static members outlive a single test, so a test that reads them sets them first.
class Knob : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(Knob, platform::rt::Object, "test.Knob")
 public:
  double get_x() const { return _x; }
  // Counts every call, direct C++ ones included: one set_x(3) on a fresh knob makes
  // "knob.setterCalls" read 1.
  double set_x(double v) {
    ++setterCalls;
    return _x = v;
  }
  int32_t setterCalls = 0;

  static void rt_reflect(platform::rt::ClassBuilder<Knob>& c) {
    c.constructor<>();
    // Registering the property also makes its accessors reachable by name: "get_x" and "set_x" are
    // called through reflection below without a method() line of their own.
    c.property("x", &Knob::get_x, &Knob::set_x, &Knob::_x);
    c.field("setterCalls", &Knob::setterCalls);
  }

 private:
  double _x = 0;
};

// Offers one member for each kind of step a path or element access can meet: an object, vectors of
// numbers and of objects, a shared list, a record and statics.
class Panel : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(Panel, platform::rt::Object, "test.Panel")
 public:
  // The knob is made here so that "knob.x" resolves on a fresh panel; a null one would make reads
  // null and writes do nothing.
  Panel() : knob(platform::rt::make<Knob>()) {}
  platform::rt::Ref<Knob> knob;
  std::vector<int32_t> steps{1, 2, 3};
  std::vector<platform::rt::Ref<Knob>> knobs;
  platform::rt::Ref<platform::rt::List<std::string>> names = platform::rt::List<std::string>::of({"a"});
  platform::rt::Ref<platform::rt::Record> data = platform::rt::Record::of({{"speed", platform::rt::Value(2)}});
  // Shared by all panels and kept for the whole run, and master stays null until a test assigns
  // it.
  static inline double gain = 1;
  static inline platform::rt::Ref<Knob> master;

  static void rt_reflect(platform::rt::ClassBuilder<Panel>& c) {
    c.constructor<>();
    c.field("knob", &Panel::knob);
    c.field("steps", &Panel::steps);
    c.field("knobs", &Panel::knobs);
    c.field("names", &Panel::names);
    c.field("data", &Panel::data);
    c.staticField("gain", &Panel::gain);
    c.staticField("master", &Panel::master);
  }
};

}  // namespace dvtest

using namespace platform::rt;
using dvtest::Knob;
using dvtest::Panel;

namespace {

TEST(ArrayByReferenceTest, VectorFieldsReadAsLiveViews) {
  auto panel = make<Panel>();
  Value steps = Reflection::getField(*panel, "steps");
  ASSERT_TRUE(steps.isArray());
  EXPECT_EQ(steps.get("length").asInt(), 3);

  // From {1, 2, 3}: the push gives {1, 2, 3, 4}, the index write {10, 2, 3, 4}, and the insert at
  // 1 moves 2 and the rest back by one.
  Reflection::callMethod(*steps.asObject(), "push", std::vector<Value>{Value(4)});
  Reflection::setIndex(steps, 0, Value(10));
  steps.asIArray()->insertValue(1, Value(7));
  EXPECT_EQ(panel->steps, (std::vector<int32_t>{10, 7, 2, 3, 4}));
  EXPECT_TRUE(steps.asIArray()->removeValue(Value(2)));
  // With 2 gone, 3 has moved from index 3 to index 2.
  EXPECT_EQ(steps.asIArray()->indexOfValue(Value(3)), 2);
  EXPECT_EQ(panel->steps, (std::vector<int32_t>{10, 7, 3, 4}));

  // The view keeps its owner alive.
  Panel* raw = panel.get();
  // From here only the view's reference holds the panel. Without it, the length below would be
  // read from a destroyed vector, and raw would dangle.
  panel = nullptr;
  EXPECT_EQ(steps.get("length").asInt(), 4);
  // The cast holds because a std::vector<int32_t> field is handed out as a VectorView of the same
  // element type.
  EXPECT_EQ(static_cast<VectorView<int32_t>*>(steps.asIArray().get())->get_owner().get(), raw);
}

TEST(ArrayByReferenceTest, ListsAndObjectVectorsAreSharedToo) {
  auto panel = make<Panel>();
  // A path is names only: "1" is no field of a list.
  EXPECT_THROW(Reflection::setPath(Value(panel), "names.1", Value("x")), Error);
  Value names = Reflection::getField(*panel, "names");
  // The field already holds a shared List, so reading it gives that very object and not a view
  // around it.
  EXPECT_EQ(names.asIArray().get(), panel->names.get());
  names.asIArray()->pushValue(Value("b"));
  EXPECT_EQ(panel->names->items, (std::vector<std::string>{"a", "b"}));

  auto knob = make<Knob>();
  // The view lives only for this statement, yet the push lasts, since it lands in the panel's own
  // vector.
  Reflection::getField(*panel, "knobs").asIArray()->pushValue(Value(knob));
  ASSERT_EQ(panel->knobs.size(), 1u);
  EXPECT_EQ(panel->knobs[0], knob);
  // A snapshot for readers that want a plain Array.
  EXPECT_EQ(Reflection::getField(*panel, "steps").asArray()->items.size(), 3u);
}

TEST(ArrayByReferenceTest, ArraysAndIntMapsAnswerByName) {
  auto array = Array::of({Value(1), Value(2), Value(3)});
  EXPECT_EQ(Value(array).get("length").asInt(), 3);
  // The member read by name comes back bound to its array, so it can be called without naming the
  // array again.
  Value(array).get("push").asCallable()(Value(4));
  EXPECT_EQ(array->get_length(), 4);
  // The record holds the same array and not a copy, so the length counts the element just pushed:
  // 4.
  EXPECT_EQ(Reflection::getPath(Value(Record::of({{"notes", Value(array)}})), "notes.length").asInt(), 4);

  auto map = make<IntMap>();
  Value(map).get("set").asCallable()(Value(5), Value("five"));
  EXPECT_EQ(map->get(5).asString(), "five");
  EXPECT_TRUE(Value(map).get("exists").asCallable()(Value(5)).asBool());
}

// Paths: the rules every caller of the resolver relies on.
TEST(PropertyPathTest, ReadsFollowTheTable) {
  auto panel = make<Panel>();
  // This one direct call is what makes the "knob.setterCalls" row below expect 1.
  panel->knob->set_x(3);
  Value root(panel);
  struct Case {
    const char* path;
    Value expected;
  } cases[] = {
      {"knob.x", Value(3.0)},
      {"knob.setterCalls", Value(1)},
      {"data.speed", Value(2)},
      {"steps.length", Value(3)},
      {"missing", Value()},
      {"missing.x", Value()},
      {"knob..x", Value()},  // an empty segment names nothing
      {"knob.x.y", Value()},
      {"", Value()},
  };
  // Each row goes through both the plain resolver and the cached PropertyPath, which have to
  // agree, also on paths that lead nowhere: those read as null and don't throw.
  for (auto& c : cases) {
    EXPECT_EQ(Reflection::getPath(root, c.path), c.expected) << c.path;
    EXPECT_EQ(PropertyPath(c.path).get(root), c.expected) << c.path;
  }
  EXPECT_TRUE(Reflection::getPath(Value(), "knob").isNull());
}

TEST(PropertyPathTest, WritesFollowTheTable) {
  auto panel = make<Panel>();
  Value root(panel);
  Reflection::setPath(root, "knob.x", Value(5));
  EXPECT_EQ(panel->knob->get_x(), 5.0);
  EXPECT_EQ(panel->knob->setterCalls, 1);  // through the setter

  Reflection::setPath(root, "data.fresh", Value(true));  // records take new fields
  EXPECT_TRUE(panel->data->get("fresh").asBool());
  Reflection::setPath(root, "missing.x", Value(1));  // a null on the way: nothing
  Reflection::setPath(Value(), "x", Value(1));
  // Unlike "missing.x", where the walk ends at a null and nothing is written, this path reaches a
  // living Knob that has no such field, and that is an error.
  EXPECT_THROW(Reflection::setPath(root, "knob.nothing", Value(1)), Error);
  EXPECT_THROW(PropertyPath("knob.nothing").set(root, Value(1)), Error);
}

TEST(PropertyPathTest, StaticsReadAsNullAndSkipWritesWhenMissing) {
  const ClassInfo& c = Panel::static_class();
  Panel::gain = 1;
  Panel::master = make<Knob>();
  Panel::master->set_x(2);
  EXPECT_EQ(Reflection::getStaticPath(c, "gain"), Value(1.0));
  EXPECT_EQ(Reflection::getStaticPath(c, "master.x"), Value(2.0));
  EXPECT_TRUE(Reflection::getStaticPath(c, "nothing").isNull());
  EXPECT_TRUE(Reflection::getStaticPath(c, "nothing.x").isNull());

  Reflection::setStaticPath(c, "gain", Value(0.5));
  Reflection::setStaticPath(c, "master.x", Value(9));
  // A missing static is skipped in silence, whereas setPath on an instance throws for a missing
  // last name.
  EXPECT_NO_THROW(Reflection::setStaticPath(c, "nothing", Value(1)));
  EXPECT_EQ(Panel::gain, 0.5);
  EXPECT_EQ(Panel::master->get_x(), 9.0);
  // A class value walks the same way.
  EXPECT_EQ(Reflection::getPath(Value::ofClass(c), "master.x"), Value(9.0));
}

TEST(PropertyPathTest, CachedPathFollowsAChangeOfClass) {
  PropertyPath path("knob.x");
  auto panel = make<Panel>();
  path.set(Value(panel), Value(4));
  path.set(Value(panel), Value(6));
  EXPECT_EQ(path.get(Value(panel)), Value(6.0));
  // Two writes, two setter calls: the cached path still goes through the setter on its second use.
  EXPECT_EQ(panel->knob->setterCalls, 2);
  // Same path over an anonymous record, then over the object again.
  auto record = Record::of({{"knob", Value(Record::of({{"x", Value(1)}}))}});
  // The path was last used on a Panel and a Knob. What it remembers of those classes must not be
  // applied to a Record, so it has to look the names up afresh.
  EXPECT_EQ(path.get(Value(record)), Value(1));
  path.set(Value(record), Value(2));
  EXPECT_EQ(Reflection::getPath(Value(record), "knob.x"), Value(2));
  EXPECT_EQ(path.get(Value(panel)), Value(6.0));
  // The owner is the object that holds the last segment, here the knob and not the panel the walk
  // began at.
  EXPECT_EQ(path.ownerOf(Value(panel)).asObject().get(), panel->knob.get());
}

TEST(ElementAccessTest, IndicesFollowTheGroupRules) {
  auto array = Array::of({Value("a"), Value("b")});
  Value v(array);
  struct Read {
    int32_t index;
    Value expected;
  } reads[] = {{0, Value("a")}, {1, Value("b")}, {2, Value()}, {-1, Value()}};
  for (auto& r : reads) EXPECT_EQ(Reflection::getIndex(v, r.index), r.expected) << r.index;
  EXPECT_TRUE(Reflection::getIndex(Value(7), 0).isNull());
  // An index is not turned into a field name: a record with a field called "0" still has no
  // element 0.
  EXPECT_TRUE(Reflection::getIndex(Value(Record::of({{"0", Value(1)}})), 0).isNull());

  Reflection::setIndex(v, 4, Value("e"));  // lengthens with nulls
  EXPECT_EQ(Value(array).toString(), "[a,b,null,null,e]");
  // A negative index and a value that is no array are both ignored on writing, so the length stays
  // 5.
  Reflection::setIndex(v, -1, Value("x"));
  Reflection::setIndex(Value(7), 0, Value("x"));
  EXPECT_EQ(array->get_length(), 5);

  auto panel = make<Panel>();
  // The vector has length 3, so index 3 must be filled on the way to 4. An int32_t can't be null,
  // so the gap becomes 0.
  Reflection::setIndex(Reflection::getField(*panel, "steps"), 4, Value(9));
  EXPECT_EQ(panel->steps, (std::vector<int32_t>{1, 2, 3, 0, 9}));
}

// The two argument policies, side by side.
TEST(ConversionPolicyTest, DefaultAndCoercingTakeArgumentsDifferently) {
  // By default only a true boolean counts as true. Coercion gives true in just the rows where the
  // coerced int isn't 0, so 0.5 is false. Coerced text is read as far as it makes a number: "
  // -3.5e1x" gives -3 as an int, stopping at the point, and -35 as a float, stopping at the x.
  struct Case {
    Value argument;
    bool asDefaultBool, asCoercedBool;
    int32_t asDefaultInt, asCoercedInt;
    double asDefaultFloat, asCoercedFloat;
  } cases[] = {
      // The default takes no number from a boolean or text (NaN for floats).
      {Value(1), false, true, 1, 1, 1, 1},
      {Value(0), false, false, 0, 0, 0, 0},
      {Value(true), true, true, 0, 1, NAN, 1},
      {Value(2.7), false, true, 2, 2, 2.7, 2.7},
      {Value(-2.7), false, true, -2, -2, -2.7, -2.7},
      {Value(0.5), false, false, 0, 0, 0.5, 0.5},
      {Value("12"), false, true, 0, 12, NAN, 12},
      {Value("  -3.5e1x"), false, true, 0, -3, NAN, -35},
      {Value("abc"), false, false, 0, 0, NAN, 0},
      {Value(), false, false, 0, 0, 0, 0},
  };
  // NaN never equals itself, so the rows that expect NaN would fail under a plain comparison.
  auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
  // These return their argument unchanged, so the result shows what the conversion to the
  // parameter's type made of it.
  auto bools = [](bool b) { return b; };
  auto ints = [](int32_t i) { return i; };
  auto floats = [](double f) { return f; };
  Callable plainBool = Callable::from(bools), coercedBool = Callable::from<CoercingConversion>(bools);
  Callable plainInt = Callable::from(ints), coercedInt = Callable::from<CoercingConversion>(ints);
  Callable plainFloat = Callable::from(floats), coercedFloat = Callable::from<CoercingConversion>(floats);
  for (auto& c : cases) {
    SCOPED_TRACE(c.argument.toString());
    EXPECT_EQ(plainBool(c.argument).asBool(), c.asDefaultBool);
    EXPECT_EQ(coercedBool(c.argument).asBool(), c.asCoercedBool);
    EXPECT_EQ(plainInt(c.argument).asInt(), c.asDefaultInt);
    EXPECT_EQ(coercedInt(c.argument).asInt(), c.asCoercedInt);
    EXPECT_TRUE(same(plainFloat(c.argument).asFloat(), c.asDefaultFloat));
    EXPECT_TRUE(same(coercedFloat(c.argument).asFloat(), c.asCoercedFloat));
  }
}

TEST(ConversionPolicyTest, TextParametersTakeTheTextFormUnderBoth) {
  auto text = [](std::string s) { return s; };
  for (Callable f : {Callable::from(text), Callable::from<CoercingConversion>(text)}) {
    EXPECT_EQ(f(Value(1.5)).asString(), "1.5");
    EXPECT_EQ(f(Value(300.0)).asString(), "300");
    EXPECT_EQ(f(Value(true)).asString(), "true");
    // Null becomes empty text, not the word "null".
    EXPECT_EQ(f(Value()).asString(), "");
  }
}

// Binds one C++ method under two names, once per policy, so that any difference in the results
// comes from the conversion alone. The {true} is the default for the last parameter, on.
class Switchboard : public Object {
  RT_DECLARE_TEMPLATE_CLASS(Switchboard, Object, "test.Switchboard")
 public:
  int32_t flip(int32_t level, bool on) { return on ? level : -level; }
  static void rt_reflect(ClassBuilder<Switchboard>& c) {
    c.method("flip", &Switchboard::flip, {true});
    c.method<CoercingConversion>("flipLoosely", &Switchboard::flip, {true});
  }
};

TEST(ConversionPolicyTest, MethodsBindWithTheirPolicyAndDefaults) {
  auto board = make<Switchboard>();
  std::vector<Value> args{Value("12"), Value(1)};
  // By default "12" gives 0 and the number 1 gives false, so the result is -0, which is 0.
  // Coerced, they give 12 and true, hence 12.
  EXPECT_EQ(Reflection::callMethod(*board, "flip", args).asInt(), 0);
  EXPECT_EQ(Reflection::callMethod(*board, "flipLoosely", args).asInt(), 12);
  // A missing or null bool takes its default under both.
  std::vector<Value> nullLast{Value(4), Value()};
  // The sign shows that the default was used: a null taken as false would give -4.
  EXPECT_EQ(Reflection::callMethod(*board, "flip", nullLast).asInt(), 4);
  EXPECT_EQ(Reflection::callMethod(*board, "flipLoosely", std::vector<Value>{Value(4)}).asInt(), 4);
}

TEST(ValueKindTest, EnumAndClassValuesAreTheirOwnKinds) {
  // Static because the registry hands back this object's own address, as checked below, and so
  // must not outlive it.
  static EnumInfo colours("test.Colour", {"RED", "GREEN"});
  EnumRegistry::add(colours);
  Value green = Value::ofEnum(colours, 1);
  EXPECT_TRUE(green.isEnum());
  EXPECT_FALSE(green.isNumber());
  EXPECT_EQ(green.asInt(), 1);  // ints stay available
  EXPECT_EQ(green.toString(), "GREEN");
  EXPECT_EQ(green, Value::ofEnum(colours, 1));
  // Though asInt gives 1, an enum value and a plain number of the same size are not equal.
  EXPECT_NE(green, Value(1));
  EXPECT_EQ(Reflection::resolveEnum("test.Colour"), &colours);
  EXPECT_EQ(Reflection::resolveClass("test.Colour"), nullptr);

  Value cls = Value::ofClass(Panel::static_class());
  EXPECT_TRUE(cls.isClass());
  EXPECT_EQ(cls.asClass(), &Panel::static_class());
  EXPECT_EQ(cls.toString(), "test.Panel");
  EXPECT_EQ(cls, Value::ofClass(Panel::static_class()));
}

TEST(RegistrationTest, TemplatesCompleteTheirRecordOnFirstUse) {
  using Names = List<Ref<Knob>>;
  // This call has to come before the find: the template enters the registry on first use, under a
  // name built from its element's class name.
  const ClassInfo& record = Names::static_class();  // first use
  const ClassInfo* found = ClassRegistry::find("List<test.Knob>");
  ASSERT_EQ(found, &record);
  auto list = found->create();
  Reflection::callMethod(*list, "push", std::vector<Value>{Value(make<Knob>())});
  EXPECT_EQ(Reflection::getField(*list, "length").asInt(), 1);
  // Registering again changes nothing.
  registerClass<Names>();
  EXPECT_EQ(Names::static_class().methodNames(), found->methodNames());
}

TEST(RegistrationTest, PropertiesNameTheirAccessors) {
  auto knob = make<Knob>();
  Reflection::callMethod(*knob, "set_x", std::vector<Value>{Value(8.0)});
  EXPECT_EQ(Reflection::callMethod(*knob, "get_x").asFloat(), 8.0);
  // The two callables are bound separately, so they are equal by their object and method, not by
  // being the same callable.
  EXPECT_EQ(Reflection::getField(*knob, "set_x"), Value(Callable::bind(knob.get(), &Knob::set_x)));
}

#if RT_DEBUG_OBJECTS
TEST(LiveCountTest, CountsComeBackWhenObjectsGo) {
  const ClassInfo& c = Knob::static_class();
  // Only the difference is checked, since knobs from elsewhere, such as the one Panel::master
  // keeps, may still be alive.
  int32_t before = c.get_liveCount();
  {
    auto a = make<Knob>();
    auto b = make<Knob>();
    EXPECT_EQ(c.get_liveCount(), before + 2);
  }
  EXPECT_EQ(c.get_liveCount(), before);
}

TEST(ThreadRuleDeathTest, ACountChangeOffTheOwningThreadAborts) {
  // The threadsafe style runs the test program anew for the dying statement instead of only
  // forking, which matters as that statement starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto knob = make<Knob>();
  // Copying the Ref raises the count of a knob that belongs to the test's thread, and this alone
  // must abort.
  EXPECT_DEATH(std::thread([&] { Ref<Knob> copy = knob; }).join(), "off its owning thread");
}
#endif

}  // namespace
