// The story menu's widgets: a week title's glide and flashing, and a menu
// character from its file (loaded once per name, hidden for "", scaled and
// offset by the file, the default for unknown or unsafe names, and the
// defaults for keys a file leaves out).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "MenuCharacter.h"
#include "MenuItem.h"
#include "MenuTestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Works on the widgets alone, with no running menu: tests call update() themselves. The folder
// member is built with the fixture, so its files are on disk before SetUp runs.
class MenuWidgetsTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    // The frame time is a global shared with other tests, and one test here changes it again, so
    // the old value is kept and put back.
    savedElapsed = FlxG::elapsed;
    FlxG::elapsed = 1.0 / 60;
  }
  void TearDown() override {
    FlxG::elapsed = savedElapsed;
    GameplayObjectsTest::TearDown();
  }
  void writeFile(const std::string& who, const std::string& json) { menus.writeMenuCharacter(who, json); }
  double savedElapsed = 0;
  menutest::MenuFolder menus;
};

}  // namespace

TEST_F(MenuWidgetsTest, AWeekTitleSettlesAtItsRowClosing17PercentAFrame) {
  struct Case {
    double targetY;
    double settled;
  };
  // The settled heights follow 480 + 120 * targetY: row 2 gives 720 and row -1 gives 360.
  for (const Case& c : std::vector<Case>{{0, 480}, {2, 720}, {-1, 360}}) {
    auto item = make<MenuItem>(0, 0, "tutorial");
    item->targetY = c.targetY;
    item->update(1.0 / 60);
    // The title starts at y 0, so one update covers 17 percent of the whole way: 81.6 of 480.
    EXPECT_NEAR(item->y, c.settled * 0.17, 1e-9) << c.targetY;
    // Each update leaves 83 percent of the gap, so after 600 more the rest is far below the
    // tolerance.
    for (int i = 0; i < 600; ++i) item->update(1.0 / 60);
    EXPECT_NEAR(item->y, c.settled, 1e-6) << c.targetY;
  }
}

TEST_F(MenuWidgetsTest, AFlashingTitleChangesColourEveryThreeFramesAndAStillOneStaysWhite) {
  auto item = make<MenuItem>(0, 0, "tutorial");
  EXPECT_EQ(item->fakeFramerate, 6);
  std::string colours;
  for (int i = 0; i < 6; ++i) {
    item->update(1.0 / 60);
    colours += item->get_color() == 0xFFFFFFFFu ? 'w' : 'c';
  }
  EXPECT_EQ(colours, "wwwwww");
  item->startFlashing();
  colours.clear();
  for (int i = 0; i < 12; ++i) {
    item->update(1.0 / 60);
    // A colour that is neither the flash nor white becomes '?', so it cannot pass for one of the
    // two.
    colours += item->get_color() == MenuItem::FLASH_COLOR ? 'c' : (item->get_color() == 0xFFFFFFFFu ? 'w' : '?');
  }
  // The period is 6 updates with the colour in its second half: updates 3 to 5 are coloured, 6 to
  // 8 white, 9 to 11 coloured, and 12 starts white again.
  EXPECT_EQ(colours, "wwcccwwwcccw");
  // A frame time that would give no frames per period still blinks.
  FlxG::elapsed = 0.5;
  // A new item is made because the period is worked out from the frame time at construction.
  EXPECT_EQ(make<MenuItem>(0, 0, "tutorial")->fakeFramerate, 1);
}

