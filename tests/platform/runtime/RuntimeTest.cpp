// The object runtime as the engine leans on it: reflection by name, listener
// identity, weak binding, creation by class name, numbers and values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SafeArray.h"
#include "platform/runtime/ScratchList.h"

namespace dvtest {

// Every bump on any dial, so a call that reached a dead one would show.
inline int32_t totalBumps = 0;

// The reflected test object. Its setter clamps to 0..10 and counts its calls, which lets a test
// tell a write through the setter from one that goes straight to the field.
class Dial : public platform::rt::Object {
  RT_DECLARE_CLASS(Dial, platform::rt::Object)
 public:
  explicit Dial(double level = 1.0, std::string label = "dial") : label(std::move(label)), _level(level) {}
  double get_level() const { return _level; }
  double set_level(double v) {
    ++setterCalls;
    return _level = std::clamp(v, 0.0, 10.0);
  }
  int32_t bump(int32_t by) {
    totalBumps += by;
    return hits += by;
  }

  std::string label;
  int32_t hits = 0;
  platform::rt::Callable onTurn;
  int32_t setterCalls = 0;

 private:
  double _level;
};

}  // namespace dvtest

// The level property names its backing field as well as its getter and setter, which gives raw
// writes a target. The constructor list holds the defaults for arguments left out at the end.
// setterCalls has no name here, so reflection does not see it.
RT_REFLECT(dvtest::Dial, "test.Dial") {
  c.constructor<double, std::string>({1.0, "dial"});
  c.property("level", &Dial::get_level, &Dial::set_level, &Dial::_level);
  c.field("label", &Dial::label);
  c.field("hits", &Dial::hits);
  c.field("onTurn", &Dial::onTurn);
  c.method("bump", &Dial::bump);
}

using namespace platform::rt;
using dvtest::Dial;

