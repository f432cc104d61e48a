// The song clock and the vocals against the music: bot play of "Lantern
// Steps" (the generated content) with its instrumental and vocal track
// mixed on the loopback device, so the audio clock is the frames mixed.
// Frames come at uneven intervals (8 to 40 ms, as a loaded machine delivers
// them) and once, 10 s in, the game stalls for 1 s while the output mixes
// on. After every frame, `Conductor.songPosition` (what song play judges
// by) is read against the music's position; figures: the median, 95th
// percentile and maximum of the difference in ms (the maximum over the
// frames after the stall apart), the resyncs of steady frames (`resyncs`,
// must be 0) and of the stall (`stall_resyncs`), the largest distance of
// the vocals from the music over every frame but the stall's
// (`vocal_offset_max_ms`, at most 1), whether the song ended before its
// music did (`ended_early`, must be 0) and the health lost in bot play
// (must be 0).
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
    int32_t steadyResyncs = 0, stallResyncs = 0;
    double vocalOffset = 0;
    for (int32_t i = 0; i < 20000; ++i) {
      if (flixel::FlxG::get_state() != play || play->endingSong) break;
      auto music = flixel::FlxG::sound ? flixel::FlxG::sound->music : nullptr;
      const bool stallNow = !stalled && Conductor::songPosition > 10000;
      const int32_t resyncs = play->get_resyncCount();
      run.frame(stallNow ? 1000 : interval(random), stallNow);
      (stallNow ? stallResyncs : steadyResyncs) += play->get_resyncCount() - resyncs;
      stalled = stalled || stallNow;
      if (play->endingSong) {
        // Judged by where the song had got to: at a real end the music has
        // completed and reads its start again.
        endedEarly = Conductor::songPosition < musicLength - 1000;
        break;
      }
      if (!music || !music->get_channel()) continue;
      const double heard = music->get_channel()->get_position();
      const double d = std::abs(Conductor::songPosition - heard);
      (stallNow ? afterStall : steady).push_back(d);
      auto vocals = play->vocals ? play->vocals->get_channel() : nullptr;
      if (vocals && !stallNow) vocalOffset = std::max(vocalOffset, std::abs(vocals->get_position() - heard));
    }
    state.counters["median_ms"] = percentileOf(steady, 0.5);
    state.counters["p95_ms"] = percentileOf(steady, 0.95);
    state.counters["max_ms"] = percentileOf(steady, 1.0);
    state.counters["after_stall_ms"] = afterStall.empty() ? -1 : afterStall.front();
    state.counters["resyncs"] = steadyResyncs;
    state.counters["stall_resyncs"] = stallResyncs;
    state.counters["vocal_offset_max_ms"] = vocalOffset;
    state.counters["ended_early"] = endedEarly ? 1 : 0;
    state.counters["health_lost"] = std::max(0.0, health - play->health);
    state.counters["frames"] = static_cast<double>(steady.size());
  }
}
BENCHMARK(BM_SongClockAgainstTheMusic)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
