/*
 * Exercises the static bitmap pool, a doubly linked list with the newest entry at _head and the
 * oldest at _tail. Bitmaps enter through put, leave through get when one matches, and are disposed
 * when the length bound or clear pushes them out. The list and its bound are static and outlive a
 * test, so the fixture resets them around each one. Where a test asks whether a bitmap was
 * disposed, it holds its own reference, because the pool has dropped its own by then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/util/FlxBitmapDataPool.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"

using flixel::util::FlxBitmapDataPool;
using flixel::util::FlxBitmapDataPoolNode;
using flixel::util::FlxColor;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// The reset runs before and after, so a test neither inherits pooled bitmaps or a changed bound
// nor leaves them to whatever runs next in the process.
struct BitmapPoolTest : ::testing::Test {
  void SetUp() override {
    FlxBitmapDataPool::clear();
    FlxBitmapDataPool::set_maxLength(8);
  }
  void TearDown() override {
    FlxBitmapDataPool::clear();
    FlxBitmapDataPool::set_maxLength(8);
  }

  // The pooled bitmaps newest first, checking the links both ways.
  static std::vector<BitmapData*> contents() {
    std::vector<BitmapData*> out;
    FlxBitmapDataPoolNode* prev = nullptr;
    for (FlxBitmapDataPoolNode* n = FlxBitmapDataPool::_head.get(); n; n = n->next.get()) {
      // For the head this expects a null prev. A removal that repaired only the next links would
      // be caught here.
      EXPECT_EQ(n->prev, prev);
      out.push_back(n->bmd.get());
      prev = n;
    }
    // An empty pool needs a null _tail and a length of 0, since the loop then leaves prev null and
    // out empty.
    EXPECT_EQ(FlxBitmapDataPool::_tail, prev);
    EXPECT_EQ(static_cast<int32_t>(out.size()), FlxBitmapDataPool::get_length());
    return out;
  }

  // The fill 0x11223344 differs from the colours the tests ask get for, so a pixel that still
  // shows it was not repainted by the pool.
  static Ref<BitmapData> bitmap(int32_t w, int32_t h, bool transparent = true) {
    return make<BitmapData>(w, h, transparent, 0x11223344u);
  }
};

}  // namespace

TEST_F(BitmapPoolTest, EmptyPoolMakesNewBitmaps) {
  struct Case {
    bool transparent;
    std::optional<FlxColor> fill;
    uint32_t expected;
  };
  // With no fill given, a new bitmap is opaque white. The last case asks for 0x00000000 but reads
  // 0xFF000000, because a bitmap without transparency always has alpha 255.
  const Case cases[] = {
      {true, std::nullopt, 0xFFFFFFFFu},
      {true, FlxColor(0x00000000u), 0x00000000u},
      {true, FlxColor::RED, 0xFFFF0000u},
      {false, FlxColor(0x00000000u), 0xFF000000u},
  };
  for (const auto& c : cases) {
    auto b = FlxBitmapDataPool::get(10, 10, c.transparent, c.fill);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->get_width(), 10);
    EXPECT_EQ(b->get_height(), 10);
    EXPECT_EQ(b->get_transparent(), c.transparent);
    EXPECT_EQ(b->getPixel32(0, 0), c.expected);
    EXPECT_EQ(b->getPixel32(9, 9), c.expected);
  }
  // A bitmap made by get is not entered in the pool; it gets there only when the caller puts it.
  EXPECT_EQ(FlxBitmapDataPool::get_length(), 0);
}

// A match is handed over as the same object with its old pixels, and may be larger than asked. A
// caller that needs known pixels has to pass a fill.
TEST_F(BitmapPoolTest, LargerPooledBitmapIsReusedAsItWas) {
  auto big = bitmap(20, 20);
  big->setPixel32(15, 15, 0xFF00FF00u);
  FlxBitmapDataPool::put(big);
  EXPECT_EQ(FlxBitmapDataPool::get_length(), 1);
  auto b = FlxBitmapDataPool::get(10, 10);
  EXPECT_EQ(b, big);
  EXPECT_EQ(b->getPixel32(0, 0), 0x11223344u);
  EXPECT_EQ(b->getPixel32(15, 15), 0xFF00FF00u);
  EXPECT_EQ(FlxBitmapDataPool::get_length(), 0);
  EXPECT_TRUE(contents().empty());
}

TEST_F(BitmapPoolTest, FillColourCoversOnlyTheAskedArea) {
  auto big = bitmap(20, 20);
  FlxBitmapDataPool::put(big);
  auto b = FlxBitmapDataPool::get(10, 10, true, FlxColor(0xFF0000FFu));
  ASSERT_EQ(b, big);
  struct Probe {
    int32_t x, y;
    uint32_t expected;
  };
  // The fill covers 10 x 10 from the corner: (9, 9) is painted, while (10, 0) and (0, 10) just
  // outside keep the old value.
  const Probe probes[] = {{0, 0, 0xFF0000FFu},  {9, 9, 0xFF0000FFu},   {10, 0, 0x11223344u},
                          {0, 10, 0x11223344u}, {10, 10, 0x11223344u}, {19, 19, 0x11223344u}};
  for (const auto& p : probes) EXPECT_EQ(b->getPixel32(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(BitmapPoolTest, MatchingRulesTable) {
  struct Case {
    const char* what;
    int32_t w, h;
    bool transparent;
    bool exact;
    bool reused;
  };
  // The entry is 20 x 20 and transparent. Without exact it must be at least as wide and as high as
  // asked, so 21 x 10 fails on width alone and 10 x 21 on height alone. With exact, both sizes
  // must be equal.
  const Case cases[] = {
      {"smaller", 10, 10, true, false, true},         {"same size", 20, 20, true, false, true},
      {"exact same size", 20, 20, true, true, true},  {"exact smaller", 10, 10, true, true, false},
      {"wider", 21, 10, true, false, false},          {"taller", 10, 21, true, false, false},
      {"opaque wanted", 10, 10, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole table, so an entry left by a case that missed would otherwise
    // still be there for the next one.
    FlxBitmapDataPool::clear();
    auto pooled = bitmap(20, 20);
    FlxBitmapDataPool::put(pooled);
    auto b = FlxBitmapDataPool::get(c.w, c.h, c.transparent, std::nullopt, c.exact);
    EXPECT_EQ(b == pooled, c.reused);
    // A hit takes the entry out of the pool, 1 to 0. A miss leaves it pooled and undisposed while
    // a new bitmap of the asked size is made.
    EXPECT_EQ(FlxBitmapDataPool::get_length(), c.reused ? 0 : 1);
    EXPECT_EQ(b->get_transparent(), c.transparent);
    if (!c.reused) {
      EXPECT_EQ(b->get_width(), c.w);
      EXPECT_EQ(b->get_height(), c.h);
      EXPECT_FALSE(pooled->get_disposed());
    }
  }
}

TEST_F(BitmapPoolTest, NewestMatchIsTakenAndLinksStayWhole) {
  auto a = bitmap(10, 10);
  auto small = bitmap(5, 5);
  auto b = bitmap(10, 10);
  auto c = bitmap(5, 5);
  for (auto& x : {a, small, b, c}) FlxBitmapDataPool::put(x);
  // The search starts at the newest entry: for 8 x 8 it passes over c, which is 5 x 5, and takes b
  // although the older a fits too.
  EXPECT_EQ(contents(), (std::vector<BitmapData*>{c.get(), b.get(), small.get(), a.get()}));
  // From the middle, then the tail, then the head.
  EXPECT_EQ(FlxBitmapDataPool::get(8, 8), b);
  EXPECT_EQ(contents(), (std::vector<BitmapData*>{c.get(), small.get(), a.get()}));
  EXPECT_EQ(FlxBitmapDataPool::get(8, 8), a);
  // Taking a, the oldest, means _tail must step back to small, which contents() checks.
  EXPECT_EQ(contents(), (std::vector<BitmapData*>{c.get(), small.get()}));
  EXPECT_EQ(FlxBitmapDataPool::get(5, 5), c);
  EXPECT_EQ(contents(), (std::vector<BitmapData*>{small.get()}));
  EXPECT_EQ(FlxBitmapDataPool::get(5, 5), small);
  EXPECT_TRUE(contents().empty());
  EXPECT_EQ(FlxBitmapDataPool::_head, nullptr);
}

// Nine puts meet the bound of 8 set by the fixture, so the ninth pushes out all[0] and only that
// one.
TEST_F(BitmapPoolTest, FullPoolDisposesTheOldest) {
  std::vector<Ref<BitmapData>> all;
  for (int i = 0; i < 9; ++i) {
    all.push_back(bitmap(4, 4));
    FlxBitmapDataPool::put(all.back());
  }
  EXPECT_EQ(FlxBitmapDataPool::get_length(), 8);
  EXPECT_TRUE(all[0]->get_disposed());
  for (int i = 1; i < 9; ++i) EXPECT_FALSE(all[i]->get_disposed()) << i;
  EXPECT_EQ(contents().front(), all[8].get());
  EXPECT_EQ(contents().back(), all[1].get());
}

TEST_F(BitmapPoolTest, LoweringTheBoundEvictsFromTheOldEnd) {
  std::vector<Ref<BitmapData>> all;
  for (int i = 0; i < 5; ++i) {
    all.push_back(bitmap(4, 4));
    FlxBitmapDataPool::put(all.back());
  }
  // The cut happens inside the setter, not at the next put: of five bitmaps the three oldest are
  // disposed and the two newest stay.
  EXPECT_EQ(FlxBitmapDataPool::set_maxLength(2), 2);
  EXPECT_EQ(FlxBitmapDataPool::get_maxLength(), 2);
  EXPECT_EQ(contents(), (std::vector<BitmapData*>{all[4].get(), all[3].get()}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(all[i]->get_disposed()) << i;
  EXPECT_FALSE(all[3]->get_disposed());
  // The same bound again changes nothing.
  EXPECT_EQ(FlxBitmapDataPool::set_maxLength(2), 2);
  EXPECT_EQ(FlxBitmapDataPool::get_length(), 2);
  EXPECT_FALSE(all[3]->get_disposed());
  // Raising keeps what is there.
  FlxBitmapDataPool::set_maxLength(10);
  EXPECT_EQ(FlxBitmapDataPool::get_length(), 2);
}

TEST_F(BitmapPoolTest, ClearDisposesEverything) {
  std::vector<Ref<BitmapData>> all;
  for (int i = 0; i < 3; ++i) {
    all.push_back(bitmap(4, 4));
    FlxBitmapDataPool::put(all.back());
  }
  FlxBitmapDataPool::clear();
  EXPECT_EQ(FlxBitmapDataPool::get_length(), 0);
  EXPECT_EQ(FlxBitmapDataPool::_head, nullptr);
  EXPECT_EQ(FlxBitmapDataPool::_tail, nullptr);
  // The references in all keep the objects alive, so this shows that clear really disposes them
  // and does not merely let go of them.
  for (auto& b : all) EXPECT_TRUE(b->get_disposed());
  // Still usable afterwards.
  FlxBitmapDataPool::put(bitmap(4, 4));
  EXPECT_EQ(contents().size(), 1u);
}

TEST_F(BitmapPoolTest, PoolThatKeepsNothingDisposesAtOnce) {
  // A negative bound acts like 0. put still takes charge of the bitmap and disposes it, so the
  // caller must not go on using it, while get keeps making new ones.
  for (int32_t bound : {0, -3}) {
    SCOPED_TRACE(bound);
    FlxBitmapDataPool::set_maxLength(bound);
    auto b = bitmap(4, 4);
    FlxBitmapDataPool::put(b);
    EXPECT_TRUE(b->get_disposed());
    EXPECT_EQ(FlxBitmapDataPool::get_length(), 0);
    EXPECT_TRUE(contents().empty());
    auto fresh = FlxBitmapDataPool::get(4, 4);
    EXPECT_FALSE(fresh->get_disposed());
  }
}

TEST_F(BitmapPoolTest, NullIsNotPooled) {
  FlxBitmapDataPool::put(nullptr);
  EXPECT_EQ(FlxBitmapDataPool::get_length(), 0);
}

TEST_F(BitmapPoolTest, ReachableByName) {
  using platform::rt::Reflection;
  using platform::rt::Value;
  const auto* cls = Reflection::resolveClass("flixel.util.FlxBitmapDataPool");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(Reflection::getStatic(*cls, "maxLength").asInt(), 8);
  Value get = Reflection::getStatic(*cls, "get");
  // Only the sizes are passed, so transparency and fill take their defaults: a transparent bitmap
  // filled with opaque white.
  Value made = get.asCallable()(6, 7);
  auto b = made.as<BitmapData>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->get_width(), 6);
  EXPECT_TRUE(b->get_transparent());
  EXPECT_EQ(b->getPixel32(0, 0), 0xFFFFFFFFu);
  Reflection::getStatic(*cls, "put").asCallable()(made);
  EXPECT_EQ(Reflection::getStatic(*cls, "length").asInt(), 1);
  // Setting the value by name has to run the setter. A bare store would leave the pooled bitmap in
  // place and undisposed.
  Reflection::setStatic(*cls, "maxLength", Value(0));
  EXPECT_TRUE(b->get_disposed());
  EXPECT_EQ(FlxBitmapDataPool::get_length(), 0);
}