namespace {

class RuntimeTest : public ::testing::Test {
 protected:
  // The build registers library classes only; this one lives in the test.
  static void SetUpTestSuite() {
    // The local static registers the class once per process, even if the suite is set up again.
    // The null pointer tells the class by its type alone, and the comma gives the static its
    // value.
    static const bool registered = (rt_register_class(static_cast<Dial*>(nullptr)), true);
    (void)registered;
  }
};

TEST_F(RuntimeTest, WriteByNameRunsTheSetterAndRawWriteBypassesIt) {
  auto d = make<Dial>();
  Reflection::setField(*d, "level", Value(25.0));
  // 25 is above the range, so the setter stores 10.
  EXPECT_EQ(d->get_level(), 10.0);
  EXPECT_EQ(d->setterCalls, 1);

  // The integer -4 is converted to a floating-point level and clamped to 0, so Value::set goes
  // through the setter too.
  Value(d).set("level", Value(-4));
  EXPECT_EQ(d->get_level(), 0.0);
  EXPECT_EQ(d->setterCalls, 2);

  Reflection::setFieldRaw(*d, "level", Value(25.0));
  // The raw write stores 25 past the clamp, and the setter count stays at 2.
  EXPECT_EQ(Reflection::getField(*d, "level").asFloat(), 25.0);
  EXPECT_EQ(d->setterCalls, 2);

  EXPECT_THROW(Reflection::setField(*d, "missing", Value(1)), Error);
}

TEST_F(RuntimeTest, BoundMethodIsOneListenerHoweverItIsMade) {
  auto a = make<Dial>();
  auto b = make<Dial>();
  Callable bound = Callable::bind(a.get(), &Dial::bump);
  Callable reflected = Reflection::getField(*a, "bump").asCallable();

  // Two bound callables are equal when object and method are the same, whether they come from bind
  // or from a field read by name. A listener can therefore be found again with a newly made
  // callable.
  EXPECT_TRUE(bound == Callable::bind(a.get(), &Dial::bump));
  EXPECT_TRUE(bound == reflected);
  EXPECT_TRUE(Value(bound) == Reflection::getField(*a, "bump"));
  EXPECT_FALSE(bound == Callable::bind(b.get(), &Dial::bump));
  EXPECT_FALSE(reflected == Reflection::getField(*b, "bump").asCallable());

  EXPECT_EQ(bound(2).asInt(), 2);
  // Both callables act on the same object: 2 from the first call and 3 from this one make 5.
  EXPECT_EQ(reflected(3).asInt(), 5);
  EXPECT_EQ(a->hits, 5);

  auto addOne = [](int32_t x) { return x + 1; };
  Callable lambda = Callable::from(addOne);
  Callable copy = lambda;
  // A wrapped lambda has no object and method to compare, so only copies of one Callable are
  // equal; wrapping the same lambda again gives a different listener.
  EXPECT_TRUE(lambda == copy);
  EXPECT_FALSE(lambda == Callable::from(addOne));
  EXPECT_EQ(copy(1).asInt(), 2);
}

TEST_F(RuntimeTest, BoundMethodOfADeadObjectDoesNothing) {
  auto d = make<Dial>();
  WeakRef<Dial> watch(d);
  const Callable calls[] = {Callable::bind(d.get(), &Dial::bump), Reflection::getField(*d, "bump").asCallable()};
  d = nullptr;
  EXPECT_FALSE(watch) << "a callable must not keep its object alive";

  // The object's own hit count is gone with it, so the global sum shows whether a call still
  // reached it.
  int32_t before = dvtest::totalBumps;
  for (const Callable& c : calls) EXPECT_TRUE(c(5).isNull());
  EXPECT_EQ(dvtest::totalBumps, before);
}

TEST_F(RuntimeTest, CreatesByQualifiedClassName) {
  struct Case {
    std::vector<Value> args;
    double level;
    std::string label;
  };
  const Case cases[] = {
      {{}, 1.0, "dial"},
      {{Value(3.5), Value("knob")}, 3.5, "knob"},
      {{Value(2)}, 2.0, "dial"},  // the missing trailing argument takes its default
  };
  for (const Case& c : cases) {
    auto d = Reflection::createInstance("test.Dial", c.args).cast<Dial>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->get_level(), c.level);
    EXPECT_EQ(d->label, c.label);
  }
  // An unknown class name throws instead of giving a null object.
  EXPECT_THROW(Reflection::createInstance("test.NoSuchClass"), Error);
}

TEST_F(RuntimeTest, IntsAndFloatsStayApart) {
  auto d = make<Dial>();
  EXPECT_TRUE(Reflection::getField(*d, "hits").isInt());
  EXPECT_TRUE(Reflection::getField(*d, "level").isFloat());

  auto a = Array::of({1, 1.0});
  EXPECT_TRUE(a->at(0).isInt());
  EXPECT_TRUE(a->at(1).isFloat());
  EXPECT_TRUE(a->at(0) == a->at(1));  // equal by value, still two kinds
  // The conversion cuts off the fraction and does not round: 2.75 gives 2.
  EXPECT_EQ(Value(2.75).asInt(), 2);
}

TEST_F(RuntimeTest, ReflectedObjectWritesItsFieldsAsJson) {
  auto d = make<Dial>(2.0, "a\"b");
  d->onTurn = Callable::from([] {});
  // Fields appear in the order of registration, the callable onTurn is left out, and the whole
  // float 2.0 is written as 2.
  EXPECT_EQ(Json::stringify(Value(d)), R"({"level":2,"label":"a\"b","hits":0})");
}

TEST(NumbersTest, IntegerDivisionByZeroThrows) {
  try {
    imod(5, 0);
    FAIL() << "imod(5, 0) returned";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Mod by 0 Error.");
  }
  // The remainder takes the sign of the dividend: -7 = -2 * 3 - 1.
  EXPECT_EQ(imod(-7, 3), -1);
}

