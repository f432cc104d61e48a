// Presses sent with XTest at known moments of the music into song play as
// the game runs it (tests/source/PressTimingRun.h: the real loop and clock,
// the music on OpenAL's output), at 60 frames a second with 4 to 12 ms of
// extra work a frame and at 30 with 10 to 26 ms. Figures, over 40 presses:
// the judged offset minus the true one (`err_mean_ms`, `err_sd_ms`,
// `err_max_abs_ms`), its slope against the wait from the press to the frame
// that delivered it (`err_per_ms_wait`, 0 when the frame does not matter),
// and beside them the mean and largest wait itself (`wait_mean_ms`,
// `wait_max_ms`): what a press stamped on delivery would have been off by.
// Needs a display with the X11 driver (xvfb-run -a) and XTest.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tests/source/PressTimingRun.h"

namespace {

void BM_PressTiming(benchmark::State& state) {
  const double fps = static_cast<double>(state.range(0));
  for (auto _ : state) {
    press_timing::Plan plan;
    plan.frameRate = fps;
    plan.workFromMs = fps >= 60 ? 4 : 10;
    plan.workToMs = fps >= 60 ? 12 : 26;
    plan.presses = 40;
    const press_timing::Result result = press_timing::run(plan);
    if (!result.skipped.empty() || !result.failed.empty()) {
      state.SkipWithError((result.skipped + result.failed).c_str());
      return;
    }
    std::vector<double> errors, waits;
    for (const press_timing::Press& press : result.presses) {
      if (!press.judgedMs) continue;
      errors.push_back(*press.judgedMs - press.trueOffsetMs());
      waits.push_back(press.deliveredAfterMs);
    }
    const double n = static_cast<double>(errors.size());
    if (errors.size() < 2) {
      state.SkipWithError("too few presses judged");
      return;
    }
    double mean = 0, wait = 0, worst = 0, longest = 0;
    for (size_t i = 0; i < errors.size(); ++i) {
      mean += errors[i] / n;
      wait += waits[i] / n;
      worst = std::max(worst, std::abs(errors[i]));
      longest = std::max(longest, waits[i]);
    }
    double var = 0, cov = 0, waitVar = 0;
    for (size_t i = 0; i < errors.size(); ++i) {
      var += (errors[i] - mean) * (errors[i] - mean) / (n - 1);
      cov += (errors[i] - mean) * (waits[i] - wait);
      waitVar += (waits[i] - wait) * (waits[i] - wait);
    }
    state.counters["presses"] = n;
    state.counters["err_mean_ms"] = mean;
    state.counters["err_sd_ms"] = std::sqrt(var);
    state.counters["err_max_abs_ms"] = worst;
    state.counters["err_per_ms_wait"] = waitVar > 0 ? cov / waitVar : 0;
    state.counters["wait_mean_ms"] = wait;
    state.counters["wait_max_ms"] = longest;
  }
}
BENCHMARK(BM_PressTiming)->Arg(60)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
