// The built-in stages' props during a song on the stepped clock (20 ms
// steps, a silent song whose clock runs on frame time), with the engine's
// random generator seeded: the limo's henchmen kill and its recycled gore,
// the passing car, the philly train and windows, the spooky lightning, the
// mall's cheering boppers and the evil school's ghouls. Images the stages
// need are absent (the placeholder graphic) except the small atlases
// written here, so "animation finished" rules run on real animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Achievements.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameplayObjectsTestSupport.h"
#include "PlayState.h"
#include "ScreenTestGame.h"
#include "SongAchievements.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Json.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace playstate_stage_props_test {

// 120 bpm (a beat is 500 ms) on `stage`; the one note at `lastNoteMs` keeps the song going.
Value propsChart(const std::string& stage, int lastNoteMs = 60000) {
  // `stage` is pasted into the JSON as it is, so it must not hold quotes or backslashes. At 500 ms
  // a beat, the default note at 60000 ms falls on beat 120.
  return platform::rt::Json::parse(
      "{\"song\": \"Props\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"validScore\": false,"
      " \"player1\": \"bf\", \"player2\": \"bf\", \"gfVersion\": \"bf\", \"stage\": \"" + stage +
      "\", \"notes\": [{\"sectionNotes\": [[" + std::to_string(lastNoteMs) +
      ", 0, 0]], \"mustHitSection\": true, \"gfSection\": false}]}");
}

// Records which achievements the kill asks about; grants none.
struct AskedAchievements : SongAchievements {
  // A null list is accepted and records nothing.
  std::optional<std::string> check(PlayState&, const std::vector<std::string>* names) override {
    if (names)
      for (const std::string& name : *names) asked.push_back(name);
    return std::nullopt;
  }
  std::vector<std::string> asked;
};

class PlayStateStagePropsTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    // The base goes first because the atlases below are written into the assets folder it
    // provides.
    gameplaytest::GameplayObjectsTest::SetUp();
    using gameplaytest::writeAtlas;
    const std::string& a = folder.assets;
    writeAtlas(a, "limo/limoDancer", {{"bg dancer sketch PINK", 30, 10, 10}});
    writeAtlas(a, "limo/bgLimo", {{"background limo pink", 4, 20, 10}});
    writeAtlas(a, "limo/limoDrive", {{"Limo stage", 4, 20, 10}});
    // Gore pieces: 6 frames each, a quarter of a second at 24 fps.
    writeAtlas(a, "gore/noooooo",
               {{"Henchmen on rail", 2, 10, 10}, {"henchmen death", 2, 10, 10}, {"hench leg spin PINK", 6, 10, 10},
                {"hench arm spin PINK", 6, 10, 10}, {"hench head spin PINK", 6, 10, 10},
                {"hench leg spin 2 PINK", 6, 10, 10}, {"hench arm spin 2 PINK", 6, 10, 10},
                {"hench head spin 2 PINK", 6, 10, 10}});
    writeAtlas(a, "gore/stupidBlood", {{"blood", 6, 10, 10}});
    // Twelve frames last half a second at 24 fps, which the ghouls test relies on for its two
    // moments of checking.
    writeAtlas(a, "weeb/bgGhouls", {{"BG freaks glitch instance", 12, 10, 10}});
    writeAtlas(a, "christmas/bottomBop", {{"Bottom Level Boppers Idle", 4, 10, 10}, {"Bottom Level Boppers HEY", 4, 10, 10}});
    // The seed makes the random draws repeat from run to run. The kill counter is static, so it is
    // zeroed here for the tests that expect exact counts.
    flixel::FlxG::random->set_initialSeed(7);
    Achievements::henchmenDeath = 0;
  }
  void TearDown() override {
    // The song, stage name, achievement hook and kill counter are static and would otherwise carry
    // over into the next test.
    PlayState::SONG = Value();
    PlayState::curStage = "";
    SongAchievements::install(nullptr);
    Achievements::henchmenDeath = 0;
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  Ref<PlayState> play(const std::string& stage, int lastNoteMs = 60000) {
    // The chart goes into the static SONG before the state is shown, since the state takes no song
    // through its constructor.
    PlayState::SONG = propsChart(stage, lastNoteMs);
    auto state = game.show(make<PlayState>());
    // Pauses and resets stay out of these runs.
    state->canPause = false;
    return state;
  }
  screentest::ScreenTestGame game;
};

