// The song clock against the music: bot play of "Lantern Steps" (the
// generated content) with its instrumental mixed on the loopback device, so
// the audio clock is the frames mixed. Frames come at uneven intervals
// (8 to 40 ms, as a loaded machine delivers them) and once, 10 s in, the
// game stalls for 1 s while the output mixes on. After every frame,
// `Conductor.songPosition` (what song play judges by) is read against the
// music's position; figures: the median, 95th percentile and maximum of
// the difference in ms (the maximum over the frames after the stall apart),
// whether the song ended before its music did (`ended_early`, must be 0)
// and the health lost in bot play (must be 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "Conductor.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "benchmarks/support/LoopbackSound.h"
#include "benchmarks/support/SongPlayHost.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundMixer.h"

namespace {

namespace fs = std::filesystem;

class SongClockGame {
 public:
  SongClockGame() : host([] { return Song::loadFromJson("lantern-steps", "lantern-steps"); }) {}
  // `ms` of mixing, then the platform frame that follows it.
  void frame(int32_t ms, bool stalled = false) {
    if (stalled)
      sound.stall(ms);
    else
      sound.mix(ms);
    host.now += ms;
    if (stalled) platform::media::SoundMixer::poll();
    host.game->onEnterFrame(nullptr);
  }

  bench::LoopbackSound sound;
  bench::SongPlayHost host;
};

double percentileOf(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * p))];
}

void BM_SongClockAgainstTheMusic(benchmark::State& state) {
  for (auto _ : state) {
    SongClockGame run;
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> interval(8, 40);
    run.frame(20);
    auto play = PlayState::get_instance();
    if (!play) {
      state.SkipWithError("song play did not start");
      return;
    }
    play->cpuControlled = true;
    for (int32_t i = 0; i < 2000 && play->startingSong; ++i) run.frame(20);
    const double health = play->health;
    std::vector<double> steady, afterStall;
    bool stalled = false, endedEarly = false;
    double musicLength = play->songLength;
    for (int32_t i = 0; i < 20000; ++i) {
      if (flixel::FlxG::get_state() != play || play->endingSong) break;
      auto music = flixel::FlxG::sound ? flixel::FlxG::sound->music : nullptr;
      const bool stallNow = !stalled && Conductor::songPosition > 10000;
      run.frame(stallNow ? 1000 : interval(random), stallNow);
      stalled = stalled || stallNow;
      if (play->endingSong) {
        // Judged by where the song had got to: at a real end the music has
        // completed and reads its start again.
        endedEarly = Conductor::songPosition < musicLength - 1000;
        break;
      }
      if (!music || !music->get_channel()) continue;
      const double d = std::abs(Conductor::songPosition - music->get_channel()->get_position());
      (stallNow ? afterStall : steady).push_back(d);
    }
    state.counters["median_ms"] = percentileOf(steady, 0.5);
    state.counters["p95_ms"] = percentileOf(steady, 0.95);
    state.counters["max_ms"] = percentileOf(steady, 1.0);
    state.counters["after_stall_ms"] = afterStall.empty() ? -1 : afterStall.front();
    state.counters["ended_early"] = endedEarly ? 1 : 0;
    state.counters["health_lost"] = std::max(0.0, health - play->health);
    state.counters["frames"] = static_cast<double>(steady.size());
  }
}
BENCHMARK(BM_SongClockAgainstTheMusic)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
