// The X server's clock put on ours, in simulated seconds: a server whose
// clock has its own origin (and may wrap, drift, step or sit far away),
// sampled ten times a second, and key presses at known moments read up to a
// frame late. Each press's mapped moment lies within its case's bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/app/ServerClock.h"

using platform::app::ServerClock;

namespace {

struct Case {
  const char* what;
  double serverOffsetMs;  // the server's clock minus ours at our 0
  double rate = 1;        // the server's milliseconds per one of ours
  double stepAtMs = 1e12; // our moment of a step of the server's clock
  double stepMs = 0;
  double delayMs = 0.05;  // a sample's delay: this plus up to `jitterMs`
  double jitterMs = 0.4;
  bool roundTrips = true; // samples that also bound the offset from below
  double settleMs = 0;    // after the step, presses not looked at
  double earliestMs = -0.6, latestMs = 1.1;  // mapped minus true moment
};

uint32_t serverAt(const Case& c, double ours) {
  const double server = c.serverOffsetMs + ours * c.rate + (ours >= c.stepAtMs ? c.stepMs : 0);
  // Whole milliseconds, 32 bits, wrapping.
  return static_cast<uint32_t>(static_cast<int64_t>(std::floor(server)));
}

// Every press's error (mapped minus true moment, ms) outside the settling time.
std::vector<double> pressErrors(const Case& c, ServerClock& clock) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(0, c.jitterMs);
  std::uniform_real_distribution<double> frameWait(0, 33);
  std::uniform_real_distribution<double> phase(0, 1);
  std::vector<double> errors;
  int32_t presses = 0;
  for (double t = 1000; t < 61000; t += 100) {
    // Samples fall anywhere within the server's milliseconds.
    const double at = t + phase(random);
    const double delay = c.delayMs + jitter(random);
    if (c.roundTrips)
      clock.observeRoundTrip(serverAt(c, at), at - delay, at + delay);
    else
      clock.observe(serverAt(c, at), at + delay);
    if (static_cast<int64_t>(t) % 500 != 0) continue;
    // A press at an uneven moment, read when the next frame asks.
    const double pressed = t + 17 + std::fmod(0.37 * ++presses, 1.0);
    const double read = pressed + c.delayMs + frameWait(random);
    const uint32_t stamp = serverAt(c, pressed);
    clock.observe(stamp, read);
    const std::optional<double> mapped = clock.toLocal(stamp, read);
    EXPECT_TRUE(mapped.has_value());
    if (!mapped) continue;
    EXPECT_LE(*mapped, read) << c.what << ": never after it was read";
    if (pressed >= c.stepAtMs && pressed < c.stepAtMs + c.settleMs) continue;
    errors.push_back(*mapped - pressed);
  }
  return errors;
}

TEST(ServerClockTest, PressesLandOnTheirMomentWhateverTheServersClock) {
  const std::vector<Case> cases = {
      {"the same machine", 123456.25},
      {"a clock that wraps 20 s in", 4294967296.0 - 21000},
      {"stepped forward by 3 s", 5000, 1, 20000, 3000, 0.05, 0.4, true, 100},
      {"stepped back by 3 s", 5000, 1, 20000, -3000, 0.05, 0.4, true, 100},
      // Without round trips nothing bounds the offset from below: the old
      // one holds until its samples age out.
      {"stepped back, one-way samples only", 5000, 1, 20000, -3000, 0.05, 0.4, false, ServerClock::WINDOW_MS + 200},
      // A window's worth of drift (0.5 ms) either way at most.
      {"running 100 ppm fast", 800, 1.0001, 1e12, 0, 0.05, 0.4, true, 0, -0.6, 1.6},
      {"running 100 ppm slow", 800, 0.9999, 1e12, 0, 0.05, 0.4, true, 0, -1.2, 1.1},
      // A display on another machine: each way takes 12 to 20 ms, so a press
      // is placed when it could have reached us at the soonest.
      {"a remote server", -700000000.0, 1, 1e12, 0, 12, 8, true, 0, 11, 16},
  };
  for (const Case& c : cases) {
    ServerClock clock;
    const std::vector<double> errors = pressErrors(c, clock);
    ASSERT_GT(errors.size(), 100u) << c.what;
    for (double e : errors) {
      EXPECT_GE(e, c.earliestMs) << c.what;
      EXPECT_LE(e, c.latestMs) << c.what;
    }
  }
}

TEST(ServerClockTest, ARoundTripBelowTheEstimateStartsItAfresh) {
  ServerClock clock;
  clock.observeRoundTrip(10000, 99.9, 100.1);
  ASSERT_TRUE(clock.get_offsetMs());
  EXPECT_NEAR(*clock.get_offsetMs(), 100.1 - 10000, 1e-9);
  // The server's clock went back 2 s: its answer cannot have been stamped
  // before it was asked for.
  clock.observeRoundTrip(8100, 199.9, 200.1);
  EXPECT_EQ(clock.get_restarts(), 1);
  EXPECT_NEAR(*clock.get_offsetMs(), 200.1 - 8100, 1e-9);
  // A slow answer is no reason to start again: it only undercuts nothing.
  clock.observeRoundTrip(8200, 299.0, 320.0);
  EXPECT_EQ(clock.get_restarts(), 1);
  EXPECT_NEAR(*clock.get_offsetMs(), 200.1 - 8100, 1e-9);
}

TEST(ServerClockTest, NothingIsMappedBeforeAnySample) {
  ServerClock clock;
  EXPECT_FALSE(clock.get_ready());
  EXPECT_FALSE(clock.toLocal(1234, 50).has_value());
  clock.observe(1234, 50);
  EXPECT_TRUE(clock.get_ready());
  // A sample is a bound: its own time maps to no later than it was read.
  EXPECT_DOUBLE_EQ(*clock.toLocal(1234, 50), 50);
}

}  // namespace