TEST_F(PlayStateStagePropsTest, TheHenchmenKillRunsItsFourStatesAndLeavesTheLimoInPlace) {
  // The kill stores its count in the engine's save, so the test works in a save folder of its own.
  // Declared first, it is destroyed after the hook and the state.
  gametest::PrivateSaveFolder saves;
  auto hook = make<AskedAchievements>();
  SongAchievements::install(hook);
  auto state = play("limo");
  game.seconds(3);
  state->killHenchmen();
  ASSERT_EQ(state->limoKillingState, 1);
  EXPECT_EQ(state->limoMetalPole->x, -400);
  EXPECT_TRUE(state->limoMetalPole->get_visible());
  EXPECT_TRUE(state->limoLight->get_visible());
  EXPECT_EQ(Achievements::henchmenDeath, 1);
  EXPECT_EQ(flixel::FlxG::save->data->get("henchmenDeath").asInt(), 1);
  EXPECT_EQ(hook->asked, std::vector<std::string>{"roadkill_enthusiast"});
  // The first kill is still in state 1, so this call must leave the count at 1.
  state->killHenchmen();
  EXPECT_EQ(Achievements::henchmenDeath, 1) << "only from state 0";

  // Holds each state once, in the order seen, starting from the 1 asserted above. The state is
  // read after each frame, so one that began and ended within a single frame would not appear. The
  // loop gives up after 1000 frames, which is 20 s.
  std::vector<int32_t> states = {1};
  bool corpseShown = false, goreSeen = false;
  // Plain pointers serve here as identities: they are compared with those of the second kill and
  // never followed.
  std::vector<flixel::FlxBasic*> firstGore;
  for (int frame = 0; frame < 1000 && state->limoKillingState != 0; ++frame) {
    game.frame();
    if (state->limoKillingState != states.back()) states.push_back(state->limoKillingState);
    corpseShown = corpseShown || state->limoCorpse->get_visible();
    for (const auto& piece : state->grpLimoParticles->members)
      if (piece && piece->get_alive() && piece->get_alpha() == 1) {
        goreSeen = true;
        if (std::find(firstGore.begin(), firstGore.end(), piece.get()) == firstGore.end()) firstGore.push_back(piece.get());
      }
  }
  EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 3, 4, 0}));
  EXPECT_EQ(state->bgLimo->x, -150);
  EXPECT_TRUE(corpseShown) << "the second dancer's corpse rides the pole";
  EXPECT_TRUE(goreSeen);
  EXPECT_FALSE(state->limoMetalPole->get_visible()) << "hidden again by the reset";
  // Dancers stand 370 px apart, starting 280 px from the limo's own x. With the limo back at -150,
  // the first is at 130 and the second at 500.
  for (size_t i = 0; i < state->grpLimoDancers->members.size(); ++i)
    EXPECT_NEAR(state->grpLimoDancers->members[i]->x, 370.0 * static_cast<double>(i) + state->bgLimo->x + 280, 1)
        << "back on the limo";
  // Twice the quarter second that a gore animation lasts.
  game.seconds(0.5);
  EXPECT_TRUE(state->grpLimoParticles->members.empty()) << "finished pieces leave the group";

  // The next kill's bursts reuse the pieces of the first.
  state->killHenchmen();
  std::vector<flixel::FlxBasic*> secondGore;
  // Watches the second kill through state 1, for at most 100 frames or 2 s.
  for (int frame = 0; frame < 100 && state->limoKillingState == 1; ++frame) {
    game.frame();
    for (const auto& piece : state->grpLimoParticles->members)
      if (piece && std::find(secondGore.begin(), secondGore.end(), piece.get()) == secondGore.end())
        secondGore.push_back(piece.get());
  }
  // Without a single piece the loop below would check nothing and still pass.
  ASSERT_FALSE(secondGore.empty());
  for (flixel::FlxBasic* piece : secondGore)
    EXPECT_NE(std::find(firstGore.begin(), firstGore.end(), piece), firstGore.end()) << "a recycled piece";
  EXPECT_EQ(Achievements::henchmenDeath, 2);
}

