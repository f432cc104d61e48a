// Sound on OpenAL Soft's null driver (no sound card needed), in real time.
//
// BM_SoundPositionDeviation: 60 s of streamed music; the channel position is
// read every 16.7 ms and once more at a random moment in between. Between
// readings the raw sample offset is watched closely for the moments it
// steps (each dated to the middle of the watch that saw it change: the
// watcher itself wakes late under load); the straight line through those
// step edges, fitted over the run, is the mixer's own clock. Reports the
// maximum and RMS deviation of the position from that line after the first
// second, the largest jump between consecutive readings beyond the time that
// passed, the worst deviation within the first second, how far the edges
// themselves stray from the line (RMS) and the longest wait for an edge (all
// in ms). Before the music starts the device runs for a few seconds with the
// once-per-frame poll, as it does in the game through the menus before a
// song; "max_dev_all_ms" is the maximum over the whole run, first second
// included.
//
// BM_SoundPositionStall: 20 s of streamed music read and refilled every
// 16.7 ms, as above, but 5 s in the main thread stops for 1 s (no refill,
// no reading) while the mixer goes on, as in a stalled game. Reports the
// largest move of the position between consecutive readings beyond the
// time that passed ("max_jump_ms", forward only), how far the position fell
// behind the time across the stall ("stall_lag_ms": the sound that was not
// heard while the queue was dry), and "ended_early" (1 when the playback
// completed before its whole length had played; must be 0).
//
// BM_SoundFrameCost: 32 looping effects and one streamed music track through
// the sound front end; per 16.7 ms frame the platform poll (refills and
// completions) and FlxG.sound.update. Reports microseconds of main-thread
// work per frame and heap allocations per warm frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "benchmarks/support/AllocationCounter.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundMixer.h"
#include "platform/media/SoundTransform.h"
#include "platform/media/VorbisEncoder.h"
#include "platform/display/Event.h"
#include "platform/runtime/Callable.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::media::Sound;
using platform::media::SoundMixer;
using platform::rt::Ref;

constexpr int32_t kRate = 44100;

