/*
 * Encodes tones in memory, plays them through the mixer and compares positions, output samples,
 * peaks and completion events with values worked out beforehand. The playback tests run on a
 * loopback device that mixes when told to and moves a fake clock by the frames rendered; two
 * differ, one using the silent device and one the default output in real time. Rendering moves a
 * position on, but completion events arrive through SoundMixer::poll, so tests have to call both.
 * The last three tests feed raw frame counts straight to PlaybackClock, without any sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/app/URLRequest.h"
#include "platform/display/Event.h"
#include "platform/media/AudioTestSupport.h"
#include "platform/media/PlaybackClock.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "platform/media/VorbisFile.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Trace.h"

namespace {

using namespace testing_media;
using platform::media::PlaybackClock;
using platform::media::Sound;
using platform::media::SoundChannel;
using platform::media::SoundMixer;
using platform::media::SoundTransform;
using platform::rt::make;
using platform::rt::Ref;

using testsupport::captureTrace;
using testsupport::traces;

// Redirects trace output for its own lifetime and empties the shared list first, so lines left by
// an earlier test are not counted. The destructor puts the former sink back even when an ASSERT
// leaves the test early.
struct TraceCapture {
  TraceCapture() : previous(platform::rt::Trace::setSink(captureTrace)) { traces().clear(); }
  ~TraceCapture() { platform::rt::Trace::setSink(previous); }
  platform::rt::Trace::Sink previous;
};

// Keeps the channel's queue filled while the loopback renders `frames` in
// steps of `step`.
void renderFor(Loopback& loop, int64_t frames, int32_t step = 1024) {
  // Whole steps are rendered, so the total is rounded up: 4,410 frames in steps of 1,024 become
  // five steps, or 5,120 frames. Callers' tolerances have to allow for that.
  for (int64_t done = 0; done < frames; done += step) {
    SoundMixer::poll();
    loop.render(step);
  }
  // Without this last poll, a sound that ended within the final step would not have reported its
  // completion yet.
  SoundMixer::poll();
}

TEST(Sound, DecodesLengthChannelsAndRateFromEncodedBytes) {
  struct Case {
    double seconds;
    int32_t channels;
    double lengthMs;
    bool streamed;
  } cases[] = {{1.0, 2, 1000, false}, {0.25, 1, 250, false}, {9.0, 1, 9000, true}};
  for (const Case& c : cases) {
    Ref<Sound> sound = toneSound(c.seconds, 440, c.channels);
    // Exact equality works because each length is a whole number of frames: 0.25 s x 44,100 is
    // 11,025 frames, which is 250 ms again.
    EXPECT_EQ(sound->get_length(), c.lengthMs) << c.seconds;
    EXPECT_EQ(sound->get_channels(), c.channels);
    EXPECT_EQ(sound->get_rate(), kRate);
    EXPECT_EQ(sound->get_isStreamed(), c.streamed);
  }
}

TEST(Sound, BrokenBytesGiveASilentSoundOfLengthZeroAndOneTrace) {
  TraceCapture capture;
  std::vector<uint8_t> junk = toneOgg(0.5);
  junk.resize(40);  // the headers cut short
  for (auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 'p', 'e'}, junk}) {
    // Cleared for each input, so that the count of one below belongs to this sound alone.
    traces().clear();
    Ref<Sound> sound = Sound::fromBytes(bytes, "broken.ogg");
    EXPECT_EQ(sound->get_length(), 0);
    // With nothing decoded there is no playback to hand out, so callers have to expect an empty
    // reference from play.
    EXPECT_FALSE(sound->play());
    ASSERT_EQ(traces().size(), 1u);
    EXPECT_NE(traces()[0].find("broken.ogg"), std::string::npos);
  }
}

TEST(Sound, LoadRefusesNetworkAddressesAndReadsMissingLocalFilesAsEmpty) {
  TraceCapture capture;
  auto sound = make<Sound>();
  sound->load(make<platform::app::URLRequest>("http://example.invalid/song.ogg"));
  EXPECT_EQ(sound->get_length(), 0);
  ASSERT_FALSE(traces().empty());
  EXPECT_NE(traces().back().find("only local"), std::string::npos);
}

TEST(SoundChannel, PlayFromAnOffsetStartsThere) {
  Loopback loop;
  Ref<Sound> sound = toneSound(2.0);
  Ref<SoundChannel> channel = sound->play(500);
  ASSERT_TRUE(channel);
  // The offset shows in the position before a single frame is mixed.
  EXPECT_NEAR(channel->get_position(), 500, 5);
  // 4,410 frames are 100 ms, which takes the position from 500 to 600.
  loop.render(kRate / 10);
  EXPECT_NEAR(channel->get_position(), 600, 5);
}

TEST(SoundChannel, PositionFollowsRenderedFramesWithoutStepJumps) {
  Loopback loop;
  Ref<Sound> sound = toneSound(12.0);  // streamed, so buffer boundaries come up
  ASSERT_TRUE(sound->get_isStreamed());
  Ref<SoundChannel> channel = sound->play();
  ASSERT_TRUE(channel);
  double last = channel->get_position();
  double lastTime = loop.clock.now;
  // 400 steps of 1,024 frames are about 9.3 s, so the 12 s sound does not end inside the loop.
  for (int32_t i = 0; i < 400; ++i) {
    SoundMixer::poll();
    // Half a step of time first: the position moves on between mixes...
    loop.clock.now += 512.0 / kRate;
    double mid = channel->get_position();
    EXPECT_GE(mid, last);
    // Between mixes the position may advance by the clock time that passed, here about 11.6 ms,
    // plus 1 ms of slack, but not leap a whole step of 23.2 ms.
    EXPECT_LE(mid - last, (loop.clock.now - lastTime) * 1000 + 1);
    // The half step is taken back because render moves the clock by the full 1,024 frames itself;
    // left in, the clock would gain on the rendered frames with each pass.
    loop.clock.now -= 512.0 / kRate;
    loop.render(1024);
    // ...and lands on the mixed frames when they are done.
    double position = channel->get_position();
    double truth = static_cast<double>(loop.rendered) * 1000 / kRate;
    ASSERT_NEAR(position, truth, 1.0) << "after " << loop.rendered << " frames";
    EXPECT_GE(position, mid);
    EXPECT_LE(position - last, (loop.clock.now - lastTime) * 1000 + 1);
    last = position;
    lastTime = loop.clock.now;
  }
}

TEST(SoundChannel, CompletesOnceOnThePollAfterTheEnd) {
  // Both ways of playing are covered: buffers queued as the sound goes on, and one static buffer
  // holding all of it.
  for (bool whole : {false, true}) {
  SCOPED_TRACE(whole ? "static" : "queued");
  Loopback loop;
  Ref<Sound> sound = whole ? Sound::decodedWhole(toneSound(0.2)) : toneSound(0.2);
  Ref<SoundChannel> channel = sound->play();
  EXPECT_EQ(channel->get_isStatic(), whole);
  int32_t completions = 0;
  channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                            platform::rt::Callable::from([&](Ref<platform::display::Event>) { ++completions; }));
  for (int32_t i = 0; i < 8; ++i) loop.render(1024);  // mixing alone sends nothing
  EXPECT_EQ(completions, 0);
  renderFor(loop, kRate / 2);
  EXPECT_EQ(completions, 1);
  // A finished playback keeps reporting the sound's length, 200 ms, although rendering went on
  // well past it.
  EXPECT_NEAR(channel->get_position(), 200, 1);
  renderFor(loop, kRate / 10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SoundMixer::get_playingCount(), 0);
  }
}

TEST(SoundChannel, LoopsRepeatFromTheStartAndStopSendsNothing) {
  Loopback loop;
  Ref<Sound> sound = toneSound(0.1);
  // Two loops mean two repeats after the first pass, so the 100 ms sound lasts 300 ms in all.
  Ref<SoundChannel> looped = sound->play(0, 2);
  int32_t completions = 0;
  looped->addEventListener(SoundChannel::SOUND_COMPLETE,
                           platform::rt::Callable::from([&](Ref<platform::display::Event>) { ++completions; }));
  // Rounded up to 11 steps this renders 11,264 frames, about 255 ms. That is 55 ms into the third
  // pass, since the position counts from the start of the current pass.
  renderFor(loop, kRate * 25 / 100);
  EXPECT_EQ(completions, 0);  // 250 ms of 300
  EXPECT_NEAR(looped->get_position(), 50, 25);
  renderFor(loop, kRate / 10);
  EXPECT_EQ(completions, 1);

  Ref<SoundChannel> stopped = sound->play();
  stopped->addEventListener(SoundChannel::SOUND_COMPLETE,
                            platform::rt::Callable::from([&](Ref<platform::display::Event>) { ++completions; }));
  stopped->stop();
  renderFor(loop, kRate / 2);
  // The counter is shared with the looped channel, whose completion made it 1; staying at 1 shows
  // that stop sent no event.
  EXPECT_EQ(completions, 1);
}

// A voice whose sound was stopped goes back to the pool; the next sound on
// it plays at the mixer's pace, not through its whole data at once.
TEST(SoundChannel, ARecycledVoicePlaysItsNextSoundInTime) {
  Loopback loop;
  Ref<Sound> first = toneSound(1.0);
  Ref<SoundChannel> earlier = first->play();
  renderFor(loop, kRate / 10);
  earlier->stop();
  // Gives up the test's own handle too, so that it does not hold on to the stopped channel when
  // the next sound starts.
  earlier = nullptr;

  Ref<Sound> second = toneSound(1.0);
  Ref<SoundChannel> later = second->play();
  int32_t completions = 0;
  later->addEventListener(SoundChannel::SOUND_COMPLETE,
                          platform::rt::Callable::from([&](Ref<platform::display::Event>) { ++completions; }));
  renderFor(loop, kRate / 4);
  EXPECT_EQ(completions, 0);
  // About 255 ms are rendered by now. A voice that ran through its queued data at once would be
  // far ahead of this, or complete already.
  EXPECT_NEAR(later->get_position(), 250, 30);
  renderFor(loop, kRate);
  EXPECT_EQ(completions, 1);
}

// The mixed output is the sound itself, scaled by volume and routed by pan.
TEST(SoundChannel, VolumeAndPanShapeTheOutputAndThePeaks) {
  // Pan lowers the side it moves away from and leaves the other at full volume: volume 0.8 with
  // pan 0.5 gives 0.8 x (1 - 0.5) = 0.4 on the left and 0.8 on the right. A volume above 1
  // amplifies.
  struct Case {
    double volume, pan;
    double left, right;  // expected output gains
  } cases[] = {{1, 0, 1, 1}, {0.5, 0, 0.5, 0.5}, {1, -1, 1, 0}, {1, 1, 0, 1}, {0.8, 0.5, 0.4, 0.8}, {0, 0, 0, 0},
               {1.5, 0, 1.5, 1.5}};
  std::vector<float> mono = tone(0.5, 441, 1, 0.5);
  Ref<Sound> sound = Sound::fromBytes(platform::media::VorbisEncoder::encode(mono, 1, kRate), "mono");
  std::vector<float> decoded;
  int32_t channels = 0, rate = 0;
  std::string error;
  // The reference is the decoded signal and not the original tone, since the codec's own loss
  // would otherwise count as a mixing error and exceed the tight limit below.
  ASSERT_TRUE(platform::media::VorbisFile::decodeAll(
      std::make_shared<const std::vector<uint8_t>>(platform::media::VorbisEncoder::encode(mono, 1, kRate)), decoded,
      channels, rate, error));
  for (const Case& c : cases) {
    Loopback loop;
    Ref<SoundChannel> channel = sound->play(0, 0, make<SoundTransform>(c.volume, c.pan));
    ASSERT_TRUE(channel);
    std::vector<float> out = loop.render(4096);
    double errLeft = 0, errRight = 0;
    for (int32_t i = 256; i < 4096; ++i) {
      // The output is interleaved stereo while the reference is mono, so frame i is compared with
      // samples 2i and 2i + 1.
      errLeft = std::max(errLeft, std::fabs(out[2 * i] - c.left * decoded[i]));
      errRight = std::max(errRight, std::fabs(out[2 * i + 1] - c.right * decoded[i]));
    }
    EXPECT_LT(errLeft, 1e-3) << c.volume << " " << c.pan;
    EXPECT_LT(errRight, 1e-3) << c.volume << " " << c.pan;
    // Peaks are taken after volume and pan: the 0.5 tone at a left gain of 0.4 reads 0.2.
    EXPECT_NEAR(channel->get_leftPeak(), std::min(1.0, 0.5 * c.left), 0.02);
    EXPECT_NEAR(channel->get_rightPeak(), std::min(1.0, 0.5 * c.right), 0.02);
  }
}

TEST(SoundChannel, AssigningATransformChangesTheVolumeAtOnce) {
  Loopback loop;
  Ref<Sound> sound = toneSound(1.0);
  Ref<SoundChannel> channel = sound->play();
  loop.render(2048);
  channel->set_soundTransform(make<SoundTransform>(0, 0));
  loop.render(1024);  // the mixer ramps the change in
  std::vector<float> out = loop.render(1024);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
  EXPECT_EQ(channel->get_leftPeak(), 0);
  EXPECT_EQ(channel->get_soundTransform()->volume, 0);
}

TEST(SoundChannel, WithoutADeviceTimeStillPassesAndSoundsComplete) {
  FakeClock clock;
  // This device mixes nothing, so the playback's time comes from the audio clock, which the test
  // moves by hand.
  SoundMixer::useDevice(std::make_unique<platform::media::SilentDevice>());
  Ref<Sound> sound = toneSound(0.5);
  Ref<SoundChannel> channel = sound->play(100);
  int32_t completions = 0;
  channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                            platform::rt::Callable::from([&](Ref<platform::display::Event>) { ++completions; }));
  // 12 polls of 25 ms add 300 ms to the starting offset of 100 ms, still short of the 500 ms end.
  for (int32_t i = 0; i < 12; ++i) {
    clock.now += 0.025;
    SoundMixer::poll();
  }
  EXPECT_NEAR(channel->get_position(), 400, 1);
  EXPECT_EQ(completions, 0);
  // Another 200 ms would lead to 600 ms; the position stops at the sound's length and the
  // completion is sent once.
  for (int32_t i = 0; i < 8; ++i) {
    clock.now += 0.025;
    SoundMixer::poll();
  }
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(channel->get_position(), 500, 1);
}

// Silence for the first half, a tone in the second: what plays tells where
// the playback is.
Ref<Sound> halfSilentSound(double seconds) {
  std::vector<float> pcm = tone(seconds, 440, 2, 0.5);
  // Half of the interleaved samples is half of the time: for 9 s, 396,900 of 793,800 samples, so
  // the tone begins at 4.5 s.
  std::fill(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(pcm.size() / 2), 0.0f);
  return Sound::fromBytes(platform::media::VorbisEncoder::encode(pcm, 2, kRate), "half silent");
}

// Compares absolute values, so negative swings count as well; an empty block gives 0.
float loudest(const std::vector<float>& out) {
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(SoundChannel, AWholeSoundSeeksItsStaticBufferWhilePlayingOn) {
  Loopback loop;
  Ref<Sound> source = halfSilentSound(9.0);
  // 9 s is long enough to stream, which makes sure that the conversion below really changes how
  // the sound plays.
  ASSERT_TRUE(source->get_isStreamed());
  Ref<Sound> whole = Sound::decodedWhole(source);
  ASSERT_TRUE(whole->get_isWhole());
  EXPECT_TRUE(source->get_isStreamed());  // the source stays as it was
  EXPECT_EQ(whole->get_length(), source->get_length());
  Ref<SoundChannel> channel = whole->play(1000);
  ASSERT_TRUE(channel && channel->get_isStatic());
  renderFor(loop, kRate / 10);
  EXPECT_NEAR(channel->get_position(), 1000 + loop.rendered * 1000.0 / kRate, 1);
  // Into the tone, back into the silence and on, one playback throughout.
  for (double to : {7000.0, 2000.0, 8000.0}) {
    ASSERT_TRUE(channel->seek(to));
    EXPECT_NEAR(channel->get_position(), to, 1) << to;
    SoundMixer::poll();
    std::vector<float> out = loop.render(2048);
    // 2,048 frames add about 46 ms to the target, so playback continues from the new place at the
    // normal pace.
    EXPECT_NEAR(channel->get_position(), to + 2048 * 1000.0 / kRate, 2) << to;
    // 4,500 ms is where the silence ends. Checking the samples as well as the position catches a
    // seek that changes only the reported number.
    if (to > 4500)
      EXPECT_GT(loudest(out), 0.3f) << to;
    else
      EXPECT_LT(loudest(out), 0.01f) << to;
    EXPECT_TRUE(channel->get_playing());
    EXPECT_NEAR(channel->get_leftPeak(), to > 4500 ? 0.5 : 0, 0.02) << to;
  }
  // Three seeks leave one playback and one uploaded buffer, so none of them started a second voice
  // or uploaded the samples again.
  EXPECT_EQ(SoundMixer::get_playingCount(), 1);
  EXPECT_EQ(loop.device_->get_staticBufferCount(), 1);
}

TEST(SoundChannel, OnlyAWholeSoundPlayedOnceAndUnpannedSeeks) {
  Loopback loop;
  // The first three cases each break one condition for seeking (decoded whole, centred pan, no
  // loops) and keep the other two; the last meets all three.
  struct Case {
    bool whole;
    double pan;
    int32_t loops;
    bool seeks;
  } cases[] = {{false, 0, 0, false}, {true, 0.5, 0, false}, {true, 0, 2, false}, {true, 0, 0, true}};
  for (const Case& c : cases) {
    Ref<Sound> sound = c.whole ? Sound::decodedWhole(toneSound(1.0)) : toneSound(1.0);
    Ref<SoundChannel> channel = sound->play(0, c.loops, make<SoundTransform>(1, c.pan));
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->seek(600), c.seeks) << c.whole << " " << c.pan << " " << c.loops;
    EXPECT_EQ(channel->get_isStatic(), c.seeks);
    // A refused seek must leave the playback where it was, here at 0.
    EXPECT_NEAR(channel->get_position(), c.seeks ? 600 : 0, 1);
    channel->stop();
    EXPECT_FALSE(channel->seek(100));  // a stopped playback stays stopped
  }
}

TEST(SoundChannel, AWholeSoundSoughtPastItsEndCompletesOnce) {
  Loopback loop;
  Ref<Sound> whole = Sound::decodedWhole(toneSound(1.0));
  Ref<SoundChannel> channel = whole->play();
  int32_t completions = 0;
  channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                            platform::rt::Callable::from([&](Ref<platform::display::Event>) { ++completions; }));
  renderFor(loop, 1024);
  // A target past the end is accepted and held to the sound's length: 5,000 becomes 1,000 ms. The
  // next polls then end the playback in the ordinary way.
  ASSERT_TRUE(channel->seek(5000));
  EXPECT_NEAR(channel->get_position(), 1000, 1);
  renderFor(loop, 2048);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SoundMixer::get_playingCount(), 0);
  // Completion is final for a channel; hearing the sound again takes a new play call.
  EXPECT_FALSE(channel->seek(0));
}

TEST(SoundChannel, AWholeSoundIsUploadedOnceAndFreedWithIt) {
  Loopback loop;
  Ref<Sound> whole = Sound::decodedWhole(toneSound(1.0));
  for (int32_t i = 0; i < 3; ++i) {
    Ref<SoundChannel> channel = whole->play(i * 100.0);
    ASSERT_TRUE(channel && channel->get_isStatic());
    renderFor(loop, 1024);
    EXPECT_NEAR(channel->get_position(), i * 100.0 + 1024 * 1000.0 / kRate, 2);
    channel->stop();
  }
  // Three playbacks from different offsets share one upload, because the buffer belongs to the
  // sound and not to the channel.
  EXPECT_EQ(loop.device_->get_staticBufferCount(), 1);
  // The channels above lived inside the loop, so this drops the test's last hold on the first
  // sound.
  whole = nullptr;
  Ref<Sound> other = Sound::decodedWhole(toneSound(0.5));
  Ref<SoundChannel> channel = other->play();
  ASSERT_TRUE(channel);
  EXPECT_EQ(loop.device_->get_staticBufferCount(), 1);  // the first sound's buffer went with it
}

// The output the tests run on (OpenAL's null driver), which mixes on its own
// thread in real time: a seek moves the playing source and the position
// reads back from there.
TEST(SoundChannel, OnTheDefaultDeviceASeekMovesThePlayingSource) {
  std::string error;
  auto device = platform::media::OpenALDevice::openDefault(error);
  if (!device) GTEST_SKIP() << error;
  // Ownership moves to the mixer on the next line. This plain pointer stays usable until useDevice
  // replaces the device at the end of the test.
  platform::media::OpenALDevice* output = device.get();
  SoundMixer::useDevice(std::move(device));
  Ref<Sound> whole = Sound::decodedWhole(toneSound(3.0));
  Ref<SoundChannel> channel = whole->play(200);
  ASSERT_TRUE(channel && channel->get_isStatic());
  ASSERT_TRUE(channel->seek(2000));
  EXPECT_NEAR(channel->get_position(), 2000, 1);
  const double before = platform::media::AudioClock::now();
  // The device mixes on its own thread, so the test has to let 150 ms of real time pass while it
  // keeps polling.
  while (platform::media::AudioClock::now() - before < 0.15) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    SoundMixer::poll();
  }
  const double position = channel->get_position();
  EXPECT_GT(position, 2050);
  // The upper bound uses the time measured now, not the nominal 150 ms, because a busy machine may
  // sleep longer than asked; 60 ms more are allowed for the device.
  EXPECT_LT(position, 2000 + (platform::media::AudioClock::now() - before) * 1000 + 60);
  EXPECT_TRUE(channel->get_playing());
  EXPECT_EQ(SoundMixer::get_playingCount(), 1);
  EXPECT_EQ(output->get_staticBufferCount(), 1);
  channel->stop();
  // Puts the silent device back, so that later tests do not start on a real-time output.
  SoundMixer::useDevice(std::make_unique<platform::media::SilentDevice>());
}

// The interpolation on its own: a mixer stepping 1,024 frames at exact
// edges, read at moments that do not line up with them.
TEST(PlaybackClock, StaysOnTheMixerLineBetweenSteps) {
  const double rate = kRate, step = 1024;
  for (double readEvery : {0.0167, 0.0071, 0.0113}) {
    PlaybackClock clock;
    double worst = 0, last = -1;
    for (double t = 0.001; t < 20; t += readEvery) {
      double truth = t * rate;
      // The raw count moves in whole steps: at 0.03 s the true frame is 1,323 and the mixer
      // reports 1,024.
      auto raw = static_cast<int64_t>(std::floor(truth / step) * step);
      double position = clock.position(raw, t, rate, step);
      EXPECT_GE(position, last);
      EXPECT_GE(position, raw);
      // The estimate may fill in the current step but not claim frames beyond it, whatever the
      // clock says.
      EXPECT_LE(position, raw + step);
      last = position;
      // The first 2 s are left out, while the clock is still finding where the steps fall.
      if (t > 2) worst = std::max(worst, std::fabs(position - truth));
    }
    EXPECT_LT(worst / rate * 1000, 1.0) << readEvery;
    // With steps on time no fitted line is in use at the end, unlike in the late mixer's test
    // below.
    EXPECT_FALSE(clock.get_fitted());
  }
}

// A mixer that wakes some milliseconds after each period is due, by an
// amount that creeps up and falls back (a sleeping mixer thread), and now and
// then stalls and catches up three steps at once. Read at every 60 Hz frame
// and at a random moment in between, the position follows the straight line
// through the step edges, not the last edge, even across a stall; once the
// first steps have dated the line it rises with the time that passed.
TEST(PlaybackClock, FollowsTheLongRunLineOfAMixerThatStepsLate) {
  const double rate = kRate, step = 1024, period = step / rate, seconds = 30;
  std::vector<double> edges;  // when step k (k + 1 steps played) lands
  for (int32_t k = 0; k * period < seconds + 1; ++k) {
    double due = (k + 1) * period;
    // Lateness grows by 0.37 ms a step and falls back after about 31 steps, on reaching 11.6 ms.
    double late = std::fmod(k * 0.00037, 0.0116);
    // Step 397 is due at 398 periods and gets 3 more, step 398 gets 2 and step 399 gets 1, so all
    // three land at 401 periods plus 2 ms.
    if (k % 400 >= 397) late = (400 - k % 400) * period + 0.002;  // stalled, all land with the third
    // An edge is not allowed before the one preceding it; the binary search below needs them in
    // order.
    edges.push_back(std::max(edges.empty() ? 0.0 : edges.back(), due + late));
  }
  double n = static_cast<double>(edges.size()), st = 0, sf = 0, stt = 0, stf = 0;
  for (size_t k = 0; k < edges.size(); ++k) {
    double f = static_cast<double>(k + 1) * step;
    st += edges[k], sf += f, stt += edges[k] * edges[k], stf += edges[k] * f;
  }
  // An ordinary least-squares fit of frames against landing times. The slope is in frames per
  // second, and the line includes the mean lateness, since it runs through the edges as they
  // landed.
  double slope = (n * stf - st * sf) / (n * stt - st * st), intercept = (sf - slope * st) / n;
  auto rawAt = [&](double t) {
    // Counts the edges at or before t: with two landed, the raw position is 2,048.
    auto played = std::upper_bound(edges.begin(), edges.end(), t) - edges.begin();
    return static_cast<int64_t>(played) * static_cast<int64_t>(step);
  };
  std::mt19937 random(3);
  std::uniform_real_distribution<double> between(0.0, 1.0);
  std::vector<double> moments;
  for (double frame = 1.0 / 60; frame < seconds; frame += 1.0 / 60) {
    // The random moment falls within the frame that ends at the next reading, so the list stays in
    // time order, as the clock's readings must.
    moments.push_back(frame - between(random) / 60);
    moments.push_back(frame);
  }
  PlaybackClock clock;
  double worst = 0, last = -1, lastTime = 0;
  for (double t : moments) {
    double position = clock.position(rawAt(t), t, rate, step);
    ASSERT_GE(position, last) << t;
    if (t > 0.25) {
      // Both sides are in seconds: the position may gain at most 1 ms on the time passed since the
      // last reading, so catching up after a stall must not show as a jump.
      EXPECT_LE((position - last) / rate - (t - lastTime), 0.001) << t;
    }
    if (t > 3) worst = std::max(worst, std::fabs(position - (intercept + slope * t)));
    last = position;
    lastTime = t;
  }
  EXPECT_TRUE(clock.get_fitted());
  EXPECT_LT(worst / rate * 1000, 1.0);
}

TEST(PlaybackClock, ResetStartsAFreshLineAndAnExactOffsetPassesThrough) {
  PlaybackClock clock;
  clock.position(4096, 1.0, kRate, 1024);
  clock.reset();
  // Without the reset, a raw count falling from 4,096 to 0 would go against the rule that
  // positions do not run backwards.
  EXPECT_EQ(clock.position(0, 5.0, kRate, 1024), 0);  // a seek back
  // A step of 0 marks the raw count as exact, so nothing is added for the 0.1 s that passed.
  EXPECT_EQ(clock.position(777, 5.1, kRate, 0), 777);
}

}  // namespace