// Three refusals, each with one condition changed: violence off, low quality on, then another
// stage. Each preference is set before play() opens a new state, and put back before the next case
// so that it cannot be the cause there.
TEST_F(PlayStateStagePropsTest, TheKillNeedsViolenceFullQualityAndTheLimo) {
  ClientPrefs::violence = false;
  auto state = play("limo");
  state->killHenchmen();
  EXPECT_EQ(state->limoKillingState, 0);
  ClientPrefs::violence = true;
  ClientPrefs::lowQuality = true;
  state = play("limo");
  state->killHenchmen();
  EXPECT_EQ(state->limoKillingState, 0);
  ClientPrefs::lowQuality = false;
  state = play("stage");
  state->killHenchmen();
  EXPECT_EQ(state->limoKillingState, 0);
  EXPECT_EQ(Achievements::henchmenDeath, 0);
}

TEST_F(PlayStateStagePropsTest, TheFastCarDrivesAtAFixedSpeedAndComesBackAfterTwoSeconds) {
  auto state = play("limo");
  // With no frame time, a speed divided by it would come out infinite or NaN, which the isfinite
  // check below would catch.
  flixel::FlxG::elapsed = 0;
  state->fastCarDrive();
  const double speed = state->fastCar->velocity->x;
  EXPECT_TRUE(std::isfinite(speed)) << "no division by the frame's time";
  // The bounds come to 30600 and 39600 pixels per second.
  EXPECT_GE(speed, 170 * 60 * 3);
  EXPECT_LE(speed, 220 * 60 * 3);
  EXPECT_FALSE(state->fastCarCanDrive);
  // The engine's speed limit applies, as it always did to this car.
  const double perSecond = std::min(speed, state->fastCar->maxVelocity->x);
  const double x = state->fastCar->x;
  game.seconds(1);
  EXPECT_NEAR(state->fastCar->x, x + perSecond, perSecond * 0.05) << "pixels per second, whatever the frame rate";
  // Together with the second above this makes 2.1 s, just past the two-second wait. By then the
  // car is parked again at -12600, at a height between 140 and 250, with its timer cleared.
  game.seconds(1.1);
  EXPECT_TRUE(state->fastCarCanDrive);
  EXPECT_FALSE(state->carTimer);
  EXPECT_EQ(state->fastCar->velocity->x, 0);
  EXPECT_EQ(state->fastCar->x, -12600);
  EXPECT_GE(state->fastCar->y, 140);
  EXPECT_LE(state->fastCar->y, 250);
}

TEST_F(PlayStateStagePropsTest, ThePhillyTrainComesOnBeatTwelveAtTheEarliestAndPassesItsEightCars) {
  auto state = play("philly");
  // Both starting values lie outside what is accepted below, so a train that never comes fails the
  // checks instead of passing by default. The search stops after 5000 frames, or 100 s.
  int32_t startBeat = -1, cooldownAtStart = 99;
  int32_t lastLight = state->curLight, lightChanges = 0;
  for (int frame = 0; frame < 5000 && startBeat < 0; ++frame) {
    game.frame();
    if (state->trainMoving) {
      startBeat = state->curBeat;
      cooldownAtStart = state->trainCooldown;
    }
    // Counts changes of the index, so drawing the same window twice in a row adds nothing.
    if (state->curLight != lastLight) {
      lastLight = state->curLight;
      ++lightChanges;
      // The lit window is the only one shown.
      for (int32_t i = 0; i < static_cast<int32_t>(state->phillyCityLights->members.size()); ++i)
        EXPECT_EQ(state->phillyCityLights->members[static_cast<size_t>(i)]->get_visible(), i == state->curLight);
    }
  }
  ASSERT_GE(startBeat, 12);
  // Together with the check above, this allows beats 12, 20, 28 and so on.
  EXPECT_EQ(startBeat % 8, 4);
  EXPECT_GE(cooldownAtStart, -4);
  EXPECT_LE(cooldownAtStart, 0);
  EXPECT_GT(lightChanges, 2) << "a new window on every fourth beat";

  // The train stands until its sound reaches 4.7 s, then steps 400 px 24 times a second.
  const double parked = state->phillyTrain->x;
  game.seconds(0.2);
  EXPECT_EQ(state->phillyTrain->x, parked);
  // Moves the sound straight to the moment of departure instead of waiting for it.
  state->trainSound->set_time(4700);
  game.seconds(0.25);
  EXPECT_TRUE(state->startedMoving);
  // A quarter of a second has room for about six steps at 24 a second; at least three, or 1200 px,
  // are asked for, which leaves slack for where the frames fall.
  EXPECT_LE(state->phillyTrain->x, parked - 400 * 3);
  for (int frame = 0; frame < 2000 && state->trainMoving; ++frame) game.frame();
  EXPECT_FALSE(state->trainMoving);
  EXPECT_EQ(state->trainCars, 8);
  // The reset parks the train 200 px beyond the right edge of the screen, ready for another pass.
  EXPECT_EQ(state->phillyTrain->x, flixel::FlxG::width + 200);
  EXPECT_FALSE(state->startedMoving);
}