Ref<Sound> tone(double seconds, double hz) {
  std::vector<float> pcm(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<float>(0.3 * std::sin(2 * M_PI * hz * i / kRate));
  return Sound::fromBytes(platform::media::VorbisEncoder::encode(pcm, 1, kRate, 0.1f), "bench tone");
}

void openNullDriver() {
  // Only when nobody chose a driver: the first OpenAL call reads it.
  setenv("ALSOFT_DRIVERS", "null", 0);
  SoundMixer::useDevice(nullptr);
}

double seconds(Clock::time_point t, Clock::time_point origin) {
  return std::chrono::duration<double>(t - origin).count();
}

void BM_SoundPositionDeviation(benchmark::State& state) {
  openNullDriver();
  Ref<Sound> music = tone(65, 220);
  const double runSeconds = 60, frame = 1.0 / 60;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> between(0.0, 1.0);
  Ref<Sound> menu = tone(6, 330);
  Ref<platform::media::SoundChannel> menuMusic = menu->play();
  for (int32_t i = 0; i < 300; ++i) {
    SoundMixer::poll();
    std::this_thread::sleep_for(std::chrono::microseconds(16667));
  }
  if (menuMusic) menuMusic->stop();
  for (auto _ : state) {
    Ref<platform::media::SoundChannel> channel = music->play();
    if (!channel) {
      state.SkipWithError("no voice");
      return;
    }
    auto origin = Clock::now();
    struct Reading {
      double t, ms;
    };
    std::vector<Reading> readings;
    std::vector<std::pair<double, double>> edges;  // (time, raw frames)
    int64_t lastRaw = channel->rawFrames();
    const double step = 1024.0 / kRate;
    double nextFrame = frame, extra = frame * between(random), lastWatch = 0;
    while (true) {
      double now = seconds(Clock::now(), origin);
      if (now > runSeconds) break;
      int64_t raw = channel->rawFrames();
      if (raw != lastRaw) {
        if (raw > lastRaw && lastRaw > 0) {
          // Changed since the last watch; a rise of several steps reached its
          // value no earlier than its last step.
          double steps = static_cast<double>(raw - lastRaw) / 1024;
          double earliest = std::min(now, lastWatch + std::max(0.0, steps - 1) * step);
          edges.emplace_back((earliest + now) / 2, static_cast<double>(raw));
        }
        lastRaw = raw;
      }
      lastWatch = now;
      bool frameDue = now >= nextFrame, extraDue = now >= extra;
      if (frameDue || extraDue) {
        double ms = channel->get_position();
        readings.push_back({seconds(Clock::now(), origin), ms});
        if (frameDue) {
          SoundMixer::poll();
          extra = nextFrame + frame * between(random);
          nextFrame += frame;
        } else {
          extra = nextFrame + 1;  // one random reading per frame
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    channel->stop();
    // The mixer's line through the step edges (least squares).
    double n = static_cast<double>(edges.size()), st = 0, sf = 0, stt = 0, stf = 0;
    for (auto& [t, f] : edges) st += t, sf += f, stt += t * t, stf += t * f;
    double slope = (n * stf - st * sf) / (n * stt - st * st), intercept = (sf - slope * st) / n;
    double worst = 0, sumSquares = 0, jump = 0, settling = 0, worstAll = 0;
    int32_t counted = 0;
    for (size_t i = 0; i < readings.size(); ++i) {
      double truth = (intercept + slope * readings[i].t) * 1000 / kRate;
      double d = readings[i].ms - truth;
      worstAll = std::max(worstAll, std::fabs(d));
      if (readings[i].t < 1) {  // the first second settles the line
        settling = std::max(settling, std::fabs(d));
        continue;
      }
      worst = std::max(worst, std::fabs(d));
      sumSquares += d * d;
      ++counted;
      if (i > 0) {
        double beyond = (readings[i].ms - readings[i - 1].ms) - (readings[i].t - readings[i - 1].t) * 1000;
        jump = std::max(jump, std::fabs(beyond));
      }
    }
    double edgeSquares = 0, longestWait = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
      double off = (edges[i].second - (intercept + slope * edges[i].first)) * 1000 / kRate;
      edgeSquares += off * off;
      if (i > 0) longestWait = std::max(longestWait, (edges[i].first - edges[i - 1].first) * 1000);
    }
    state.counters["max_dev_ms"] = worst;
    state.counters["max_dev_all_ms"] = worstAll;
    state.counters["rms_dev_ms"] = std::sqrt(sumSquares / std::max(1, counted));
    state.counters["max_jump_ms"] = jump;
    state.counters["readings"] = counted;
    state.counters["step_edges"] = n;
    state.counters["first_second_max_ms"] = settling;
    state.counters["edge_spread_ms"] = std::sqrt(edgeSquares / std::max(1.0, n));
    state.counters["longest_edge_wait_ms"] = longestWait;
    state.counters["mixer_rate"] = slope;
  }
}
BENCHMARK(BM_SoundPositionDeviation)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SoundPositionStall(benchmark::State& state) {
  openNullDriver();
  Ref<Sound> music = tone(20, 220);
  const double frame = 1.0 / 60, stallAt = 5, stallFor = 1;
  for (auto _ : state) {
    Ref<platform::media::SoundChannel> channel = music->play();
    if (!channel) {
      state.SkipWithError("no voice");
      return;
    }
    bool completed = false;
    channel->addEventListener(platform::media::SoundChannel::SOUND_COMPLETE,
                              platform::rt::Callable::from([&](Ref<platform::display::Event>) { completed = true; }));
    auto origin = Clock::now();
    double lastT = 0, lastMs = channel->get_position(), jump = 0, lag = 0, endMs = 0;
    bool stalled = false;
    while (!completed && seconds(Clock::now(), origin) < 30) {
      double now = seconds(Clock::now(), origin);
      const bool stallNow = !stalled && now >= stallAt;
      if (stallNow) {
        std::this_thread::sleep_for(std::chrono::duration<double>(stallFor));
        stalled = true;
      }
      SoundMixer::poll();
      if (completed) break;
      now = seconds(Clock::now(), origin);
      const double ms = channel->get_position();
      const double beyond = (ms - lastMs) - (now - lastT) * 1000;
      jump = std::max(jump, beyond);
      if (stallNow) lag = -beyond;
      lastT = now;
      lastMs = endMs = ms;
      std::this_thread::sleep_for(std::chrono::duration<double>(frame));
    }
    state.counters["max_jump_ms"] = jump;
    state.counters["stall_lag_ms"] = lag;
    state.counters["ended_early"] = completed && endMs < music->get_length() - 500 ? 1 : 0;
    state.counters["completed"] = completed ? 1 : 0;
    state.counters["last_position_ms"] = endMs;
    channel->stop();
  }
}
BENCHMARK(BM_SoundPositionStall)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SoundFrameCost(benchmark::State& state) {
  using flixel::FlxG;
  openNullDriver();
  auto previous = FlxG::sound;
  FlxG::sound = platform::rt::make<flixel::system::frontEnds::SoundFrontEnd>();
  Ref<Sound> effect = tone(6, 660);
  FlxG::sound->playMusic(platform::rt::Value(tone(40, 220)));
  for (int32_t i = 0; i < 32; ++i) FlxG::sound->play(platform::rt::Value(effect), 0.05, true);
  const auto frame = std::chrono::microseconds(16667);
  auto runFrame = [] {
    SoundMixer::poll();
    FlxG::sound->update(1.0 / 60);
  };
  for (int32_t i = 0; i < 60; ++i) {  // warm: every queue and buffer in use
    runFrame();
    std::this_thread::sleep_for(frame);
  }
  for (auto _ : state) {
    const int32_t frames = 600;
    double busy = 0;
    int64_t before = bench::allocationsSoFar();
    auto next = Clock::now();
    for (int32_t i = 0; i < frames; ++i) {
      auto start = Clock::now();
      runFrame();
      busy += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      next += frame;
      std::this_thread::sleep_until(next);
    }
    state.counters["us_per_frame"] = busy / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationsSoFar() - before) / frames;
    state.counters["playing"] = SoundMixer::get_playingCount();
  }
  FlxG::sound->destroy(true);
  SoundMixer::stopAll();
  FlxG::sound = previous;
}
BENCHMARK(BM_SoundFrameCost)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
