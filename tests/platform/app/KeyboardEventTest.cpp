// A key event made by the program carries the time it was made on the
// display kit's clock; a copy keeps the original moment.
#include <gtest/gtest.h>

#include "platform/app/KeyboardEvent.h"
#include "platform/app/Lib.h"

using platform::app::KeyboardEvent;
using platform::app::Lib;

TEST(KeyboardEventTest, AMadeEventIsStampedNowAndACopyKeepsTheStamp) {
  int32_t now = 1234;
  auto old = Lib::setTimeSource([&] { return now; });
  auto event = platform::rt::make<KeyboardEvent>("keyDown", true, true, -1, 37);
  EXPECT_EQ(event->timestamp, 1234);
  now = 2000;
  auto copy = event->clone().cast<KeyboardEvent>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->timestamp, 1234);
  EXPECT_EQ(copy->keyCode, 37);
  Lib::setTimeSource(old);
}
