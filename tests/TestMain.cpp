// Shared test entry: runs the layer's static start-up once, then the tests.
#include <gtest/gtest.h>

#include "platform/runtime/StaticInit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  DV_TEST_STATIC_INIT();
  return RUN_ALL_TESTS();
}
