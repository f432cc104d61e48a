// The editors menu with the player's controls: wrapping selection and mod
// folder, the folder line in capitals, a current folder that is not listed,
// and an entry whose editor is not part of the game yet.
#include "editors/MasterEditorMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "source/GameTestSupport.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "source/ScreenTestGame.h"
#include "editors/EditorPlaceholderState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/text/FlxText.h"

using editors::EditorPlaceholderState;
using editors::MasterEditorMenu;
using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Drives the editors menu by key presses and checks the selected entry, the folder index and
// Paths::currentModDirectory. open() sets the current folder before it makes the menu, because the
// menu settles on its folder as it opens: a remembered choice wins over the current folder, and a
// folder that is not listed is passed over. That choice outlives a menu, so it is cleared before
// and after each test to keep the tests independent of their order. Folder index 0 means no mod,
// and index n means folders[n - 1].
class MasterEditorMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerSettings::init();
    MasterEditorMenu::set_chosenDirectory(std::nullopt);
  }
  void TearDown() override {
    Paths::currentModDirectory = "";
    MasterEditorMenu::set_chosenDirectory(std::nullopt);  // nothing of the test stays in the settings
  }
  // A frame follows both the press and the release, so two presses of the same key in a row count
  // as two.
  void press(int32_t key) {
    game.key(true, key);
    game.frame();
    game.key(false, key);
    game.frame();
  }
  Ref<MasterEditorMenu> open(const std::string& current) {
    Paths::currentModDirectory = current;
    // Concerns the next change of screen only, so it is set on each call.
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    return game.show(make<MasterEditorMenu>());
  }
  std::string shown(const Ref<MasterEditorMenu>& menu) const { return menu->directoryTxt->get_text(); }

  // Declared before the game so that it is destroyed after it: members go in reverse order.
  gametest::GameFolder folder;
  screentest::ScreenTestGame game;
};

constexpr int32_t LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, ENTER = 13, ESCAPE = 27;

}  // namespace

TEST_F(MasterEditorMenuTest, SelectionWrapsBothWays) {
  auto menu = open("");
  ASSERT_EQ(menu->options.size(), 6u);
  EXPECT_EQ(menu->options[0], "Week Editor");
  EXPECT_EQ(menu->options[5], "Chart Editor");
  EXPECT_EQ(menu->curSelected, 0);
  // With six entries, Up from 0 lands on 5 and Down from 5 returns to 0.
  press(UP);
  EXPECT_EQ(menu->curSelected, 5);
  press(DOWN);
  EXPECT_EQ(menu->curSelected, 0);
  press(DOWN);
  EXPECT_EQ(menu->curSelected, 1);
}

TEST_F(MasterEditorMenuTest, ModFolderWrapsAndShowsInCapitals) {
  const auto folders = Paths::getModDirectories();
  ASSERT_FALSE(folders.empty());
  auto menu = open(folders[0]);
  // 1 and not 0, since index 0 is the entry for no mod.
  EXPECT_EQ(menu->curDirectory, 1);
  EXPECT_EQ(Paths::currentModDirectory, folders[0]);
  std::string upper = folders[0];
  // The cast to unsigned char matters for bytes above 127: toupper is undefined for negative
  // values other than EOF.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(shown(menu), "< LOADED MOD DIRECTORY: " + upper + " >");
  press(LEFT);
  EXPECT_EQ(menu->curDirectory, 0);
  EXPECT_EQ(Paths::currentModDirectory, "");
  EXPECT_EQ(shown(menu), "< NO MOD DIRECTORY LOADED >");
  // With n folders there are n + 1 positions, 0 to n, so Left from 0 lands on n, the last folder.
  press(LEFT);
  EXPECT_EQ(menu->curDirectory, static_cast<int32_t>(folders.size()));
  EXPECT_EQ(Paths::currentModDirectory, folders.back());
  press(RIGHT);
  EXPECT_EQ(menu->curDirectory, 0);
  EXPECT_EQ(Paths::currentModDirectory, "");
}

TEST_F(MasterEditorMenuTest, UnlistedCurrentFolderFallsBackToNone) {
  auto menu = open("no-such-mod");
  EXPECT_EQ(menu->curDirectory, 0);
  EXPECT_EQ(Paths::currentModDirectory, "");
  EXPECT_EQ(shown(menu), "< NO MOD DIRECTORY LOADED >");
}

