// The vocals against the instrumental as a player hears them: song play of
// "Lantern Steps" in bot play, its two tracks replaced by two different
// noises, on the loopback device mixed as a sound card mixes (a period of
// 1,024 frames whenever its time has come, on its own clock), with game
// frames of random length in between. The mixed output is read back and
// explained sample by sample as the instrumental at one offset plus the
// vocals at another: any repeat, skip, hole or move of either track shows
// as a stretch where the output stops matching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "CoolUtil.h"
#include "GameTestSupport.h"
#include "Paths.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "Song.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/FlxSoundGroup.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Lib.h"
#include "platform/media/AudioClock.h"
#include "platform/media/OpenALDevice.h"
#include "platform/media/SilentDevice.h"
#include "platform/media/SoundMixer.h"
#include "platform/media/VorbisEncoder.h"
#include "platform/media/VorbisFile.h"

using platform::rt::make;
using platform::rt::Ref;

// A namespace of its own: the file shares a unity batch with other tests.
namespace vocals_test {

constexpr const char* kFolder = "lantern-steps";
constexpr int32_t kRate = 44100;
// The sound card's period, in frames.
constexpr int32_t kPeriod = 1024;
// How far apart the two tracks may sound without a listener telling: 1 ms.
constexpr int64_t kAlignedFrames = kRate / 1000;
constexpr double kTrackSeconds = 68;

// The two tracks, encoded as the song's files and decoded as song play
// decodes them (the output is compared with these samples).
struct Tracks {
  std::vector<uint8_t> instOgg, voicesOgg;
  std::vector<float> inst, voices;
};

std::vector<float> noise(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-0.25f, 0.25f);
  std::vector<float> pcm(static_cast<size_t>(kTrackSeconds * kRate));
  for (float& v : pcm) v = value(random);
  return pcm;
}

std::vector<float> decoded(const std::vector<uint8_t>& ogg) {
  std::vector<float> pcm;
  int32_t channels = 0, rate = 0;
  std::string error;
  platform::media::VorbisFile::decodeAll(std::make_shared<const std::vector<uint8_t>>(ogg), pcm, channels, rate,
                                         error);
  return pcm;
}

const Tracks& tracks() {
  static const Tracks made = [] {
    Tracks t;
    t.instOgg = platform::media::VorbisEncoder::encode(noise(1), 1, kRate);
    t.voicesOgg = platform::media::VorbisEncoder::encode(noise(2), 1, kRate);
    t.inst = decoded(t.instOgg);
    t.voices = decoded(t.voicesOgg);
    return t;
  }();
  return made;
}

// The loopback device mixed as a sound card mixes: a period whenever its
// time comes, whatever the game is doing; the output's left side is kept
// (mono tracks sound alike on both sides).
struct SoundCard {
  SoundCard() {
    std::string error;
    auto opened = platform::media::OpenALDevice::openLoopback(kRate, error);
    EXPECT_TRUE(opened) << error;
    device = opened.get();
    platform::media::SoundMixer::useDevice(std::move(opened));
  }
  ~SoundCard() { platform::media::SoundMixer::useDevice(std::make_unique<platform::media::SilentDevice>()); }
  SoundCard(const SoundCard&) = delete;
  SoundCard& operator=(const SoundCard&) = delete;

  // Mixes every period due by `ms` of the card's clock.
  void runTo(int64_t ms) {
    std::vector<float> stereo(static_cast<size_t>(kPeriod) * 2);
    while ((mixed + kPeriod) * 1000 <= ms * kRate) {
      if (device) device->render(stereo.data(), kPeriod);
      for (int32_t i = 0; i < kPeriod; ++i) out.push_back(stereo[2 * i]);
      mixed += kPeriod;
    }
  }

  platform::media::OpenALDevice* device = nullptr;
  std::vector<float> out;
  int64_t mixed = 0;
};

// Where the two tracks sit in the output: output frame n plays instrumental
// frame n - inst and vocal frame n - vocals.
struct Placement {
  int64_t inst;
  int64_t vocals;
};

