#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/FramePacer.h"

using platform::app::FramePacer;

namespace {

// Frames run in a simulated second of 1 ms ticks.
int framesInOneSecond(FramePacer& pacer, double start = 0) {
  int frames = 0;
  for (int t = 0; t < 1000; ++t)
    if (pacer.frameDue(start + t)) ++frames;
  return frames;
}

TEST(FramePacerTest, PacesToTheRate) {
  FramePacer pacer(60);
  int frames = framesInOneSecond(pacer);
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
  pacer.set_frameRate(10);
  frames = framesInOneSecond(pacer, 1000);
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 11);
}

TEST(FramePacerTest, ClampsAndIgnoresNaN) {
  FramePacer pacer(60);
  EXPECT_EQ(pacer.set_frameRate(0), 0.01);
  EXPECT_EQ(pacer.set_frameRate(5000), 1000);
  pacer.set_frameRate(30);
  EXPECT_EQ(pacer.set_frameRate(std::nan("")), 30);
  EXPECT_EQ(pacer.get_frameRate(), 30);
}

TEST(FramePacerTest, ALateFrameDoesNotCauseABurst) {
  FramePacer pacer(60);
  EXPECT_TRUE(pacer.frameDue(0));
  // 500 ms stall: one frame, then the normal interval again.
  EXPECT_TRUE(pacer.frameDue(500));
  EXPECT_FALSE(pacer.frameDue(501));
  EXPECT_FALSE(pacer.frameDue(510));
  EXPECT_TRUE(pacer.frameDue(517));
}

TEST(FramePacerTest, RaisingTheRateTakesEffectAtOnce) {
  FramePacer pacer(10);
  EXPECT_TRUE(pacer.frameDue(0));
  EXPECT_FALSE(pacer.frameDue(20));
  pacer.set_frameRate(60);
  // The old 100 ms slot is dropped: the next frame is within one new interval.
  EXPECT_LE(pacer.waitMs(20), 1000.0 / 60);
  EXPECT_TRUE(pacer.frameDue(21));
}

}  // namespace
