/*
 * Checks an object pool that stores its objects in an array with a separate live count. Taking an
 * object lowers the count but leaves its entry behind, so the array can hold stale entries past
 * the count. Returning an object destroys it first and ignores one that is already live, while the
 * unchecked return skips that search.
 */
#include <gtest/gtest.h>

#include "engine/util/FlxPool.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Reflection.h"

using flixel::util::FlxPool;
using platform::rt::make;
using platform::rt::Ref;

namespace {
class Counted : public flixel::util::IFlxDestroyable {
  RT_DECLARE_TEMPLATE_CLASS(Counted, flixel::util::IFlxDestroyable, "test.Counted")
 public:
  explicit Counted(int id = 0) : id(id) {}
  void destroy() override { ++destroyed; }
  // The reflected constructor defaults its argument to 0, matching the id expected of an object
  // made by an empty pool.
  static void rt_reflect(platform::rt::ClassBuilder<Counted>& c) { c.constructor<int32_t>({0}); }
  int id;
  int destroyed = 0;
};

struct GenericPoolTest : ::testing::Test {
  // Registered once for the suite, before the by-name test looks up members of the pool.
  static void SetUpTestSuite() {
    platform::rt::registerClass<Counted>();
    platform::rt::registerClass<FlxPool<Counted>>();
  }
  FlxPool<Counted> pool;
};
}  // namespace

TEST_F(GenericPoolTest, GetIsLastInFirstOutAndCreatesWhenEmpty) {
  auto a = make<Counted>(1), b = make<Counted>(2);
  pool.put(a);
  pool.put(b);
  EXPECT_EQ(pool.get(), b);
  EXPECT_EQ(pool.get(), a);
  auto fresh = pool.get();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->id, 0);  // default constructor values
  EXPECT_NE(fresh, a);
}

TEST_F(GenericPoolTest, DuplicatePutStoresOnceButStaleEntriesAreReturnsAgain) {
  auto a = make<Counted>();
  pool.put(a);
  pool.put(a);
  EXPECT_EQ(pool.get_length(), 1);
  EXPECT_EQ(a->destroyed, 1);
  EXPECT_EQ(pool.get(), a);  // its entry is now stale
  // The object's old entry is still in the array past the count. The duplicate search must look at
  // live entries only, or this return would be lost.
  pool.put(a);
  EXPECT_EQ(pool.get_length(), 1);
  EXPECT_EQ(a->destroyed, 2);
  pool.put(nullptr);
  EXPECT_EQ(pool.get_length(), 1);
}

TEST_F(GenericPoolTest, PutUnsafeTrustsTheCaller) {
  auto a = make<Counted>();
  // No search is made, so the same object is stored twice and later handed out twice.
  pool.putUnsafe(a);
  pool.putUnsafe(a);
  EXPECT_EQ(pool.get_length(), 2);
  EXPECT_EQ(pool.get(), a);
  EXPECT_EQ(pool.get(), a);
}

TEST_F(GenericPoolTest, PreAllocateAndClear) {
  pool.preAllocate(0);
  pool.preAllocate(-1);
  EXPECT_EQ(pool.get_length(), 0);
  pool.preAllocate(3);
  EXPECT_EQ(pool.get_length(), 3);
  auto taken = pool.get();
  EXPECT_EQ(taken->destroyed, 0);  // pre-allocated objects are not destroyed first
  auto old = pool.clear();
  EXPECT_EQ(old.size(), 3u);  // the stale entry is still in the old array
  // The last of the three was taken, so its stale entry is at index 2.
  EXPECT_EQ(old[2], taken);
  EXPECT_EQ(pool.get_length(), 0);
  EXPECT_NE(pool.get(), taken);
}

TEST_F(GenericPoolTest, ReachableByName) {
  auto p = make<FlxPool<Counted>>();
  EXPECT_EQ(p->get_class().get_name(), "FlxPool_test_Counted");
  platform::rt::Reflection::callMethod(*p, "preAllocate", std::vector<platform::rt::Value>{2});
  EXPECT_EQ(platform::rt::Reflection::getField(*p, "length").asInt(), 2);
  EXPECT_EQ(platform::rt::Reflection::getField(*p, "_count").asInt(), 2);
}