float sampleOf(const std::vector<float>& track, int64_t frame) {
  return frame >= 0 && frame < static_cast<int64_t>(track.size()) ? track[static_cast<size_t>(frame)] : 0.0f;
}

bool explains(const std::vector<float>& out, int64_t n, Placement p) {
  const float expected = sampleOf(tracks().inst, n - p.inst) + sampleOf(tracks().voices, n - p.vocals);
  return std::abs(out[static_cast<size_t>(n)] - expected) <= 1e-6f;
}

// The first output frame in [from, to) that `p` does not explain; `to` when it explains them all.
int64_t firstUnexplained(const std::vector<float>& out, int64_t from, int64_t to, Placement p) {
  for (int64_t n = from; n < to; ++n)
    if (!explains(out, n, p)) return n;
  return to;
}

// The offset in [lo, hi] at which `track` lines up best with the output
// over `len` frames from `at` (the other track is noise to it).
int64_t bestOffset(const std::vector<float>& out, const std::vector<float>& track, int64_t at, int64_t len,
                   int64_t lo, int64_t hi) {
  int64_t best = lo;
  double bestScore = -1e30;
  const float* o = out.data() + at;
  const auto size = static_cast<int64_t>(track.size());
  for (int64_t d = lo; d <= hi; ++d) {
    const int64_t first = std::max<int64_t>(0, d - at), last = std::min(len, size - (at - d));
    const float* t = track.data() + (at - d);
    double score = 0;
    for (int64_t i = first; i < last; ++i) score += o[i] * t[i];
    if (score > bestScore) {
      bestScore = score;
      best = d;
    }
  }
  return best;
}

// The placement that explains the output around `at`, searched within
// `reach` frames of `near` for each track.
std::optional<Placement> placementAt(const std::vector<float>& out, int64_t at, Placement near, int64_t reach) {
  constexpr int64_t kWindow = 2048;
  if (at + kWindow > static_cast<int64_t>(out.size())) return std::nullopt;
  Placement p{bestOffset(out, tracks().inst, at, kWindow, near.inst - reach, near.inst + reach),
              bestOffset(out, tracks().voices, at, kWindow, near.vocals - reach, near.vocals + reach)};
  if (firstUnexplained(out, at, at + kWindow, p) != at + kWindow) return std::nullopt;
  return p;
}

// Stretches of output from `from` to `to` that one placement does not
// explain (each begins with a seam: a repeat, skip, hole or move of a
// track), counted by 64-frame blocks; for the failure messages.
int32_t seamsIn(const std::vector<float>& out, int64_t from, int64_t to, Placement p) {
  int32_t seams = 0;
  bool inSeam = false;
  for (int64_t n = from; n + 64 <= to; n += 64) {
    const bool bad = firstUnexplained(out, n, n + 64, p) != n + 64;
    if (bad && !inSeam) ++seams;
    inSeam = bad;
  }
  return seams;
}

class PlayStateVocalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldTimer = platform::app::Lib::setTimeSource([this] { return game.now; });
    platform::media::AudioClock::set_source([this] { return static_cast<double>(game.now) / 1000.0; });
    Paths::currentModDirectory = "";
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = 1;
    PlayerSettings::reset();
    PlayerSettings::init();
    // The song's own tracks give way to the noises (mod files come first).
    const std::string songs = std::string("mods/songs/") + kFolder;
    std::filesystem::create_directories(songs);
    std::ofstream(songs + "/Inst.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(tracks().instOgg.data()), static_cast<std::streamsize>(tracks().instOgg.size()));
    std::ofstream(songs + "/Voices.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(tracks().voicesOgg.data()),
               static_cast<std::streamsize>(tracks().voicesOgg.size()));
  }
  void TearDown() override {
    if (flixel::FlxG::sound && flixel::FlxG::sound->defaultSoundGroup)
      flixel::FlxG::sound->defaultSoundGroup->set_volume(1);
    PlayerSettings::reset();
    platform::media::AudioClock::set_source(nullptr);
    platform::app::Lib::setTimeSource(oldTimer);
    PlayState::SONG = platform::rt::Value();
    PlayState::storyDifficulty = 0;
  }

  // Song play in bot play up to the song's start, the count-in sounds (the
  // default sound group's) silent so that the output holds the two tracks only.
  Ref<PlayState> startSong() {
    PlayState::SONG = Song::loadFromJson(kFolder, kFolder);
    auto state = game.show(make<PlayState>());
    state->cpuControlled = true;
    flixel::FlxG::sound->defaultSoundGroup->set_volume(0);
    for (int32_t i = 0; i < 2000 && state->startingSong; ++i) frame(20);
    return state;
  }
  // `ms` of the card's mixing, then the platform's frame: the mixer's
  // refill and the game's update.
  void frame(int32_t ms) {
    card.runTo(game.now + ms);
    game.now += ms;
    platform::media::SoundMixer::poll();
    game.game->onEnterFrame(nullptr);
  }
  // The game stopped for `ms` while the card mixed on.
  void stall(int32_t ms) {
    card.runTo(game.now + ms);
    game.now += ms;
  }
  int32_t randomFrame() { return frameLength(random); }
  // Where the two tracks sit once the song has begun: searched near the
  // first sound after the count-in.
  std::optional<Placement> songPlacement() const {
    int64_t first = 0;
    while (first < static_cast<int64_t>(card.out.size()) && card.out[static_cast<size_t>(first)] == 0) ++first;
    return placementAt(card.out, first + 8192, Placement{first, first}, 2048);
  }

  gametest::LinkedContentFolder content;
  SoundCard card;
  screentest::ScreenTestGame game;
  gametest::TraceCapture traces;
  platform::app::Lib::TimeSource oldTimer;
  std::mt19937 random{79};
  std::uniform_int_distribution<int32_t> frameLength{8, 40};
};

// Sixty seconds of song at frames of 8 to 40 ms: the vocals play with the
// instrumental to the sample from the first frame to the last, and song
// play never resyncs. Then the game stalls for a second (the card mixing
// on, both queues running dry): at most one realignment, after which both
// tracks go on from where they stopped, aligned to within a millisecond.
TEST_F(PlayStateVocalsTest, TheVocalsPlayWithTheMusicToTheSampleAtUnevenFramesAndAgainAfterAStall) {
  auto state = startSong();
  ASSERT_FALSE(state->startingSong);
  auto music = flixel::FlxG::sound->music;
  ASSERT_TRUE(music && music->get_playing() && state->vocals && state->vocals->get_playing());
  const int32_t resyncsAtStart = state->get_resyncCount();
  while (Conductor::songPosition < 60000 && !state->endingSong) frame(randomFrame());
  EXPECT_EQ(state->get_resyncCount(), resyncsAtStart) << "steady frames never resync";
  const int64_t stallAt = card.mixed;
  stall(1000);
  const int32_t resyncsBeforeStall = state->get_resyncCount();
  while (Conductor::songPosition < 65000 && !state->endingSong) frame(randomFrame());
  EXPECT_LE(state->get_resyncCount() - resyncsBeforeStall, 1) << "one realignment after the stall at most";
  ASSERT_FALSE(state->endingSong);

  const std::vector<float>& out = card.out;
  const auto placed = songPlacement();
  ASSERT_TRUE(placed) << "the output is the two tracks";
  EXPECT_EQ(placed->vocals, placed->inst) << "both began on the same mix";
  const Placement steady = *placed;
  const int64_t start = steady.inst;
  const int64_t firstSeam = firstUnexplained(out, start, stallAt, steady);
  EXPECT_EQ(firstSeam, stallAt) << "the output stops being the two tracks aligned at "
                                << static_cast<double>(firstSeam - start) * 1000 / kRate << " ms of song; stretches off it: "
                                << seamsIn(out, start, stallAt, steady);

  // The stall: both tracks played on until their queues ran dry, then
  // nothing until the game came back.
  const int64_t dry = firstUnexplained(out, stallAt, static_cast<int64_t>(out.size()), steady);
  int64_t back = dry;
  while (back < static_cast<int64_t>(out.size()) && out[static_cast<size_t>(back)] == 0) ++back;
  ASSERT_GT(back, dry) << "a hole where the queues ran dry";
  const int64_t end = static_cast<int64_t>(out.size()) - 4096;
  ASSERT_GT(end, back + kRate);
  // Half a second after the game came back, the placement that holds to the end.
  const int64_t hole = back - dry;
  auto after = placementAt(out, back + kRate / 2, Placement{start + hole, start + hole}, kRate / 2);
  ASSERT_TRUE(after) << "the two tracks explain the output again after the stall";
  EXPECT_LE(std::abs(after->vocals - after->inst), kAlignedFrames) << "aligned within 1 ms after the stall";
  EXPECT_EQ(after->inst, start + hole) << "the instrumental went on from the frame where it ran dry";
  EXPECT_EQ(firstUnexplained(out, back + kRate / 2, end, *after), end) << "no seam to the end";
  // Back to where the tracks came back: nothing, or one move of the vocals.
  int64_t holds = back + kRate / 2;
  while (holds > back && explains(out, holds - 1, *after)) --holds;
  if (holds > back) {
    auto before = placementAt(out, back, Placement{after->inst, after->vocals}, kRate / 2);
    ASSERT_TRUE(before) << "one placement explains the output from the tracks' return to the realignment";
    EXPECT_EQ(before->inst, after->inst);
    EXPECT_EQ(firstUnexplained(out, back, holds, *before), holds) << "a single move of the vocals";
    EXPECT_LE(holds - back, 2 * kPeriod) << "the realignment came with the game's first frame back";
  }
}