TEST_F(PlayStateStagePropsTest, SpookyLightningStrikesFromBeatNineAndWaitsItsOffset) {
  auto state = play("spooky");
  std::vector<std::pair<int32_t, int32_t>> strikes;  // beat, offset drawn then
  int32_t lastStrike = 0;
  // 2500 frames are 50 s, or about 100 beats, which ends before the note at 60 s. The longest wait
  // between strikes is drawn as 24 beats.
  for (int frame = 0; frame < 2500; ++frame) {
    game.frame();
    if (state->lightningStrikeBeat != lastStrike) {
      lastStrike = state->lightningStrikeBeat;
      // The offset is stored with its strike because it sets the wait until the next one, and that
      // strike draws a new offset.
      strikes.emplace_back(lastStrike, state->lightningOffset);
      EXPECT_GE(state->lightningOffset, 8);
      EXPECT_LE(state->lightningOffset, 24);
    }
  }
  ASSERT_GE(strikes.size(), 2u);
  EXPECT_GE(strikes[0].first, 9);
  // The wait has to be exceeded, not just reached: after a strike on beat 9 with an offset of 8,
  // the next can come on beat 18 at the earliest.
  for (size_t i = 1; i < strikes.size(); ++i)
    EXPECT_GT(strikes[i].first, strikes[i - 1].first + strikes[i - 1].second);
}

TEST_F(PlayStateStagePropsTest, TheMallBoppersCheerForTheirTimeThenDanceAgain) {
  auto state = play("mall");
  // The last value is the cheer's length in seconds, passed as text.
  state->triggerEventNote("Hey!", "gf", "0.3");
  EXPECT_EQ(state->bottomBoppers->animation->get_name().value_or(""), "hey");
  EXPECT_DOUBLE_EQ(state->heyTimer, 0.3);
  // The timer needs 15 frames of 20 ms and this runs 20. It must then read exactly 0, not a
  // negative remainder, and the boppers must be back on their idle animation.
  game.seconds(0.4);
  EXPECT_EQ(state->heyTimer, 0);
  EXPECT_EQ(state->bottomBoppers->animation->get_name().value_or(""), "Bottom Level Boppers Idle");
}

TEST_F(PlayStateStagePropsTest, TheEvilSchoolsGhoulsShowUntilTheirAnimationEnds) {
  auto state = play("schoolEvil");
  ASSERT_TRUE(state->bgGhouls);
  EXPECT_FALSE(state->bgGhouls->get_visible());
  state->triggerEventNote("Trigger BG Ghouls", "", "");
  EXPECT_TRUE(state->bgGhouls->get_visible());
  // The ghouls' animation takes 0.5 s, so it is still running at 0.2 s and over by the second
  // check at 0.7 s.
  game.seconds(0.2);
  EXPECT_TRUE(state->bgGhouls->get_visible()) << "12 frames at 24 fps";
  game.seconds(0.5);
  EXPECT_FALSE(state->bgGhouls->get_visible());
}

}  // namespace playstate_stage_props_test
