// The achievement pop-up on the stepped clock (its fades, its one finish,
// its content for built-in and mod achievements and for an id without a
// row), the menu icon beside a line, and the achievements menu's lines,
// descriptions and wrap-around, over a fixture game folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AchievementObject.h"
#include "Achievements.h"
#include "AchievementsMenuState.h"
#include "AttachedAchievement.h"
#include "GameTestSupport.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Builds a game folder with its own images and achievement files, loads the table from them and
// shows an empty state for the pop-ups to live in. The achievement table, the player settings and
// the menu selection are static and outlive a test, so they are reset on both sides of it.
class AchievementObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 4 x 4 grid of cells, the lock and a mod's own icon.
    gametest::writePng("mods/images/achievementgrid.png", 600, 600, 0xFF3060C0);
    // Neither side is the 150 of a grid cell, so the lock's width can be told from a cell's.
    gametest::writePng("mods/images/lockedachievement.png", 120, 140, 0xFF606060);
    // Two cells wide, so an icon that used the whole picture would come out at 200 instead of the
    // expected 100.
    gametest::writePng("mods/images/star.png", 300, 150, 0xFFE0C020);
    gametest::writeFile("mods/achievements/star.json",
                        "{\"name\": \"Star\", \"description\": \"Shine.\", \"icon\": \"star\"}");
    // The file name differs from the icon on purpose: the row is found as "moon", the icon's name.
    // It is also marked hidden, and a pop-up for it still shows its texts.
    gametest::writeFile("mods/achievements/moonFile.json",
                        "{\"name\": \"Moon\", \"description\": \"Rise.\", \"icon\": \"moon\", \"hidden\": true}");
    gametest::writePng("mods/images/moon.png", 150, 150, 0xFFC0C0E0);
    Achievements::reset();
    // Has to follow the file writes, as this call reads them into the table.
    Achievements::loadAchievements();
    PlayerSettings::reset();
    PlayerSettings::init();
    AchievementsMenuState::curSelected = 0;
    state = game.show(make<flixel::FlxState>());
  }
  void TearDown() override {
    AchievementsMenuState::curSelected = 0;
    Achievements::reset();
    PlayerSettings::reset();
  }
  // Without a camera the pop-up uses the default cameras.
  Ref<AchievementObject> popUp(const std::string& id, Ref<flixel::FlxCamera> camera = nullptr) {
    auto shown = make<AchievementObject>(id, camera);
    state->add(shown);
    return shown;
  }
  // The members are background, name, description and icon, in that order, so the cast holds for
  // members 1 and 2.
  static std::string textOf(AchievementObject& p, size_t member) {
    return p.group->members[member].cast<flixel::text::FlxText>()->get_text();
  }
  // The grid cell is the first frame number of the current animation, so the icon must have an
  // animation set.
  static int32_t cellOf(flixel::FlxSprite& icon) { return icon.animation->get_curAnim()->frames->items.at(0); }

  // Members are built in this order and destroyed in reverse, so the folder is there before the
  // game starts and is removed after the game has ended.
  gametest::LinkedContentFolder folder;
  // The game first: starting it unbinds the save, which the slots then bind.
  screentest::ScreenTestGame game;
  gametest::SettingsSlots slots;
  Ref<flixel::FlxState> state;
};

}  // namespace

TEST_F(AchievementObjectTest, ThePopUpFadesInStaysAndFadesOutThenFinishesOnce) {
  auto shown = popUp("ur_good");
  int finished = 0;
  shown->onFinish = platform::rt::Callable::from([&] { ++finished; });
  EXPECT_DOUBLE_EQ(shown->alpha, 0);
  game.seconds(0.25);
  EXPECT_NEAR(shown->alpha, 0.5, 0.05);
  // 0.25 + 0.27 = 0.52 s, just past the end of the fade-in.
  game.seconds(0.27);
  EXPECT_DOUBLE_EQ(shown->alpha, 1) << "fully shown at 0.5 s";
  game.seconds(2.46);  // 2.98 s
  EXPECT_DOUBLE_EQ(shown->alpha, 1) << "still shown just before 3 s";
  // 2.98 + 0.26 = 3.24 s, about halfway through a fade-out from 3 s to 3.5 s; an even fade would
  // stand at 0.52.
  game.seconds(0.26);
  EXPECT_NEAR(shown->alpha, 0.5, 0.1) << "fading from 3 s";
  EXPECT_EQ(finished, 0);
  game.seconds(0.3);  // 3.54 s
  EXPECT_DOUBLE_EQ(shown->alpha, 0);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(shown->alphaTween);
  // One more second on the clock shows that the callback is not run again after the fade has
  // ended.
  game.seconds(1);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(state->members.size() == 1u) << "it stays in its screen, transparent";
}

