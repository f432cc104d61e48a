#include "platform/media/MixerClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

using platform::media::MixerClock;

// A timer-driven mixer: step k is due at (k + 1) periods, when its output
// starts to need it, and lands `late` seconds after that, never before;
// every 400 steps the thread stalls and catches up three steps at once. The
// device clock reads the mixed time, so on the output's own clock it reads
// the time itself.
struct LateMixer {
  static constexpr double period = 1024.0 / 44100;
  std::vector<double> edges;
  LateMixer(double seconds, const std::function<double(int32_t)>& late) {
    for (int32_t k = 0; k * period < seconds + 1; ++k) {
      double lateness = late(k);
      if (k % 400 >= 397) lateness = (400 - k % 400) * period + 0.002;
      edges.push_back(std::max(edges.empty() ? 0.0 : edges.back(), (k + 1) * period + lateness));
    }
  }
  double deviceAt(double t) const {
    return static_cast<double>(std::upper_bound(edges.begin(), edges.end(), t) - edges.begin()) * period;
  }
};

struct Lateness {
  const char* name;
  std::function<double(int32_t)> late;
};

// The clock must follow the output, not the middle of the late steps: a
// line through the steps themselves trails it by their mean lateness (about
// 6 ms for the wave and null drivers' half-period timer).
TEST(MixerClock, FollowsTheOutputNotTheLateStepsOfATimerDrivenMixer) {
  std::mt19937 noise(11);
  std::uniform_real_distribution<double> upTo8ms(0.0, 0.008);
  const Lateness shapes[] = {
      {"prompt", [](int32_t) { return 0.0002; }},
      // A timer waking every half period drifts through the step.
      {"half-period sawtooth", [](int32_t k) { return std::fmod(k * 0.00037, 0.0116); }},
      {"loaded, up to 8 ms at random", [&](int32_t) { return upTo8ms(noise); }},
  };
  const double seconds = 40;
  for (const Lateness& shape : shapes) {
    LateMixer mixer(seconds, shape.late);
    for (double fps : {60.0, 30.0}) {
      std::mt19937 random(5);
      std::uniform_real_distribution<double> between(0.0, 1.0);
      MixerClock clock;
      double worst = 0;
      for (double frame = 1 / fps; frame < seconds; frame += 1 / fps) {
        // One reading a frame (the poll) and one at a random moment (a
        // sound's position read by the game).
        for (double t : {frame - between(random) / fps, frame}) {
          clock.observe(mixer.deviceAt(t), t, LateMixer::period);
          if (t > 1.4) {
            EXPECT_TRUE(clock.get_ready()) << shape.name << " at " << fps << " fps, " << t;
          }
          // Five seconds stand for the menus before a song.
          if (t > 5) worst = std::max(worst, std::fabs(clock.smoothAt(t) - t));
        }
      }
      EXPECT_LT(worst * 1000, 1.5) << shape.name << " at " << fps << " fps";
    }
  }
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