// resyncVocals called at random moments (between any two frames, at any
// point of the card's period) leaves the output exactly the two tracks
// aligned; vocals put off by a set time (a new playback) come back to the
// instrumental's sample at the resync, ahead or behind, within the queue or
// beyond it.
TEST_F(PlayStateVocalsTest, ResyncingTheVocalsAtAnyMomentLeavesNoSeamAndPutsDisplacedVocalsBackToTheSample) {
  auto state = startSong();
  ASSERT_FALSE(state->startingSong);
  std::bernoulli_distribution resyncNow(1.0 / 25);
  int32_t calls = 0;
  const int32_t resyncsAtStart = state->get_resyncCount();
  while (Conductor::songPosition < 20000 && !state->endingSong) {
    frame(randomFrame());
    if (resyncNow(random)) {
      state->resyncVocals();
      ++calls;
    }
  }
  ASSERT_GT(calls, 10);
  EXPECT_EQ(state->get_resyncCount() - resyncsAtStart, calls);
  const auto placed = songPlacement();
  ASSERT_TRUE(placed) << "the output is the two tracks";
  const Placement steady = *placed;
  EXPECT_EQ(steady.vocals, steady.inst);
  const int64_t start = steady.inst;
  const int64_t calmEnd = card.mixed;
  EXPECT_EQ(firstUnexplained(card.out, start, calmEnd, steady), calmEnd)
      << "stretches off the alignment: " << seamsIn(card.out, start, calmEnd, steady);

  struct Displaced {
    double ms;
    int64_t resyncedAt = 0;  // the output frame of the next mix after the resync
    int64_t until = 0;
  };
  std::vector<Displaced> cases = {{37}, {-60}, {600}, {-450}};
  for (Displaced& c : cases) {
    auto vocals = state->vocals;
    ASSERT_TRUE(vocals && vocals->get_playing());
    vocals->set_time(vocals->get_time() + c.ms);
    for (int32_t i = 0; i < 12; ++i) frame(randomFrame());
    state->resyncVocals();
    c.resyncedAt = card.mixed;
    for (int32_t i = 0; i < 60; ++i) frame(randomFrame());
    c.until = card.mixed;
  }
  ASSERT_FALSE(state->endingSong);
  for (const Displaced& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_NE(firstUnexplained(card.out, c.resyncedAt - kPeriod, c.resyncedAt, steady), c.resyncedAt)
        << "displaced before the resync";
    EXPECT_EQ(firstUnexplained(card.out, c.resyncedAt, c.until, steady), c.until)
        << "back on the instrumental's sample from the next mix on";
  }
}

}  // namespace vocals_test
