// Presses sent with XTest at known moments of the music into song play as
// the game runs it, frames slowed to 20 to 40 ms of extra work each: every
// press is judged by the moment its key went down, within 2 ms, whatever
// the frame's phase; and so it stays after the X server's clock steps
// forward and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PressTimingRun.h"

namespace {

// Each judged offset against the moment the key went down: the server
// stamped the key between the request leaving and its answer, so the truth
// lies in that span of the music.
void expectJudgedOnTheirMoments(const press_timing::Result& result, size_t sent) {
  ASSERT_TRUE(result.failed.empty()) << result.failed;
  ASSERT_GE(result.presses.size(), sent * 9 / 10) << "presses sent and placed on the music";
  size_t judged = 0, tight = 0;
  for (const press_timing::Press& press : result.presses) {
    if (!press.judgedMs) continue;
    ++judged;
    if (press.sentWithinMs() <= 5) ++tight;
    const double earliest = press.sentFromMs - press.noteMs - 2;
    const double latest = press.sentToMs - press.noteMs + 2;
    EXPECT_GE(*press.judgedMs, earliest) << "phase " << press.phase << ", note at " << press.noteMs
                                         << " ms, delivered " << press.deliveredAfterMs << " ms after";
    EXPECT_LE(*press.judgedMs, latest) << "phase " << press.phase << ", note at " << press.noteMs
                                       << " ms, delivered " << press.deliveredAfterMs << " ms after";
  }
  EXPECT_EQ(judged, result.presses.size()) << "every press sent was judged";
  // Most requests are answered within a few milliseconds even on a loaded
  // machine, against frames that hold a key for 20 ms and more: a check of
  // wide spans alone would prove little.
  EXPECT_GE(tight, judged / 2);
  double worst = 0, longestWait = 0;
  for (const press_timing::Press& press : result.presses) {
    if (press.judgedMs) worst = std::max(worst, std::abs(*press.judgedMs - press.trueOffsetMs()));
    longestWait = std::max(longestWait, press.deliveredAfterMs);
  }
  // The frames' phase shows in the delivery, not in the judgement.
  EXPECT_GT(longestWait, 10) << "some presses waited for a frame";
  std::printf("%zu presses judged: at most %.2f ms from the middle of their span; delivered up to %.1f ms late\n",
              judged, worst, longestWait);
  // On a failure, every press, to tell a late stamp from a late frame.
  if (::testing::Test::HasFailure())
    for (const press_timing::Press& p : result.presses)
      std::printf("phase %d note %.0f judged %+.2f span %+.2f..%+.2f delivered +%.1f\n", p.phase, p.noteMs,
                  p.judgedMs.value_or(999), p.sentFromMs - p.noteMs, p.sentToMs - p.noteMs, p.deliveredAfterMs);
}

TEST(PressTimingGlTest, APressIsJudgedByTheMomentItsKeyWentDown) {
  press_timing::Plan plan;
  plan.presses = 10;
  // The server's clock stepped forward by 5 s, then back by 10 s.
  plan.serverSteps = {5000, -5000};
  const press_timing::Result result = press_timing::run(plan);
  if (!result.skipped.empty()) GTEST_SKIP() << result.skipped;
  expectJudgedOnTheirMoments(result, 30);
  EXPECT_TRUE(result.probing) << "the server's clock is read on a connection of our own";
  EXPECT_GE(result.serverClockRestarts, 1) << "the step back was noticed";
}

}  // namespace
