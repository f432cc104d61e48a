/*
 * Plays generated tones through FlxSound inside a test game and checks loading, play and pause,
 * seeking, looping, volume, focus, groups and fades. Time passes only through game steps of 20 ms,
 * so frames(10) stands for 200 ms. A sound is updated by those steps when it is in the front end's
 * list, which is where loaded() puts it; tests that need a single recalculation call update(0)
 * themselves. The stall test instead renders the mixer's output by hand, so that playback and game
 * can drift apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/system/FlxSound.h"
#include "engine/system/FlxSoundGroup.h"
#include "engine/system/SoundTestSupport.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Reflection.h"

namespace {

using flixel::FlxG;
using flixel::system::FlxSound;
using flixel::system::FlxSoundGroup;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

struct FlxSoundTest : testing_sound::SoundGameTest {
  // In the front end's list, so that every step updates it.
  Ref<FlxSound> loaded(double seconds = 2.0) {
    auto sound = make<FlxSound>();
    sound->loadEmbedded(Value(testing_media::toneSound(seconds)));
    FlxG::sound->list->add(sound);
    return sound;
  }
};

TEST_F(FlxSoundTest, ANewSoundDoesNotExistAndIgnoresPlay) {
  auto sound = make<FlxSound>();
  EXPECT_FALSE(sound->get_exists());
  EXPECT_FALSE(sound->get_active());
  EXPECT_FALSE(sound->get_visible());
  // Nothing has been loaded, so play must return quietly and not start a channel.
  sound->play();
  EXPECT_FALSE(sound->get_playing());
}

TEST_F(FlxSoundTest, LoadingSetsLengthAndEndTimeAndPlayWithoutEndClearsIt) {
  auto sound = loaded(2.0);
  EXPECT_TRUE(sound->get_exists());
  EXPECT_EQ(sound->get_length(), 2000);
  EXPECT_EQ(sound->endTime, 2000);
  sound->play();
  EXPECT_TRUE(sound->get_playing());
  EXPECT_TRUE(sound->get_active());
  // endTime is optional. Loading sets it to the length, but play without an end argument leaves it
  // without a value, so an end has to be passed to play to take effect.
  EXPECT_FALSE(sound->endTime.has_value());
}

TEST_F(FlxSoundTest, KeysLoadAsSoundsAndMissingOrBrokenOnesStaySilent) {
  struct Case {
    const char* key;
    // A length of 0 marks a key that cannot be loaded. Such a sound still accepts play but does
    // not start, so the length also gives the expected playing state.
    double length;
  } cases[] = {{"assets/sounds/short.ogg", 300}, {"assets/sounds/missing.ogg", 0}, {"assets/sounds/broken.ogg", 0},
               {"../outside.ogg", 0}};
  for (const Case& c : cases) {
    auto sound = make<FlxSound>();
    sound->loadEmbedded(Value(c.key));
    EXPECT_EQ(sound->get_length(), c.length) << c.key;
    sound->play();
    EXPECT_EQ(sound->get_playing(), c.length > 0) << c.key;
  }
}

TEST_F(FlxSoundTest, VolumeIsClampedButTheSetterAnswersItsArgument) {
  auto sound = loaded();
  EXPECT_EQ(sound->set_volume(1.5), 1.5);
  EXPECT_EQ(sound->get_volume(), 1);
  EXPECT_EQ(sound->set_volume(-1), -1);
  EXPECT_EQ(sound->get_volume(), 0);
}

TEST_F(FlxSoundTest, PlayRestartPauseAndResume) {
  auto sound = loaded(3.0);
  sound->play(false, 0, 2500.0);
  frames(10);  // 200 ms
  // Playing, not forced: playback and end time stay.
  sound->play(false, 1000);
  // A restart without an end argument would have cleared the end time, so 2500 shows that the
  // whole call was ignored, including its start time.
  EXPECT_EQ(sound->endTime, 2500);
  frames(1);
  // 11 steps of 20 ms from the first play; a restart at 1000 would give about 1020.
  EXPECT_NEAR(sound->get_time(), 220, 1);

  sound->pause();
  double pausedAt = sound->get_time();
  EXPECT_FALSE(sound->get_playing());
  EXPECT_TRUE(sound->get_paused());
  frames(5);
  sound->play(false, 500);  // resumes where it was
  // The start time of 500 is ignored because the sound was paused, and the five steps in between
  // have not moved its position.
  EXPECT_NEAR(sound->get_channel()->get_position(), pausedAt, 1);

  sound->pause();
  sound->play(true, 500);  // forced: from the start time
  EXPECT_NEAR(sound->get_channel()->get_position(), 500, 1);
}

TEST_F(FlxSoundTest, SetTimeRestartsAPlayingSoundAndOnlyStoresOtherwise) {
  auto sound = loaded(3.0);
  sound->set_time(800);
  EXPECT_EQ(sound->get_time(), 800);
  sound->play();
  // The 800 stored before the first play is not used: play starts at its own default of 0. Only a
  // paused sound resumes from its stored time.
  EXPECT_NEAR(sound->get_channel()->get_position(), 0, 1);
  sound->set_time(1500);
  EXPECT_NEAR(sound->get_channel()->get_position(), 1500, 1);
}

TEST_F(FlxSoundTest, SetTimeOnAWholeSoundMovesTheSamePlaybackAndLeavesAPauseAlone) {
  auto sound = make<FlxSound>();
  // The tone is decoded in one piece, which makes its channel static, as the ASSERT below
  // confirms. Such a channel can be moved in place.
  sound->loadEmbedded(Value(platform::media::Sound::decodedWhole(testing_media::toneSound(3.0))));
  FlxG::sound->list->add(sound);
  sound->play();
  frames(5);
  const Ref<platform::media::SoundChannel> playback = sound->get_channel();
  ASSERT_TRUE(playback && playback->get_isStatic());
  for (double to : {1500.0, 400.0, 2600.0}) {
    sound->set_time(to);
    // It must be the very same channel after jumps forwards and backwards; a stop and restart
    // would give another one.
    EXPECT_EQ(sound->get_channel(), playback) << to;
    EXPECT_EQ(sound->get_time(), to);
    frames(5);  // 100 ms
    EXPECT_NEAR(sound->get_time(), to + 100, 1) << to;
    EXPECT_TRUE(sound->get_playing());
  }
  sound->pause();
  // Seeking while paused stores the new time, but the steps neither advance it nor start playback.
  // The later play then continues from the last seek, 1200.
  for (double to : {1000.0, 1200.0}) {
    sound->set_time(to);
    frames(3);
    EXPECT_FALSE(sound->get_playing());
    EXPECT_TRUE(sound->get_paused());
    EXPECT_EQ(sound->get_time(), to);
  }
  sound->play();
  ASSERT_TRUE(sound->get_channel());
  EXPECT_TRUE(sound->get_channel()->get_isStatic());
  EXPECT_NEAR(sound->get_channel()->get_position(), 1200, 1);
}

TEST_F(FlxSoundTest, EndTimeCompletesLoopsFromLoopTimeAndKeepsTheEnd) {
  auto sound = loaded(3.0);
  int32_t completions = 0;
  sound->onComplete = Callable::from([&] { ++completions; });
  sound->looped = true;
  sound->loopTime = 200;
  sound->play(false, 0, 1000.0);
  // The end at 1000 is reached after 50 steps. The sound completes once, jumps to loopTime 200 and
  // plays on for about 40 ms, so its time lies between 200 and 400. The end time survives the
  // loop, unlike in a plain play().
  frames(52);  // 1040 ms
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(sound->get_playing());
  EXPECT_EQ(sound->endTime, 1000);
  EXPECT_LT(sound->get_time(), 400);
  EXPECT_GE(sound->get_time(), 200);
}

TEST_F(FlxSoundTest, CompletionStopsOrResetsForRecycling) {
  for (bool autoDestroy : {false, true}) {
    auto sound = make<FlxSound>();
    sound->loadEmbedded(Value(testing_media::toneSound(0.2)), false, autoDestroy);
    int32_t completions = 0;
    sound->onComplete = Callable::from([&] { ++completions; });
    sound->play();
    // 400 ms of steps for a sound of 200 ms, so it has ended well before the checks.
    frames(20);
    EXPECT_EQ(completions, 1) << autoDestroy;
    EXPECT_FALSE(sound->get_playing());
    // With autoDestroy the finished sound goes back to not existing, which makes it free for
    // reuse; without it the sound only stops and rewinds.
    EXPECT_EQ(sound->get_exists(), !autoDestroy);
    EXPECT_EQ(sound->get_time(), 0);
  }
}

// The game stopped for a second while the mixer went on: the sound's time
// is never past what was played, and it completes once, at its end.
TEST_F(FlxSoundTest, AStallNeitherCompletesNorRunsAheadAndTheEndCompletesOnce) {
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "whole" : "queued");
    testing_media::Loopback loop;
    Ref<platform::media::Sound> tone = testing_media::toneSound(3.0, 440, 1);
    auto sound = make<FlxSound>();
    sound->loadEmbedded(Value(whole ? platform::media::Sound::decodedWhole(tone) : tone));
    FlxG::sound->list->add(sound);
    int32_t completions = 0;
    sound->onComplete = Callable::from([&] { ++completions; });
    sound->play();
    // Sample frames the mixer has to render for one game step, so that both sides advance by the
    // same time.
    const int32_t perStep = testing_media::kRate * testing_input::InputTestGame::kStepMs / 1000;
    // One normal step: the mixer is polled, the output rendered and then the game updated, so the
    // sound sees what was just played.
    auto step = [&] {
      platform::media::SoundMixer::poll();
      loop.render(perStep);
      game->frame();
    };
    for (int32_t i = 0; i < 50; ++i) step();
    const double before = sound->get_time();
    const int64_t stalledFrom = loop.rendered;
    // The stall: output is rendered for 50 steps, while neither the poll nor the game runs. With
    // the 50 steps before it this comes to 2 s of a 3 s tone, so the end cannot have been reached.
    for (int32_t i = 0; i < 50; ++i) loop.render(perStep);
    const double stalledMs = static_cast<double>(loop.rendered - stalledFrom) * 1000 / testing_media::kRate;
    step();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(sound->get_playing());
    // The time may catch up by what was really rendered, plus two steps of tolerance.
    EXPECT_LE(sound->get_time() - before, stalledMs + 40);
    // The limit of 300 steps, or 6 s, keeps a sound that never completes from hanging the test.
    for (int32_t i = 0; i < 300 && completions == 0; ++i) {
      const double time = sound->get_time();
      step();
      if (completions > 0) break;
      EXPECT_LE(sound->get_time() - time, 40) << "no jump";
    }
    EXPECT_EQ(completions, 1);
    // Further steps after the end must not report it a second time.
    for (int32_t i = 0; i < 20; ++i) step();
    EXPECT_EQ(completions, 1);
    FlxG::sound->list->remove(sound);
  }
}

TEST_F(FlxSoundTest, ProximityAttenuatesAndPans) {
  struct Case {
    // The factor is 1 - distance / 20 and the pan is (0 - targetX) / 20, held within 0 to 1 and -1
    // to 1. A target at 10 gives 0.5 and -0.5; one at 40 lies out of range and gives 0 and -1.
    double targetX, factor, pan;
  } cases[] = {{0, 1, 0}, {10, 0.5, -0.5}, {20, 0, -1}, {40, 0, -1}, {-10, 0.5, 0.5}};
  for (const Case& c : cases) {
    auto sound = loaded();
    auto target = make<flixel::FlxObject>(c.targetX, 0);
    sound->proximity(0, 0, target, 20, true);
    sound->play();
    // No game step runs here, so the volume and pan have to be recalculated by hand.
    sound->update(0);
    EXPECT_NEAR(sound->getActualVolume(), c.factor, 1e-9) << c.targetX;
    EXPECT_NEAR(sound->get_pan(), c.pan, 1e-9) << c.targetX;
  }
}

TEST_F(FlxSoundTest, AudibleVolumeMultipliesMasterMuteGroupAndOwn) {
  auto sound = loaded();
  auto group = make<FlxSoundGroup>(2);
  sound->set_group(group);
  sound->set_volume(0.5);
  FlxG::sound->set_volume(0.6);
  sound->play();
  sound->update(0);
  // The group's 2 and the sound's 0.5 cancel out, which leaves the master's 0.6. The channel must
  // receive the same value.
  EXPECT_NEAR(sound->get_transform()->volume, 0.6 * 2 * 0.5, 1e-9);
  EXPECT_NEAR(sound->get_channel()->get_soundTransform()->volume, 0.6, 1e-9);
  FlxG::sound->muted = true;
  // The mute is written to the field directly, so it reaches the transform with this update.
  sound->update(0);
  EXPECT_EQ(sound->get_transform()->volume, 0);
  EXPECT_EQ(sound->get_amplitude(), 0);
}

TEST_F(FlxSoundTest, FocusResumesOnlyWhatFocusPaused) {
  auto byGame = loaded();
  auto byFocus = loaded();
  byGame->play();
  byFocus->play();
  byGame->pause();
  // This sound was already paused when the focus went, so it must not be marked for resuming.
  byGame->onFocusLost();
  byFocus->onFocusLost();
  EXPECT_FALSE(byFocus->get_playing());
  byGame->onFocus();
  byFocus->onFocus();
  EXPECT_FALSE(byGame->get_playing());
  EXPECT_TRUE(byFocus->get_playing());
}

TEST_F(FlxSoundTest, GroupsHoldEachSoundOnceAndMovesLeaveOneGroup) {
  auto sound = loaded();
  auto a = make<FlxSoundGroup>();
  auto b = make<FlxSoundGroup>();
  EXPECT_TRUE(a->add(sound));
  EXPECT_FALSE(a->add(sound));
  EXPECT_EQ(sound->get_group(), a);
  // Adding to a second group takes the sound out of the first; set_group below does the same from
  // the sound's side.
  b->add(sound);
  EXPECT_EQ(sound->get_group(), b);
  EXPECT_TRUE(a->get_sounds().empty());
  EXPECT_EQ(b->get_sounds().size(), 1u);
  sound->set_group(a);
  EXPECT_TRUE(b->get_sounds().empty());
  EXPECT_EQ(a->get_sounds().size(), 1u);
  EXPECT_FALSE(b->remove(sound));
  EXPECT_TRUE(a->remove(sound));
  EXPECT_FALSE(sound->get_group());
  // A group's volume may exceed 1, whereas a sound's own volume is clamped.
  EXPECT_EQ(a->set_volume(2), 2);
  EXPECT_EQ(a->get_volume(), 2);
}

TEST_F(FlxSoundTest, FadesTweenTheVolume) {
  auto sound = loaded(3.0);
  sound->fadeIn(0.2, 0, 1);
  EXPECT_TRUE(sound->get_playing());
  frames(5);
  // Five steps are 100 of 200 ms, so about half way. One step changes the volume by 0.1, and the
  // tolerance allows just over that.
  EXPECT_NEAR(sound->get_volume(), 0.5, 0.11);
  frames(6);
  EXPECT_EQ(sound->get_volume(), 1);
  bool done = false;
  sound->fadeOut(0.1, 0.25, Callable::from([&](Value) { done = true; }));
  frames(6);
  EXPECT_TRUE(done);
  EXPECT_EQ(sound->get_volume(), 0.25);
  // A fade-out only lowers the volume; it does not stop the sound.
  EXPECT_TRUE(sound->get_playing());
}

TEST_F(FlxSoundTest, ScriptsReachTheMusicTimeByName) {
  FlxG::sound->playMusic(Value(testing_media::toneSound(2.0)));
  frames(10);
  // The path is walked from the static field through the music object to its time property, as a
  // script would do it.
  Value time = platform::rt::Reflection::getStaticPath(flixel::FlxG::static_class(), "sound.music.time");
  EXPECT_NEAR(time.asFloat(), 200, 21);
  std::string text = FlxG::sound->music->toString();
  // rfind with position 0 can only match at the start, so this tests for a prefix. The time that
  // follows varies and is left out of both checks.
  EXPECT_EQ(text.rfind("(playing: true | time: ", 0), 0u) << text;
  EXPECT_NE(text.find(" | length: 2000 | volume: 1)"), std::string::npos) << text;
}

}  // namespace
