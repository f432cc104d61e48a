#include "platform/media/MixerClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using platform::media::MixerClock;

// A timer-driven mixer: step k is due at (k + 1) periods but lands late by a
// sawtooth of up to 11.6 ms, and every 400 steps the thread stalls and
// catches up three steps at once. The device clock reads the mixed time.
struct LateMixer {
  static constexpr double period = 1024.0 / 44100;
  std::vector<double> edges;
  explicit LateMixer(double seconds) {
    for (int32_t k = 0; k * period < seconds + 1; ++k) {
      double late = std::fmod(k * 0.00037, 0.0116);
      if (k % 400 >= 397) late = (400 - k % 400) * period + 0.002;
      edges.push_back(std::max(edges.empty() ? 0.0 : edges.back(), (k + 1) * period + late));
    }
  }
  double deviceAt(double t) const {
    return static_cast<double>(std::upper_bound(edges.begin(), edges.end(), t) - edges.begin()) * period;
  }
  // The line through every step edge: what the mixer's clock really is.
  double lineAt(double t) const {
    double n = static_cast<double>(edges.size()), st = 0, sd = 0, stt = 0, std_ = 0;
    for (size_t k = 0; k < edges.size(); ++k) {
      double d = static_cast<double>(k + 1) * period;
      st += edges[k], sd += d, stt += edges[k] * edges[k], std_ += edges[k] * d;
    }
    double slope = (n * std_ - st * sd) / (n * stt - st * st);
    return (sd - slope * st) / n + slope * t;
  }
};

TEST(MixerClock, LearnsTheLineOfALateSteppingMixerFromFrameReadings) {
  const double seconds = 40;
  LateMixer mixer(seconds);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> between(0.0, 1.0);
  MixerClock clock;
  double worst = 0;
  for (double frame = 1.0 / 60; frame < seconds; frame += 1.0 / 60) {
    // One reading a frame (the poll) and one at a random moment (a sound's
    // position read by the game).
    for (double t : {frame - between(random) / 60, frame}) {
      clock.observe(mixer.deviceAt(t), t, LateMixer::period);
      if (t > 0.7) {
        EXPECT_TRUE(clock.get_ready()) << t;
      }
      // Five seconds stand for the menus before a song.
      if (t > 5) worst = std::max(worst, std::fabs(clock.smoothAt(t) - mixer.lineAt(t)));
    }
  }
  EXPECT_LT(worst * 1000, 1.0);
}

TEST(MixerClock, StartsOverWhenTheDeviceClockGoesBackAndIgnoresVagueSteps) {
  MixerClock clock;
  const double period = 1024.0 / 44100;
  for (int32_t k = 0; k < 60; ++k) clock.observe(k * period, k * period + 0.001, period);
  EXPECT_TRUE(clock.get_ready());
  clock.observe(0, 2.0, period);  // a reopened device counts from zero
  EXPECT_FALSE(clock.get_ready());
  EXPECT_EQ(clock.get_edges(), 0);
  // Readings a second apart cannot date their steps.
  for (int32_t k = 1; k < 60; ++k) clock.observe(k * 43 * period, 2.0 + k, period);
  EXPECT_EQ(clock.get_edges(), 0);
}

}  // namespace