TEST(NumbersTest, ToInt32) {
  const double inf = std::numeric_limits<double>::infinity();
  // Values wrap modulo 2 to the 32nd after the fraction is cut: 4294967301 is 4294967296 + 5 and
  // gives 5, while 2147483648 wraps to the smallest int. NaN gives the smallest int as well.
  const std::pair<double, int32_t> cases[] = {
      {std::nan(""), std::numeric_limits<int32_t>::min()},
      {4294967301.0, 5},
      {-4294967301.0, -5},
      {2147483648.0, std::numeric_limits<int32_t>::min()},
      {-2.9, -2},
      {1e19, 0},  // past the 64-bit range nothing is left in the low bits
      {inf, 0},
      {-inf, 0},
  };
  for (auto [in, out] : cases) EXPECT_EQ(toInt32(in), out) << in;
}

TEST(NumbersTest, FormatFloat) {
  // The sum is 0.30000000000000004 as a double, so the text is rounded to fewer digits.
  EXPECT_EQ(formatFloat(0.1 + 0.2), "0.3");
  EXPECT_EQ(formatFloat(2.0), "2");
  EXPECT_EQ(formatFloat(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(NumbersTest, ParseIntAndParseFloat) {
  // Hex is read only when "0x" opens the text. After a sign or a space the number ends at the "x",
  // leaving 0. Text without a digit to read gives no value.
  const std::pair<const char*, std::optional<int32_t>> ints[] = {
      {" 12abc", 12}, {"0x1F", 31},      {"-0x1F", 0},          {" 0x1F", 0},
      {"+7", 7},        {"abc", std::nullopt}, {"", std::nullopt}, {"0x", std::nullopt},
  };
  for (auto& [in, out] : ints) EXPECT_EQ(parseInt(in), out) << in;

  const std::pair<const char*, double> floats[] = {
      {"1.5e3x", 1500.0}, {" -.5", -0.5}, {"3", 3.0}, {"0x10", 0.0},
  };
  for (auto& [in, out] : floats) EXPECT_EQ(parseFloat(in), out) << in;
  // The C library's strtod would take "inf" as a number; here the word has to give NaN like other
  // text that is no number.
  for (const char* in : {"x", "", "inf", "nan", "."}) EXPECT_TRUE(std::isnan(parseFloat(in))) << in;
}

TEST(SafeArrayTest, OutOfRangeReadsZeroAndWritesGrow) {
  SafeArray<int32_t> a{4, 5};
  // Both a negative index and one far past the end read as 0.
  for (long i : {-1L, 2L, 1000L}) EXPECT_EQ(a.at0(i), 0) << i;
  EXPECT_EQ(a.at0(std::size_t{1}), 5);

  a.setGrow(-3, 9);
  // A write to a negative index is dropped without growing the array.
  EXPECT_EQ(a.size(), 2u);
  a.setGrow(4, 9);
  // Writing at 4 grows the array from 2 to 5 elements, with zeros at 2 and 3.
  EXPECT_EQ(a.items(), (std::vector<int32_t>{4, 5, 0, 0, 9}));
}

}  // namespace

// A list borrowed inside another borrow is a different list, and every list
// comes back empty but keeps what it had reserved.
TEST(ScratchListTest, NestedBorrowsNeverShareAndListsComeBackEmpty) {
  const int* firstStorage = nullptr;
  {
    platform::rt::ScratchList<int> outer;
    outer->assign({1, 2, 3});
    // The address is kept only to be compared once the list has been given back.
    firstStorage = outer->data();
    {
      platform::rt::ScratchList<int> inner;
      EXPECT_TRUE(inner->empty());
      inner->push_back(9);
      EXPECT_NE(inner->data(), outer->data());
    }
    EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
  }
  platform::rt::ScratchList<int> again;
  EXPECT_TRUE(again->empty());
  EXPECT_GE(again->capacity(), 3u);
  again->push_back(4);
  // One element fits into what the outer borrow had reserved, so push_back does not reallocate and
  // the address shows that the same storage came back.
  EXPECT_EQ(again->data(), firstStorage);
}
