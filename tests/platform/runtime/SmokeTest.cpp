/*
 * Checks that the runtime links and its registry finds "Array".
 */
#include <gtest/gtest.h>
#include "platform/runtime/Runtime.h"
TEST(Smoke, Builds) { EXPECT_TRUE(platform::rt::ClassRegistry::find("Array") != nullptr); }
