// The end of a song with the achievement rules installed, on the stepped
// clock (20 ms steps, no instrumental): a chart whose three player notes
// are all left unhit earns "ur_bad" and "two_keys" at once; the two pop-ups
// show one after the other on the overlay camera, the free-play menu comes
// only after both, and both unlocks are in the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AchievementObject.h"
#include "Achievements.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameplayObjectsTestSupport.h"
#include "PlayState.h"
#include "ScreenTestGame.h"
#include "SongAchievementRules.h"
#include "SongAchievements.h"
#include "StateLookup.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxSave.h"
#include "platform/app/Lib.h"
#include "platform/runtime/Json.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

class SongAchievementsEndTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    gameplaytest::GameplayObjectsTest::SetUp();
    oldTimer = platform::app::Lib::setTimeSource([this] { return game.now; });
    ClientPrefs::ghostTapping = false;
    Achievements::reset();
    Achievements::loadAchievements();
    SongAchievementRules::installRules();
    StateLookup::lastRequested.clear();
  }
  void TearDown() override {
    platform::app::Lib::setTimeSource(oldTimer);
    PlayState::SONG = Value();
    SongAchievements::install(nullptr);
    StateLookup::lastRequested.clear();
    Achievements::reset();
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  // The id of the pop-up showing, from its name line.
  static std::string showing(const PlayState& play) {
    auto popUp = play.achievementObj.cast<AchievementObject>();
    if (!popUp) return "";
    return popUp->group->members[1].cast<flixel::text::FlxText>()->get_text();
  }

  // The game first: starting it unbinds the save, which the slots then bind.
  screentest::ScreenTestGame game;
  gametest::SettingsSlots slots;
  gametest::TraceCapture traces;
  platform::app::Lib::TimeSource oldTimer;
};

}  // namespace

TEST_F(SongAchievementsEndTest, ThreeUnhitNotesEndWithTwoPopUpsThenFreePlay) {
  PlayState::SONG = platform::rt::Json::parse(
      "{\"song\": \"Unplayed\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"validScore\": true,"
      " \"player1\": \"bf\", \"player2\": \"bf\", \"stage\": \"nowhere\", \"notes\": ["
      " {\"sectionNotes\": [[2000, 0, 0], [3000, 1, 0], [4000, 2, 0]], \"mustHitSection\": true, \"gfSection\": false},"
      " {\"sectionNotes\": [], \"mustHitSection\": false, \"gfSection\": false}]}");
  auto play = game.show(make<PlayState>());
  // No instrumental: the song ends a second after its last note.
  for (int guard = 0; guard < 1000 && !play->endingSong; ++guard) game.frame();
  ASSERT_TRUE(play->endingSong);
  EXPECT_EQ(play->songMisses, 3);
  EXPECT_EQ(showing(*play), "What a Groovak' Disaster!");
  auto first = play->achievementObj.cast<AchievementObject>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->group->members[0]->get_cameras()->items.at(0).get(), play->camOther.get()) << "on the overlay";
  EXPECT_TRUE(Achievements::isAchievementUnlocked("ur_bad"));
  EXPECT_FALSE(Achievements::isAchievementUnlocked("two_keys")) << "one grant per check";

  game.seconds(3.4);
  EXPECT_EQ(showing(*play), "What a Groovak' Disaster!");
  EXPECT_TRUE(StateLookup::lastRequested.empty()) << "the end waits for the pop-up";
  game.seconds(0.2);
  EXPECT_EQ(showing(*play), "Just the Two of Us");
  EXPECT_TRUE(StateLookup::lastRequested.empty());
  game.seconds(3.6);
  EXPECT_EQ(StateLookup::lastRequested, "FreeplayState");
  EXPECT_EQ(gametest::countTraces("Giving achievement ur_bad"), 1);
  EXPECT_EQ(gametest::countTraces("Giving achievement two_keys"), 1);
  EXPECT_EQ(gametest::countTraces("Giving achievement hype"), 0) << "the player went idle";

  gametest::SettingsSlots::forget();
  gametest::SettingsSlots::bind();
  Value saved = gametest::SettingsSlots::data()->get("achievementsMap");
  ASSERT_TRUE(saved.isRecord());
  EXPECT_TRUE(saved.get("ur_bad").truthy());
  EXPECT_TRUE(saved.get("two_keys").truthy());
}
