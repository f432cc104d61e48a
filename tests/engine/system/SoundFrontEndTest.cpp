/*
 * Drives the sound front end the way a game does, through keys, frames and direct calls on
 * FlxG::sound, and checks volume, mute, reuse of sounds, caching and saved preferences. Files come
 * from the fixture's scratch folder: short.ogg lasts 300 ms and long.ogg 3 s. Time passes just
 * when frames() is called, 20 ms for each frame, so a sound ends or a stream reports at a known
 * point. The front end is shared state, so tests set the volume they start from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxSound.h"
#include "engine/system/FlxSoundGroup.h"
#include "engine/system/SoundTestSupport.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxSave.h"
#include "platform/media/Sound.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

namespace {

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using flixel::system::FlxAssets;
using flixel::system::FlxSound;
using flixel::system::FlxSoundGroup;
using flixel::system::frontEnds::SoundFrontEnd;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

using testsupport::captureTrace;
using testsupport::traces;

struct SoundFrontEndTest : testing_sound::SoundGameTest {
  // Presses a key, runs one frame so that the press is seen, then lets go. The release itself is
  // not handled here: the caller has to run another frame before the volume changes.
  void release(int32_t key) {
    game->key(true, key);
    frames();
    game->key(false, key);
  }
};

TEST_F(SoundFrontEndTest, VolumeKeysActOnReleaseAndMuteWinsTheStep) {
  FlxG::sound->set_volume(0.5);
  FlxG::sound->muted = true;
  game->key(true, FlxKey::PLUS);
  frames(3);
  EXPECT_EQ(FlxG::sound->get_volume(), 0.5);  // held: nothing yet
  game->key(false, FlxKey::PLUS);
  frames();
  EXPECT_NEAR(FlxG::sound->get_volume(), 0.6, 1e-9);
  // Turning the volume up also lifts the mute set at the start.
  EXPECT_FALSE(FlxG::sound->muted);
  EXPECT_TRUE(game->game->soundTray->active);

  release(FlxKey::NUMPADMINUS);
  frames();
  EXPECT_NEAR(FlxG::sound->get_volume(), 0.5, 1e-9);

  game->key(true, FlxKey::ZERO);
  game->key(true, FlxKey::MINUS);
  frames();
  // Both keys go up before the same frame, so the front end sees two releases in one step. Mute is
  // handled and minus is dropped, which leaves the volume at 0.5.
  game->key(false, FlxKey::ZERO);
  game->key(false, FlxKey::MINUS);
  frames();
  EXPECT_TRUE(FlxG::sound->muted);
  EXPECT_NEAR(FlxG::sound->get_volume(), 0.5, 1e-9);
}

TEST_F(SoundFrontEndTest, ChangeVolumeClampsAndTheHandlerHearsMute) {
  std::vector<double> heard;
  FlxG::sound->volumeHandler = Callable::from([&](double v) { heard.push_back(v); });
  FlxG::sound->set_volume(0.05);
  // 0.05 - 0.1 would be negative, so it stops at 0, just as 1 + 0.1 stops at 1 below.
  FlxG::sound->changeVolume(-0.1);
  EXPECT_EQ(FlxG::sound->get_volume(), 0);
  FlxG::sound->set_volume(1);
  FlxG::sound->changeVolume(0.1);
  EXPECT_EQ(FlxG::sound->get_volume(), 1);
  // Drops the calls made by the clamping steps above, so that the list holds just the next three.
  heard.clear();
  FlxG::sound->set_volume(0.7);
  FlxG::sound->toggleMuted();
  FlxG::sound->toggleMuted();
  // Muting reports 0 to the handler while the volume itself is kept, so unmuting can report 0.7
  // again.
  EXPECT_EQ(heard, (std::vector<double>{0.7, 0, 0.7}));
}

TEST_F(SoundFrontEndTest, PlayRecyclesFinishedEffectsIntoTheDefaultGroup) {
  Ref<FlxSound> first = FlxG::sound->play(Value("assets/sounds/short.ogg"));
  EXPECT_TRUE(first->get_playing());
  EXPECT_EQ(first->get_group(), FlxG::sound->defaultSoundGroup);
  frames(20);  // 400 ms: the 300 ms effect is over and reset
  EXPECT_FALSE(first->get_exists());
  Ref<FlxSound> second = FlxG::sound->play(Value("assets/sounds/short.ogg"));
  // The very same object comes back. A reference kept to a finished effect may therefore end up
  // controlling a later, unrelated one.
  EXPECT_EQ(second, first);
  EXPECT_EQ(FlxG::sound->list->get_length(), 1);
  // A key that names no sound still gives a sound, which plays nothing.
  Ref<FlxSound> nothing = FlxG::sound->play(Value("assets/sounds/none.ogg"));
  ASSERT_TRUE(nothing);
  EXPECT_FALSE(nothing->get_playing());
}

TEST_F(SoundFrontEndTest, MusicSurvivesAStateSwitchAndEffectsStayForReuse) {
  FlxG::sound->playMusic(Value("assets/sounds/long.ogg"));
  Ref<FlxSound> music = FlxG::sound->music;
  EXPECT_TRUE(music->persist);
  EXPECT_TRUE(music->looped);
  EXPECT_EQ(music->get_group(), FlxG::sound->defaultMusicGroup);
  Ref<FlxSound> effect = FlxG::sound->play(Value("assets/sounds/long.ogg"));
  FlxG::sound->destroy(false);
  EXPECT_TRUE(music->get_playing());
  EXPECT_FALSE(effect->get_exists());
  // The effect is ended but keeps its place in the list, ready for play to take again, although it
  // has left its group.
  EXPECT_EQ(FlxG::sound->list->get_length(), 1);
  EXPECT_TRUE(FlxG::sound->defaultSoundGroup->get_sounds().empty());
  // A second track replaces the first from its start.
  frames(5);
  FlxG::sound->playMusic(Value("assets/sounds/short.ogg"));
  EXPECT_EQ(FlxG::sound->music, music);
  // The music object is reused, not replaced: its length in milliseconds is now that of the short
  // track.
  EXPECT_EQ(music->get_length(), 300);
  FlxG::sound->destroy(true);
  // Passing true also ends sounds marked persist, which the call with false had spared.
  EXPECT_FALSE(FlxG::sound->music);
  EXPECT_FALSE(music->get_exists());
}

TEST_F(SoundFrontEndTest, LoadCallsOnLoadAndStreamsReportLater) {
  int32_t loads = 0;
  Callable onLoad = Callable::from([&] { ++loads; });
  EXPECT_FALSE(FlxG::sound->load());
  EXPECT_FALSE(FlxG::sound->stream(""));
  FlxG::sound->load(Value(testing_media::toneSound(0.2)), 1, false, nullptr, false, false, "", nullptr, onLoad);
  // A sound that is already in memory reports before load returns.
  EXPECT_EQ(loads, 1);
  Ref<FlxSound> streamed = FlxG::sound->stream("assets/sounds/short.ogg", 1, false, nullptr, true, nullptr, onLoad);
  EXPECT_EQ(loads, 1);
  // The stream's callback waits for a frame, so code after stream() cannot count on the length or
  // on playback yet.
  frames();
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(streamed->get_playing());
  EXPECT_EQ(streamed->get_length(), 300);
}

TEST_F(SoundFrontEndTest, CacheGivesOneSoundPerKeyAndNullForOthers) {
  auto a = FlxG::sound->cache("assets/sounds/short.ogg");
  EXPECT_TRUE(a);
  EXPECT_EQ(FlxG::sound->cache("assets/sounds/short.ogg"), a);
  EXPECT_FALSE(FlxG::sound->cache("assets/sounds/none.ogg"));
  FlxG::sound->cacheAll();
  // The suite also writes broken.ogg, which holds no sound; long.ogg has to end up in the cache
  // all the same.
  EXPECT_TRUE(platform::assets::Assets::get_cache()->hasSound("assets/sounds/long.ogg"));
}

TEST_F(SoundFrontEndTest, SavedPrefsComeBackAndABadVolumeFallsBackToOne) {
  // A number within range is used, and so is text that reads as one, such as "0.25". 7.0, "abc"
  // and a null value all give 1, and a null mute means not muted.
  struct Case {
    Value volume, mute;
    double expectVolume;
    bool expectMuted;
  } cases[] = {{Value(0.3), Value(true), 0.3, true}, {Value(7.0), Value(false), 1, false},
               {Value("abc"), Value(), 1, false}, {Value(), Value(), 1, false}, {Value("0.25"), Value(), 0.25, false}};
  for (const Case& c : cases) {
    auto data = FlxG::save->data;
    data->set("volume", c.volume);
    data->set("mute", c.mute);
    // The preferences are read while the front end is built, so the sink is swapped around that
    // step alone and messages about a bad volume go to captureTrace.
    auto previous = platform::rt::Trace::setSink(captureTrace);
    auto front = make<SoundFrontEnd>();
    platform::rt::Trace::setSink(previous);
    EXPECT_EQ(front->get_volume(), c.expectVolume);
    EXPECT_EQ(front->muted, c.expectMuted);
  }
}

TEST_F(SoundFrontEndTest, PauseResumeAndFocusReachMusicAndEffects) {
  FlxG::sound->playMusic(Value("assets/sounds/long.ogg"));
  Ref<FlxSound> effect = FlxG::sound->play(Value("assets/sounds/long.ogg"));
  FlxG::sound->pause();
  EXPECT_FALSE(FlxG::sound->music->get_playing());
  EXPECT_FALSE(effect->get_playing());
  FlxG::sound->resume();
  EXPECT_TRUE(FlxG::sound->music->get_playing());
  EXPECT_TRUE(effect->get_playing());
  // Paused by hand before the focus is lost, so regaining it must leave this effect paused while
  // the music goes on.
  effect->pause();
  FlxG::sound->onFocusLost();
  FlxG::sound->onFocus();
  EXPECT_TRUE(FlxG::sound->music->get_playing());
  EXPECT_FALSE(effect->get_playing());
}

TEST_F(SoundFrontEndTest, TheBeepIsBuiltInAndCachedWhileTheCacheIsOn) {
  auto beep = FlxAssets::getSound(FlxAssets::BEEP_SOUND);
  ASSERT_TRUE(beep);
  EXPECT_GT(beep->get_length(), 0);
  EXPECT_EQ(FlxAssets::getSound(FlxAssets::BEEP_SOUND), beep);
  // Other ids come from the library with ".ogg" added.
  auto shortSound = FlxAssets::getSound("assets/sounds/short");
  ASSERT_TRUE(shortSound);
  EXPECT_EQ(FlxAssets::getSound("assets/sounds/short"), shortSound);
  // With the suffix added this asks for "short.ogg.ogg", which does not exist, so the result is
  // null.
  EXPECT_FALSE(FlxAssets::getSound("assets/sounds/short.ogg"));
  platform::assets::Assets::get_cache()->enabled = false;
  // Without the cache, each call makes a new sound object.
  EXPECT_NE(FlxAssets::getSound("assets/sounds/short"), shortSound);
  // The fixture clears the cache between tests but does not switch it back on, so that has to
  // happen here.
  platform::assets::Assets::get_cache()->enabled = true;
}

}  // namespace
