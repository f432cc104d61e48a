// Playbacks through a stalled main thread: the loopback mixes on while
// nobody refills or polls (a busy machine, a dragged window, a debugger), so
// the time of a stall is the frames rendered meanwhile and no test sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "platform/display/Event.h"
#include "platform/media/AudioTestSupport.h"
#include "platform/media/SilentDevice.h"
#include "platform/media/SoundChannel.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Trace.h"

namespace {

using namespace testing_media;
using platform::media::Sound;
using platform::media::SoundChannel;
using platform::media::SoundMixer;
using platform::rt::Ref;

constexpr int32_t kStep = 1024;

struct Completions {
  explicit Completions(const Ref<SoundChannel>& channel) {
    channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                              platform::rt::Callable::from([this](Ref<platform::display::Event>) { ++count; }));
  }
  int32_t count = 0;
};

// The game running: a poll (refill, completions) before each mix.
void play(Loopback& loop, double seconds) {
  for (int64_t done = 0; done < static_cast<int64_t>(seconds * kRate); done += kStep) {
    SoundMixer::poll();
    loop.render(kStep);
  }
  SoundMixer::poll();
}

// The game stopped: the mixer goes on alone.
void stall(Loopback& loop, double seconds) {
  for (int64_t done = 0; done < static_cast<int64_t>(seconds * kRate); done += kStep) loop.render(kStep);
}

struct StallCase {
  const char* name;
  double seconds;  // the sound's length: above 8 s it streams from its file
  bool whole;      // decoded whole, played as one static buffer
  int32_t loops;
  double stallSeconds;
};

class SoundChannelStall : public ::testing::TestWithParam<StallCase> {};

