#include <gtest/gtest.h>

#include "platform/display/FPS.h"
#include "platform/text/FontLibrary.h"

using platform::display::FPS;

namespace {

// Frames every `spacing` ms from `from` until before `until`; the last time.
int32_t frames(FPS& fps, int32_t from, int32_t until, int32_t spacing) {
  int32_t t = from;
  for (; t < until; t += spacing) fps.frameAt(t);
  return t - spacing;
}

}  // namespace

TEST(FPSTest, StartsAsTheBareLabelAtItsPlaceInItsColour) {
  auto fps = platform::rt::make<FPS>(10, 3, 0xFFFFFF);
  EXPECT_EQ(fps->get_text(), "FPS: ");
  EXPECT_EQ(fps->get_x(), 10);
  EXPECT_EQ(fps->get_y(), 3);
  EXPECT_EQ(fps->get_textColor(), 0xFFFFFFu);
  EXPECT_EQ(*fps->get_defaultTextFormat()->font, "_sans");
  EXPECT_TRUE(platform::text::FontLibrary::instance().hasFamily("_sans")) << "the device sans font maps to DejaVu Sans";
}

TEST(FPSTest, ShowsTheLastSecondsCountAveragedWithTheOneBefore) {
  auto fps = platform::rt::make<FPS>();
  // 40 frames a second for three seconds: the last second holds 41 frame
  // times (both ends of the second count), and so did the one before.
  int32_t last = frames(*fps, 0, 3000, 25);
  EXPECT_EQ(fps->get_text(), "FPS: 41");
  EXPECT_EQ(fps->get_currentFPS(), 41);
  // Down to 20 a second: the count falls frame by frame, and the text
  // shows the average of the new count and the previous one.
  fps->frameAt(last + 50);
  EXPECT_EQ(fps->get_text(), "FPS: 41") << "(40 + 41) / 2, rounded half up";
  frames(*fps, last + 100, last + 3000, 50);
  EXPECT_EQ(fps->get_currentFPS(), 21);
  EXPECT_EQ(fps->get_text(), "FPS: 22") << "written when the count last changed, from 22 to 21";
}

TEST(FPSTest, AnUnchangedCountLeavesTheTextAlone) {
  auto fps = platform::rt::make<FPS>();
  int32_t last = frames(*fps, 0, 2000, 25);
  fps->set_text("kept");
  // A steady 40 a second: the count stays 41 from frame to frame.
  frames(*fps, last + 25, last + 1000, 25);
  EXPECT_EQ(fps->get_text(), "kept");
}
