/*
 * Checks the array, sorting and release helpers on small values, without a running game. Array
 * removal is tried on plain vectors, clearing on run-time arrays that may be nested, and sorting
 * both directly and through reflection by class name. The release helpers run against little fakes
 * that count or record the calls made on them, so a test can tell a skipped call from a repeated
 * one. Much of the weight lies on odd input: null, empty, absent elements and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/util/FlxArrayUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxSort.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Reflection.h"

using flixel::util::FlxArrayUtil;
using flixel::util::FlxSort;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
using Strings = std::vector<std::string>;

TEST(FlxArrayUtil, RemovalHelpers) {
  std::vector<int> ints{1, 2, 3, 4};
  // The three calls work on the same vector in turn. Only the first changes it: setLength cuts but
  // does not grow, so 5 is ignored, and so is a negative length.
  EXPECT_EQ(FlxArrayUtil::setLength(ints, 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(FlxArrayUtil::setLength(ints, 5), (std::vector<int>{1, 2}));
  EXPECT_EQ(FlxArrayUtil::setLength(ints, -1), (std::vector<int>{1, 2}));

  Strings s{"a", "b", "c", "d"};
  // The last element takes the place of the removed one, which avoids shifting the rest but loses
  // the order: removing "b" puts "d" at index 1.
  EXPECT_EQ(FlxArrayUtil::swapAndPop(s, 1), (Strings{"a", "d", "c"}));
  Strings two{"a", "b"};
  // Removing the last index is the edge case where the element would replace itself; it must
  // simply disappear.
  EXPECT_EQ(FlxArrayUtil::swapAndPop(two, 1), (Strings{"a"}));

  struct Case {
    Strings input;
    std::string element;
    Strings expected;
  };
  // fastSplice looks the element up by value and removes it the same way, so taking "a" out of a,
  // b, c leaves c, b. An absent element must change nothing.
  for (auto& c : std::vector<Case>{{{"a", "b", "c"}, "b", {"a", "c"}},
                                   {{"a", "b", "c"}, "a", {"c", "b"}},
                                   {{"a", "b", "c"}, "z", {"a", "b", "c"}}}) {
    EXPECT_EQ(FlxArrayUtil::fastSplice(c.input, c.element), c.expected) << c.element;
  }
}

TEST(FlxArrayUtil, ClearFlattenEqualsLastPush) {
  auto inner = Array::of({1, 2});
  auto outer = Array::of({Value(inner), 3});
  // With true, nested arrays are emptied as well, even though others may still hold them, as inner
  // is held here. With false the inner array keeps its two elements.
  FlxArrayUtil::clearArray(outer, true);
  EXPECT_EQ(outer->get_length(), 0);
  EXPECT_EQ(inner->get_length(), 0);
  auto inner2 = Array::of({1, 2});
  auto outer2 = Array::of({Value(inner2), 3});
  FlxArrayUtil::clearArray(outer2, false);
  EXPECT_EQ(inner2->get_length(), 2);
  EXPECT_EQ(FlxArrayUtil::clearArray(nullptr), nullptr);

  EXPECT_EQ(FlxArrayUtil::flatten2DArray<int>({{1, 2}, {}, {3}}), (std::vector<int>{1, 2, 3}));

  std::vector<int> a{1, 2}, b{1, 2}, c{1, 2, 3}, empty;
  // Pointers are taken so that a missing array can be told from an empty one: two nulls are equal,
  // null and empty are not.
  EXPECT_TRUE(FlxArrayUtil::equals<int>(nullptr, nullptr));
  EXPECT_FALSE(FlxArrayUtil::equals<int>(&empty, nullptr));
  EXPECT_TRUE(FlxArrayUtil::equals(&a, &b));
  EXPECT_FALSE(FlxArrayUtil::equals(&a, &c));

  EXPECT_EQ(FlxArrayUtil::last(std::vector<Ref<Array>>{}), nullptr);
  EXPECT_TRUE(FlxArrayUtil::contains(a, 2));
  // Given no array, safePush makes one, so callers must keep the returned reference.
  auto pushed = FlxArrayUtil::safePush(nullptr, 7);
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->at(0).asInt(), 7);
}

TEST(FlxSort, ByValues) {
  struct Case {
    int order;
    double v1, v2;
    int expected;
  };
  // The order is a sign: 1 before 2 gives -1 ascending and 1 descending, and equal values give 0
  // either way. NaN is neither smaller nor greater than 1, so it counts as equal.
  for (auto& c : std::vector<Case>{{FlxSort::ASCENDING, 1, 2, -1},
                                   {FlxSort::ASCENDING, 2, 1, 1},
                                   {FlxSort::DESCENDING, 1, 2, 1},
                                   {FlxSort::ASCENDING, 3, 3, 0},
                                   {FlxSort::DESCENDING, 3, 3, 0},
                                   {FlxSort::ASCENDING, std::nan(""), 1, 0}}) {
    EXPECT_EQ(FlxSort::byValues(c.order, c.v1, c.v2), c.expected) << c.v1 << " " << c.v2;
  }
  struct Positioned {
    double y;
  };
  Positioned a{10}, b{5};
  // byY only needs an object with a y, so a local struct will do. 10 belongs after 5, hence 1.
  EXPECT_EQ(FlxSort::byY(FlxSort::ASCENDING, &a, &b), 1);

  auto* sortClass = platform::rt::Reflection::resolveClass("flixel.util.FlxSort");
  ASSERT_TRUE(sortClass);
  EXPECT_EQ(platform::rt::Reflection::getStatic(*sortClass, "DESCENDING").asInt(), 1);
  // The static method comes back as a callable value, which checks that arguments and result
  // survive the conversion to and from Value.
  Value byValues = platform::rt::Reflection::getStatic(*sortClass, "byValues");
  EXPECT_EQ(byValues.asCallable()(FlxSort::ASCENDING, 1.0, 2.0).asInt(), -1);
}

namespace {
// Counts instead of setting a flag, so a second destroy would show.
class Releasable : public flixel::util::IFlxDestroyable {
 public:
  void destroy() override { ++destroyed; }
  int destroyed = 0;
};
// Offers just a size and dispose, which is all that disposeIfNotEqual needs from a bitmap.
struct FakeBitmap : platform::rt::Object {
  FakeBitmap(int w, int h) : w(w), h(h) {}
  int get_width() const { return w; }
  int get_height() const { return h; }
  void dispose() { disposed = true; }
  int w, h;
  bool disposed = false;
};
// What it contains is set by hand through held, and removeChild only counts, so the helper's
// decision to call it is what gets tested.
struct FakeContainer : platform::rt::Object {
  bool contains(platform::rt::Object* child) const { return child == held; }
  void removeChild(platform::rt::Object*) { ++removals; }
  platform::rt::Object* held = nullptr;
  int removals = 0;
};
}  // namespace

TEST(FlxDestroyUtil, ReleasesAndYieldsNull) {
  using flixel::util::FlxDestroyUtil;
  Ref<Releasable> none;
  EXPECT_EQ(FlxDestroyUtil::destroy(none), nullptr);

  auto a = make<Releasable>(), b = make<Releasable>();
  // The null sits in the middle so that b shows the loop goes on past it. The vector is emptied at
  // the end, not left holding dead items.
  std::vector<Ref<Releasable>> items{a, nullptr, b};
  FlxDestroyUtil::destroyArray(items);
  EXPECT_EQ(a->destroyed, 1);
  EXPECT_EQ(b->destroyed, 1);
  EXPECT_TRUE(items.empty());

  auto bitmap = make<FakeBitmap>(64, 32);
  EXPECT_EQ(FlxDestroyUtil::disposeIfNotEqual(bitmap, 64, 32), bitmap);
  EXPECT_FALSE(bitmap->disposed);
  // One differing side is enough to dispose. The null is only the return value: the local
  // reference still holds the bitmap, so a caller has to assign the result to let go.
  EXPECT_EQ(FlxDestroyUtil::disposeIfNotEqual(bitmap, 64, 33), nullptr);
  EXPECT_TRUE(bitmap->disposed);

  auto parent = make<FakeContainer>();
  auto child = make<Releasable>();
  EXPECT_EQ(FlxDestroyUtil::removeChild(parent, child), nullptr);
  // The parent is asked first, and a child it does not contain is not removed. The result is null
  // in that case too.
  EXPECT_EQ(parent->removals, 0);
  parent->held = child.get();
  FlxDestroyUtil::removeChild(parent, child);
  EXPECT_EQ(parent->removals, 1);
}