// A sound played for 1 s, the stall, then on to the end. The position moves on by no more than the
// stall, never to the end; every frame of the sound is still heard; the
// playback completes once, at its end.
TEST_P(SoundChannelStall, NeitherEndsNorJumpsPastTheStallAndCompletesOnceAtTheEnd) {
  const StallCase& c = GetParam();
  Loopback loop;
  Ref<Sound> tone = toneSound(c.seconds, 440, 1);
  Ref<Sound> sound = c.whole ? Sound::decodedWhole(tone) : tone;
  Ref<SoundChannel> channel = sound->play(0, c.loops);
  ASSERT_TRUE(channel);
  ASSERT_EQ(sound->get_isStreamed(), !c.whole && c.seconds > Sound::STREAM_ABOVE_SECONDS);
  ASSERT_EQ(channel->get_isStatic(), c.whole && c.loops == 0);
  Completions done(channel);
  const double soundMs = sound->get_length() * (1 + c.loops);

  // A looped sound stalls early in its first pass, so that its position does not wrap.
  const double firstSeconds = c.loops > 0 ? 0.25 : 1.0;
  play(loop, firstSeconds);
  const double before = channel->get_position();
  const int64_t renderedBefore = loop.rendered;
  stall(loop, c.stallSeconds);
  const double stalledMs = static_cast<double>(loop.rendered - renderedBefore) * 1000 / kRate;
  const double during = channel->get_position();
  SoundMixer::poll();  // the first poll after the stall
  const double after = channel->get_position();
  EXPECT_EQ(done.count, 0) << "ended by the stall";
  EXPECT_GE(during, before - 1);
  EXPECT_LE(during - before, stalledMs + 25) << "jumped past the stall";
  EXPECT_NEAR(after, during, 25);
  EXPECT_TRUE(channel->get_playing());

  // Heard from the start: the first part, what played during the stall,
  // and from the poll after it to the end.
  const double heardBeforeEnd = static_cast<double>(renderedBefore) * 1000 / kRate + (during - before);
  const int64_t renderedAfterStall = loop.rendered;
  play(loop, 0.5);
  const double later = channel->get_position();
  EXPECT_NEAR(later - after, static_cast<double>(loop.rendered - renderedAfterStall) * 1000 / kRate, 30)
      << "plays on from where it was";
  EXPECT_EQ(done.count, 0);
  for (int32_t i = 0; i < 300 && done.count == 0; ++i) play(loop, 0.1);
  const double tailMs = static_cast<double>(loop.rendered - renderedAfterStall) * 1000 / kRate;
  EXPECT_EQ(done.count, 1);
  EXPECT_GE(heardBeforeEnd + tailMs, soundMs - 30) << "ended before the whole sound was heard";
  EXPECT_LE(heardBeforeEnd + tailMs, soundMs + 250) << "ended late";
  if (c.loops == 0) {
    EXPECT_NEAR(channel->get_position(), soundMs, 30);
  }
  play(loop, 0.5);
  EXPECT_EQ(done.count, 1) << "completes once";
  EXPECT_EQ(SoundMixer::get_playingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stalls, SoundChannelStall,
                         ::testing::Values(StallCase{"streamed_300ms", 9, false, 0, 0.3},
                                           StallCase{"streamed_1s", 9, false, 0, 1.0},
                                           StallCase{"streamed_5s", 9, false, 0, 5.0},
                                           StallCase{"queued_1s", 3, false, 0, 1.0},
                                           StallCase{"whole_300ms", 3, true, 0, 0.3},
                                           StallCase{"whole_1s", 3, true, 0, 1.0},
                                           StallCase{"whole_5s", 9, true, 0, 5.0},
                                           StallCase{"looped_1s", 2, false, 2, 1.0},
                                           StallCase{"looped_5s", 2, false, 2, 5.0},
                                           StallCase{"looped_streamed_1s", 9, false, 1, 1.0}),
                         [](const ::testing::TestParamInfo<StallCase>& info) { return std::string(info.param.name); });

// A stall that ends while the queue still holds sound: the mixer never ran
// dry, so nothing restarts and the position is the rendered time.
TEST(SoundChannel, AStallShorterThanTheQueuePlaysThrough) {
  Loopback loop;
  Ref<Sound> sound = toneSound(3.0, 440, 1);
  Ref<SoundChannel> channel = sound->play();
  play(loop, 0.5);
  stall(loop, 0.25);
  SoundMixer::poll();
  EXPECT_NEAR(channel->get_position(), static_cast<double>(loop.rendered) * 1000 / kRate, 25);
}

// An output that went away: the sounds play on where they were, on a new
// output or the silent one, with one trace line.
class UnpluggableDevice : public platform::media::SilentDevice {
 public:
  bool get_isConnected() const override { return connected; }
  const std::string& get_name() const override { return name; }
  bool connected = true;
  std::string name = "headphones";
};

TEST(SoundChannel, ALostOutputHandsItsSoundsOnWhereTheyWere) {
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "whole" : "streamed");
    FakeClock clock;
    testsupport::TraceCapture traces;
    auto owned = std::make_unique<UnpluggableDevice>();
    UnpluggableDevice* device = owned.get();
    SoundMixer::useDevice(std::move(owned));
    Ref<Sound> tone = toneSound(9.0, 440, 1);
    Ref<Sound> sound = whole ? Sound::decodedWhole(tone) : tone;
    Ref<SoundChannel> channel = sound->play();
    Completions done(channel);
    for (int32_t i = 0; i < 100; ++i) {  // 2 s
      clock.now += 0.02;
      SoundMixer::poll();
    }
    const double before = channel->get_position();
    EXPECT_NEAR(before, 2000, 25);
    device->connected = false;
    SoundMixer::poll();
    EXPECT_NE(&SoundMixer::get_device(), device);
    EXPECT_TRUE(SoundMixer::get_device().get_isConnected());
    EXPECT_TRUE(channel->get_playing());
    EXPECT_NEAR(channel->get_position(), before, 60) << "plays on from where it was";
    EXPECT_EQ(done.count, 0);
    ASSERT_EQ(testsupport::traces().size(), 1u);
    EXPECT_NE(testsupport::traces()[0].find("\"headphones\" was lost"), std::string::npos) << testsupport::traces()[0];
    SoundMixer::poll();
    EXPECT_EQ(testsupport::traces().size(), 1u) << "one line";
    EXPECT_EQ(SoundMixer::get_playingCount(), 1);
    SoundMixer::useDevice(std::make_unique<platform::media::SilentDevice>());
  }
}

}  // namespace