TEST_F(MasterEditorMenuTest, TheWeekAndDialogueEntriesOpenTheirEditorsAndEscapeComesBack) {
  struct Case {
    int downs;
    const char* className;
  } cases[] = {{0, "editors.WeekEditorState"},
               {2, "editors.DialogueEditorState"},
               {3, "editors.DialogueCharacterEditorState"}};
  for (const auto& c : cases) {
    // A new menu for each case, so the presses of Down count from entry 0.
    open("");
    for (int i = 0; i < c.downs; ++i) press(DOWN);
    press(ENTER);
    game.seconds(2.5);
    ASSERT_TRUE(FlxG::get_state());
    // Compared by class name, which spares this test the headers of the three editors.
    EXPECT_EQ(FlxG::get_state()->get_class().get_name(), c.className);
    press(ESCAPE);
    game.seconds(2.5);
    EXPECT_NE(dynamic_cast<MasterEditorMenu*>(FlxG::get_state().get()), nullptr) << c.className;
  }
}

TEST_F(MasterEditorMenuTest, AnEditorNotInTheGameOpensAPlaceholderAndEscapeComesBack) {
  open("");
  // open() set this for its own change of screen; showing the placeholder is another one.
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  // Shown directly and not through the menu; the name is only a label here, as the real "Week
  // Editor" entry opens its editor in the test above.
  game.show(make<EditorPlaceholderState>("Week Editor"));
  auto placeholder = dynamic_cast<EditorPlaceholderState*>(FlxG::get_state().get());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->get_editorName(), "Week Editor");
  EXPECT_NE(placeholder->messageTxt->get_text().find("Not built yet"), std::string::npos);
  press(ESCAPE);
  game.seconds(2.5);
  EXPECT_NE(dynamic_cast<MasterEditorMenu*>(FlxG::get_state().get()), nullptr);
}

TEST_F(MasterEditorMenuTest, EnteringPlaysTheScrollSoundTwiceAndEachMoveOnce) {
  auto scrolls = [] {
    // Counts the sound's entries in the list of tracked assets, which stands in for listening:
    // each play adds one, repeats included.
    return std::count(Paths::localTrackedAssets.begin(), Paths::localTrackedAssets.end(), "scrollMenu");
  };
  // Cleared before the menu is made, so that only its own sounds are counted.
  Paths::localTrackedAssets.clear();
  auto menu = open("");
  EXPECT_EQ(scrolls(), 2) << "the folder and the selection are both shown once";
  press(DOWN);
  EXPECT_EQ(scrolls(), 3);
  press(LEFT);
  EXPECT_EQ(scrolls(), 4);
}

// The folder the modder chose stays chosen: a song of another mod played
// meanwhile, and a new run (which starts on the first mod), leave it; a
// chosen folder that is gone falls back to the current one.
TEST_F(MasterEditorMenuTest, TheChosenModStaysThroughOtherSongsAndARestart) {
  const auto folders = Paths::getModDirectories();
  // The test chooses folders[1], so it needs a second folder.
  ASSERT_GE(folders.size(), 2u);
  auto menu = open(folders[0]);
  press(RIGHT);
  ASSERT_EQ(Paths::currentModDirectory, folders[1]);
  const struct Case {
    const char* name;
    std::string currentBefore;  // what songs or the start-up left current
    bool newRun;
    std::string shown;
  } cases[] = {
      {"after a song of another mod", folders[0], false, folders[1]},
      {"after no mod's song", "", false, folders[1]},
      {"after a restart on the first mod", folders[0], true, folders[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the choice held in memory, so the next menu has to read it back from the settings as a
    // new run would.
    if (c.newRun) MasterEditorMenu::forgetReadChoice();
    menu = open(c.currentBefore);
    EXPECT_EQ(Paths::currentModDirectory, c.shown);
    // folders[1] stands at index 2, one past its place in the list.
    EXPECT_EQ(menu->curDirectory, 2);
  }
  // The no-mod entry is a choice too.
  press(LEFT);
  // The first Left went from index 2 to 1, and this one goes from 1 to 0.
  press(LEFT);
  EXPECT_EQ(Paths::currentModDirectory, "");
  // An empty name that was chosen is not the same as no choice: it must survive the reread and win
  // over folders[0].
  MasterEditorMenu::forgetReadChoice();
  open(folders[0]);
  EXPECT_EQ(Paths::currentModDirectory, "") << "no mod, as chosen";
  // A chosen folder that is gone: the current one, as without a choice.
  MasterEditorMenu::set_chosenDirectory(std::string("gone-mod"));
  open(folders[0]);
  EXPECT_EQ(Paths::currentModDirectory, folders[0]);
}
