// The main menu's late-weekday achievement on a replaced clock: granted
// once from 18:00 on the weekday 5, with its pop-up on the achievement
// camera, the confirm sound and the save; never before or on other days,
// and never twice.
#include <gtest/gtest.h>

#include <string>

#include "AchievementObject.h"
#include "Achievements.h"
#include "FlashingState.h"
#include "GameTestSupport.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/util/FlxSave.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

class MainMenuAchievementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::currentModDirectory = "";
    MainMenuState::curSelected = 0;
    PlayerSettings::init();
    Achievements::reset();
  }
  void TearDown() override {
    MainMenuState::setLocalClock(nullptr);
    MainMenuState::curSelected = 0;
    Achievements::reset();
    Paths::currentTrackedAssets.clear();
  }
  Ref<MainMenuState> showAt(int32_t weekday, int32_t hour) {
    MainMenuState::setLocalClock([=] { return MainMenuState::LocalTime{weekday, hour}; });
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    return game.show(make<MainMenuState>());
  }
  static Ref<AchievementObject> popUpOf(MainMenuState& menu) {
    for (const auto& member : menu.members)
      if (auto popUp = member.cast<AchievementObject>()) return popUp;
    return nullptr;
  }

  gametest::ContentFolder content;
  // The game first: starting it unbinds the save, which the slots then bind.
  screentest::ScreenTestGame game;
  gametest::SettingsSlots slots;
  gametest::TraceCapture traces;
};

}  // namespace

TEST_F(MainMenuAchievementTest, GrantedOnceFromSixOnTheFifthWeekday) {
  struct Case {
    int32_t weekday, hour;
    bool granted;
  } cases[] = {{5, 17, false}, {4, 23, false}, {6, 18, false}, {0, 20, false}, {5, 18, true}, {5, 23, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.weekday) + " at " + std::to_string(c.hour));
    gametest::traces().clear();
    auto menu = showAt(c.weekday, c.hour);
    auto popUp = popUpOf(*menu);
    EXPECT_EQ(popUp != nullptr, c.granted);
    EXPECT_EQ(gametest::countTraces("Giving achievement \"vespertide_play\""), c.granted ? 1 : 0);
    EXPECT_EQ(Achievements::achievementsStuff.size(), 16u) << "the table is loaded by the menu";
    if (!popUp) continue;
    EXPECT_EQ(menu->members.back().get(), popUp.get()) << "drawn above everything";
    EXPECT_EQ(popUp->group->members[0]->get_cameras()->items.at(0).get(), menu->camAchievement.get());
    EXPECT_TRUE(Achievements::isAchievementUnlocked("vespertide_play"));
    Value saved = gametest::SettingsSlots::data()->get("achievementsMap");
    ASSERT_TRUE(saved.isRecord());
    EXPECT_TRUE(saved.get("vespertide_play").truthy()) << "saved at once";
  }
  // Unlocked once and saved: a new run on the next such evening grants nothing.
  gametest::SettingsSlots::forget();
  gametest::SettingsSlots::bind();
  EXPECT_TRUE(gametest::SettingsSlots::data()->get("achievementsMap").get("vespertide_play").truthy()) << "on disk";
  Achievements::reset();
  auto later = showAt(5, 19);
  EXPECT_FALSE(popUpOf(*later));
  EXPECT_TRUE(Achievements::isAchievementUnlocked("vespertide_play"));
}