TEST_F(MenuWidgetsTest, ChangeCharacterLoadsOncePerNameAndHidesForNothing) {
  auto character = make<MenuCharacter>(100, std::string("dad"));
  EXPECT_EQ(character->character, "dad");
  EXPECT_TRUE(character->get_visible());
  EXPECT_EQ(character->x, 100);
  EXPECT_EQ(character->animation->get_name().value_or(""), "idle");
  EXPECT_TRUE(character->animation->getByName("confirm"));

  // The same name again keeps everything, even a changed file.
  writeFile("dad", "{\"image\": \"menu_dad\", \"scale\": 0.5, \"position\": [0, 0], \"idle_anim\": \"menu dad idle\","
                   " \"confirm_anim\": \"menu dad confirm\"}");
  character->changeCharacter(std::string("dad"));
  // The file now says 0.5, so a scale still at 1 shows that it was not read again.
  EXPECT_EQ(character->scale->x, 1);

  character->changeCharacter(std::string(""));
  EXPECT_FALSE(character->get_visible());
  EXPECT_EQ(character->character, "");
  character->changeCharacter(std::string("gf"));
  EXPECT_TRUE(character->get_visible());
  EXPECT_EQ(character->character, "gf");
  // No name and an empty name differ: the first takes the default character, the second hides the
  // widget.
  EXPECT_EQ(make<MenuCharacter>(0, std::nullopt)->character, "bf") << "no name is the default";
}

TEST_F(MenuWidgetsTest, TheFileScalesAndOffsetsAndMissingKeysTakeVisibleDefaults) {
  struct Case {
    const char* json;
    double scale;
    double offsetX, offsetY;
  };
  // These keys leave out confirm_anim on purpose, which is what the last check in the loop rests
  // on.
  const std::string keys = "\"image\": \"menu_dad\", \"idle_anim\": \"menu dad idle\"";
  for (const Case& c : std::vector<Case>{
           {"\"scale\": 1, \"position\": [0, 0]", 1, 0, 0},
           {"\"scale\": 0.5, \"position\": [0, 0]", 0.5, 0, 0},
           {"\"scale\": 1, \"position\": [100, 50]", 1, 100, 50},
           {"\"position\": [7]", 1, 7, 0},
           {"\"scale\": 2", 2, 0, 0},
       }) {
    writeFile("dad", "{" + keys + ", " + c.json + "}");
    // A new character for each case, since an existing one would keep its data when given the same
    // name again.
    auto character = make<MenuCharacter>(0, std::string("dad"));
    EXPECT_EQ(character->scale->x, c.scale) << c.json;
    EXPECT_EQ(character->scale->y, c.scale) << c.json;
    // The atlas frames are 100 wide, so a scale of 0.5 must give a hitbox of 50.
    EXPECT_EQ(character->get_width(), 100 * c.scale) << "the hitbox follows: " << c.json;
    EXPECT_EQ(character->offset->x, c.offsetX) << c.json;
    EXPECT_EQ(character->offset->y, c.offsetY) << c.json;
    EXPECT_TRUE(character->get_visible());
    EXPECT_FALSE(character->animation->getByName("confirm")) << "no confirm prefix: no animation";
  }
}

TEST_F(MenuWidgetsTest, UnknownUnsafeOrBrokenNamesShowTheDefaultAndAMissingDefaultHides) {
  // In turn: a name with no file, one that climbs out of the folder, an absolute path, and a climb
  // written with a backslash.
  for (const char* name : {"nobody", "../../../etc/passwd", "/abs", "..\\up"}) {
    auto character = make<MenuCharacter>(0, std::string(name));
    EXPECT_EQ(character->character, name) << "the name is kept";
    EXPECT_TRUE(character->get_visible()) << name;
    EXPECT_EQ(character->animation->get_name().value_or(""), "idle") << name;
    EXPECT_TRUE(character->animation->getByName("idle")) << name;
  }
  writeFile("dad", "{ not json");
  EXPECT_TRUE(make<MenuCharacter>(0, std::string("dad"))->get_visible()) << "a broken file: the default";

  // Left to the end because the checks above need this file as their fallback. Only the
  // description goes; the atlas stays, so a missing file alone is enough to hide the character.
  std::filesystem::remove(menus.assets + "/images/menucharacters/bf.json");
  auto hidden = make<MenuCharacter>(0, std::string("nobody"));
  EXPECT_FALSE(hidden->get_visible());
  EXPECT_EQ(hidden->character, "nobody");
}
