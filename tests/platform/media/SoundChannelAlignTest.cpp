// Tracks meant to sound together (a song's music and its vocals): started
// on the same mix of the output, and one put back on the other's sample
// without a new playback. On the loopback device the played frames are the
// frames rendered, so "the same sample" is checked exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/media/AudioTestSupport.h"
#include "platform/media/SilentDevice.h"
#include "platform/media/SoundChannel.h"

// A namespace of its own: the file shares a unity batch with other tests.
namespace sound_align_test {

using namespace testing_media;
using platform::media::Sound;
using platform::media::SoundChannel;
using platform::media::SoundMixer;
using platform::rt::Ref;

constexpr int32_t kStep = 1024;
// Half a frame, in ms: two positions this close name the same sample.
constexpr double kHalfFrameMs = 500.0 / kRate;

// The game running: a poll (refill, completions) before each mix.
void play(Loopback& loop, double seconds) {
  for (int64_t done = 0; done < static_cast<int64_t>(seconds * kRate); done += kStep) {
    SoundMixer::poll();
    loop.render(kStep);
  }
  SoundMixer::poll();
}

// Above 8 s a sound streams from its file; a whole one plays as one static buffer.
Ref<Sound> track(double hz, bool whole) {
  Ref<Sound> sound = toneSound(12.0, hz);
  return whole ? Sound::decodedWhole(sound) : sound;
}

// Channels started inside a Together scope begin on one mix, although the
// output mixed between their starts; started apart, the first is ahead by
// what was mixed in between.
TEST(SoundMixerTogether, ChannelsStartedTogetherBeginOnTheSameMix) {
  for (bool together : {true, false}) {
    SCOPED_TRACE(together);
    Loopback loop;
    Ref<SoundChannel> streamed, whole, last;
    {
      std::unique_ptr<SoundMixer::Together> scope;
      if (together) scope = std::make_unique<SoundMixer::Together>();
      streamed = track(440, false)->play(0);
      loop.render(3000);
      whole = track(660, true)->play(0);
      loop.render(2000);
      last = track(550, false)->play(0);
    }
    ASSERT_TRUE(streamed && whole && last);
    ASSERT_TRUE(whole->get_isStatic());
    play(loop, 0.5);
    const int64_t ahead = together ? 0 : 5000;
    EXPECT_EQ(streamed->rawFrames() - last->rawFrames(), ahead);
    EXPECT_EQ(whole->rawFrames() - last->rawFrames(), together ? 0 : 2000);
    EXPECT_EQ(SoundMixer::get_playingCount(), 3);
  }
}

// A scope nested in another starts nothing; a channel stopped before the
// scope ends does not start.
TEST(SoundMixerTogether, OnlyTheOutermostScopeStartsAndAStoppedChannelStaysStopped) {
  Loopback loop;
  Ref<SoundChannel> kept, dropped;
  {
    SoundMixer::Together outer;
    {
      SoundMixer::Together inner;
      kept = track(440, false)->play(0);
    }
    loop.render(kStep);
    EXPECT_EQ(kept->rawFrames(), 0) << "still waiting";
    dropped = track(660, false)->play(0);
    dropped->stop();
  }
  play(loop, 0.2);
  EXPECT_GT(kept->rawFrames(), 0);
  EXPECT_FALSE(dropped->get_playing());
  EXPECT_EQ(SoundMixer::get_playingCount(), 1);
}

struct AlignCase {
  bool whole;
  double offMs;  // where the follower plays, against the leader
};

class SoundChannelAlign : public ::testing::TestWithParam<AlignCase> {};

// A follower put off by some milliseconds (ahead or behind, within the
// data it holds or beyond it) plays the leader's sample from the next mix
// on, on the same playback, and stays there.
TEST_P(SoundChannelAlign, AFollowerPlaysTheLeadersSampleOnItsOwnPlayback) {
  const AlignCase c = GetParam();
  Loopback loop;
  Ref<SoundChannel> leader = track(440, false)->play(3000);
  Ref<SoundChannel> follower = track(330, c.whole)->play(3000 + c.offMs);
  ASSERT_TRUE(leader && follower);
  play(loop, 1.0);
  ASSERT_NEAR(follower->get_position() - leader->get_position(), c.offMs, 1);
  EXPECT_TRUE(follower->alignWith(*leader));
  EXPECT_TRUE(follower->get_playing());
  EXPECT_EQ(follower->get_isStatic(), c.whole);
  for (int32_t i = 0; i < 4; ++i) {
    play(loop, 0.5);
    EXPECT_NEAR(follower->get_position(), leader->get_position(), kHalfFrameMs) << i;
  }
  EXPECT_EQ(SoundMixer::get_playingCount(), 2);
  EXPECT_TRUE(follower->alignWith(*leader)) << "aligned already: nothing to move";
  play(loop, 0.1);
  EXPECT_NEAR(follower->get_position(), leader->get_position(), kHalfFrameMs);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SoundChannelAlign,
                         ::testing::Values(AlignCase{false, 0}, AlignCase{false, 37}, AlignCase{false, -60},
                                           AlignCase{false, 600}, AlignCase{false, -450}, AlignCase{true, 37},
                                           AlignCase{true, -600}));

// Nothing to align with: a leader that stopped, or one past the follower's
// end. The follower plays on where it was.
TEST(SoundChannelAlign, NothingMovesWithoutALeaderPlayingWithinTheFollowersLength) {
  Loopback loop;
  Ref<Sound> shortTrack = toneSound(2.0, 330);
  Ref<SoundChannel> follower = shortTrack->play(500);
  Ref<SoundChannel> beyond = track(440, false)->play(5000);
  Ref<SoundChannel> stopped = track(550, false)->play(500);
  play(loop, 0.2);
  stopped->stop();
  const double at = follower->get_position();
  const int64_t rendered = loop.rendered;
  EXPECT_FALSE(follower->alignWith(*stopped));
  EXPECT_FALSE(follower->alignWith(*beyond));
  EXPECT_FALSE(follower->alignWith(*follower));
  play(loop, 0.1);
  EXPECT_NEAR(follower->get_position(), at + static_cast<double>(loop.rendered - rendered) * 1000 / kRate, kHalfFrameMs);
}

// The silent device keeps time without mixing: an aligned follower's
// position is the leader's there too.
TEST(SoundChannelAlign, OnTheSilentDeviceTheFollowerTakesTheLeadersPosition) {
  FakeClock clock;
  SoundMixer::useDevice(std::make_unique<platform::media::SilentDevice>());
  Ref<SoundChannel> leader = track(440, false)->play(2000);
  Ref<SoundChannel> follower = track(330, false)->play(2100);
  clock.now += 0.5;
  SoundMixer::poll();
  EXPECT_TRUE(follower->alignWith(*leader));
  clock.now += 0.5;
  SoundMixer::poll();
  EXPECT_NEAR(follower->get_position(), leader->get_position(), 1);
  EXPECT_NEAR(leader->get_position(), 3000, 1);
  SoundMixer::stopAll();
}

}  // namespace sound_align_test