TEST_F(AchievementObjectTest, APopUpDestroyedEarlyNeverFinishes) {
  auto shown = popUp("hype");
  int finished = 0;
  shown->onFinish = platform::rt::Callable::from([&] { ++finished; });
  game.seconds(1);
  // At 1 s the fade-out is still to come. The pop-up is taken out of the state first, so the state
  // no longer updates it once it is destroyed.
  state->remove(shown, true);
  shown->destroy();
  // This runs to 5 s, well past the 3.5 s at which the finish would have come.
  game.seconds(4);
  EXPECT_EQ(finished, 0);
}

TEST_F(AchievementObjectTest, ThePopUpShowsTheRowsTextsAndIconCell) {
  auto camera = make<flixel::FlxCamera>();
  struct Case {
    const char* id;
    const char* name;
    const char* description;
    const char* image;
    // The cell equals the row's place in the table, 9 for "ur_good". An unknown id also shows cell
    // 0, like "vespertide_play", and is told apart by its empty texts.
    int32_t cell;
  } cases[] = {
      {"ur_good", "Perfectionist", "Complete a Song with a rating of 100%.", "achievementgrid", 9},
      {"vespertide_play", "Freaky on a Vespertide", "Play on a Vespertide.", "achievementgrid", 0},
      {"star", "Star", "Shine.", "star", 0},
      {"moon", "Moon", "Rise.", "moon", 0},  // its file has another name
      {"no_such_id", "", "", "achievementgrid", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto shown = popUp(c.id, camera);
    ASSERT_EQ(shown->group->members.size(), 4u);
    auto bg = shown->group->members[0];
    auto icon = shown->group->members[3];
    EXPECT_DOUBLE_EQ(bg->x, 60);
    EXPECT_DOUBLE_EQ(bg->y, 50);
    EXPECT_DOUBLE_EQ(bg->get_width(), 420);
    EXPECT_DOUBLE_EQ(bg->get_height(), 120);
    // The icon sits 10 inside the background on both axes. It is 150 × 2/3 = 100 wide, and the
    // texts start 20 to its right: 70 + 100 + 20 = 190.
    EXPECT_DOUBLE_EQ(icon->x, 70);
    EXPECT_DOUBLE_EQ(icon->y, 60);
    EXPECT_DOUBLE_EQ(icon->get_width(), 100) << "two thirds of a cell";
    EXPECT_DOUBLE_EQ(shown->group->members[1]->x, 190);
    EXPECT_DOUBLE_EQ(shown->group->members[1]->y, 76);
    EXPECT_DOUBLE_EQ(shown->group->members[2]->y, 108);
    EXPECT_EQ(textOf(*shown, 1), c.name);
    EXPECT_EQ(textOf(*shown, 2), c.description);
    // A substring is enough here, as the key may hold more than the bare image name.
    EXPECT_NE(icon->get_graphic()->key.find(c.image), std::string::npos) << icon->get_graphic()->key;
    EXPECT_EQ(cellOf(*icon), c.cell);
    for (const auto& member : shown->group->members) {
      ASSERT_EQ(member->get_cameras()->get_length(), 1);
      EXPECT_EQ(member->get_cameras()->items[0].get(), camera.get());
      // A scroll factor of 0 keeps a member in place on the screen when the camera moves.
      EXPECT_DOUBLE_EQ(member->scrollFactor->x, 0);
    }
  }
  auto onDefaults = popUp("hype");
  // Pointers are compared, so this asks for the shared default list itself and not for an equal
  // copy.
  EXPECT_EQ(onDefaults->group->members[0]->get_cameras().get(), flixel::FlxCamera::get_defaultCameras().get());
}

TEST_F(AchievementObjectTest, BuildingThePopUpSavesTheUnlocks) {
  // This changes only the map in memory; the save slot read below gets the unlock from building
  // the pop-up.
  Achievements::achievementsMap->set("hype", Value(true));
  popUp("hype");
  Value saved = gametest::SettingsSlots::data()->get("achievementsMap");
  ASSERT_TRUE(saved.isRecord());
  EXPECT_TRUE(saved.get("hype").truthy());
}

TEST_F(AchievementObjectTest, TheMenuIconIsTheLockUntilUnlockedAndFollowsItsLine) {
  auto icon = make<AttachedAchievement>(0, 0, "hype");
  EXPECT_NE(icon->get_graphic()->key.find("lockedachievement"), std::string::npos);
  EXPECT_DOUBLE_EQ(icon->scale->x, 0.7);
  EXPECT_DOUBLE_EQ(icon->get_width(), 120 * 0.7);
  Achievements::achievementsMap->set("hype", Value(true));
  // The image is picked when it is loaded, so an unlock needs this reload to show. The width must
  // follow the new picture, from 120 × 0.7 = 84 to 150 × 0.7 = 105.
  icon->reloadAchievementImage();
  EXPECT_NE(icon->get_graphic()->key.find("achievementgrid"), std::string::npos);
  EXPECT_EQ(cellOf(*icon), 12);
  EXPECT_DOUBLE_EQ(icon->get_width(), 150 * 0.7);

  auto line = make<flixel::FlxSprite>(400, 300);
  icon->sprTracker = line;
  icon->update(0.016);
  // The icon stands 130 left of its line and 25 below the line's top: 400 - 130 and 300 + 25.
  EXPECT_DOUBLE_EQ(icon->x, 270);
  EXPECT_DOUBLE_EQ(icon->y, 325);
}

TEST_F(AchievementObjectTest, TheMenuListsTheShownRowsWithLocksAndWrapsAround) {
  // With the mod files gone, the reload leaves the sixteen built-in rows. Three of them are
  // hidden, which gives 13 lines, or 14 once the hidden "debugger" is unlocked.
  std::filesystem::remove_all("mods/achievements");
  Achievements::loadAchievements();
  struct Case {
    const char* name;
    std::vector<std::string> unlocked;
    size_t lines;
    const char* lastLabel;
  } cases[] = {{"nothing unlocked", {}, 13, "?"},
               {"debugger unlocked", {"debugger"}, 14, "Debugger"},
               {"hype unlocked", {"hype"}, 13, "?"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new map for each case, so that the unlocks of the one before do not add lines or names.
    Achievements::achievementsMap = platform::rt::Record::newMap();
    for (const std::string& id : c.unlocked) Achievements::achievementsMap->set(id, Value(true));
    AchievementsMenuState::curSelected = 0;
    auto menu = game.show(make<AchievementsMenuState>());
    ASSERT_EQ(menu->grpOptions->members.size(), c.lines);
    ASSERT_EQ(menu->achievementIndex.size(), c.lines);
    // "debugger" is the last row of the table. While it is locked and hidden, the list ends with
    // the locked row before it, shown as "?".
    EXPECT_EQ(menu->grpOptions->members.back()->text, c.lastLabel);
    EXPECT_EQ(menu->grpOptions->members[0]->text, "?");
    EXPECT_EQ(menu->descText->get_text(), "Beat Week 1 on Hard with no Misses.");
    EXPECT_EQ(menu->achievementIndex[0], 1) << "the hidden first row is left out";
    for (const auto& line : menu->grpOptions->members) {
      EXPECT_TRUE(line->isMenuItem);
      EXPECT_DOUBLE_EQ(line->xAdd, 200);
    }
    EXPECT_EQ(menu->achievementArray[0]->sprTracker.get(), menu->grpOptions->members[0].get());
    if (c.unlocked == std::vector<std::string>{"hype"}) {
      EXPECT_EQ(menu->grpOptions->members[10]->text, "Hyperactive");
    }
  }
  // The unlocks and the selection of 0 carry over from the last case, so this menu has 13 lines,
  // numbered 0 to 12.
  auto menu = game.show(make<AchievementsMenuState>());
  menu->changeSelection(-1);
  EXPECT_EQ(AchievementsMenuState::curSelected, 12) << "up from the first line";
  EXPECT_EQ(menu->descText->get_text(), "Have you tried to run the game on a toaster?") << "locked text in full";
  EXPECT_DOUBLE_EQ(menu->grpOptions->members[12]->alpha, 1);
  EXPECT_DOUBLE_EQ(menu->grpOptions->members[0]->alpha, 0.6);
  menu->changeSelection(1);
  EXPECT_EQ(AchievementsMenuState::curSelected, 0) << "down from the last line";

  // The selection is static and outlives a menu, so it can point past the end of a list that has
  // become shorter.
  AchievementsMenuState::curSelected = 40;
  auto again = game.show(make<AchievementsMenuState>());
  EXPECT_EQ(AchievementsMenuState::curSelected, 0) << "a selection past the end wraps to the first";
}
