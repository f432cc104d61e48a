/*
 * Creates replay records by class name from lists of loosely typed values, and checks how those
 * lists fill the fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/system/replay/CodeValuePair.h"
#include "engine/system/replay/MouseRecord.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Value.h"

using flixel::system::replay::CodeValuePair;
using flixel::system::replay::MouseRecord;
using platform::rt::Reflection;
using platform::rt::Value;

TEST(ReplayRecordsTest, RecordsMadeByNameDefaultMissingAndNullToZero) {
  const auto* mouse = Reflection::resolveClass("flixel.system.replay.MouseRecord");
  ASSERT_TRUE(mouse);
  auto record = mouse->create(std::vector<Value>{Value(5), Value(7)}).cast<MouseRecord>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->x, 5);
  EXPECT_EQ(record->y, 7);
  EXPECT_EQ(record->button, 0);
  EXPECT_EQ(record->wheel, 0);
  // Arguments go by position: an empty Value holds the place of x so that 3 still lands in y, and
  // a negative wheel passes through unchanged.
  auto nulls = mouse->create(std::vector<Value>{Value(), Value(3), Value(), Value(-1)}).cast<MouseRecord>();
  ASSERT_TRUE(nulls);
  EXPECT_EQ(nulls->x, 0);
  EXPECT_EQ(nulls->y, 3);
  EXPECT_EQ(nulls->button, 0);
  EXPECT_EQ(nulls->wheel, -1);

  const auto* pair = Reflection::resolveClass("flixel.system.replay.CodeValuePair");
  ASSERT_TRUE(pair);
  auto key = pair->create(std::vector<Value>{Value(65)}).cast<CodeValuePair>();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->code, 65);
  EXPECT_EQ(key->value, 0);
  // The Value refers to the same object as key, so a field written by name through it is seen
  // through key.
  Value asValue(key);
  asValue.set("value", Value(2));
  EXPECT_EQ(key->value, 2);
}
