// The credits screen over a game folder of its own (the generated assets,
// and a mods folder each test fills): the built-in table, mod credits
// files (LF and CRLF, six fields, headings only), the colour fields, the
// background tween, and what accept opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "CreditsState.h"
#include "GameTestSupport.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/input/keyboard/FlxKey.h"
#include "platform/app/Lib.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;

namespace credits_state_test {

using Row = CreditsState::Row;

// The generated assets (linked) beside an empty mods folder.
struct CreditsGameFolder {
  // The old working directory is saved before anything changes. Moving into the new folder comes
  // last, once the assets link and the mods folder are there for relative paths to find.
  CreditsGameFolder() : previous(std::filesystem::current_path()) {
    root = gametest::makeTempDir("dv-credits");
    std::filesystem::create_directory_symlink(DV_CONTENT_DIR, root + "/assets");
    std::filesystem::create_directories(root + "/mods");
    std::filesystem::current_path(root);
  }
  // Leaves the folder before deleting it. remove_all deletes the assets link itself and not what
  // it points to, and the error code keeps a failed delete from throwing out of a destructor.
  ~CreditsGameFolder() {
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string root;
  std::filesystem::path previous;
};

// Tests write mod files first, then call open(), because the screen reads its rows when it is
// created. After that, press() drives it and the public fields of the state are checked.
class CreditsStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::currentModDirectory = "";
    PlayerSettings::reset();
    PlayerSettings::init();
    // The default keys are loaded before the controls reload, since reloading is what copies the
    // stored keys into the player's controls.
    ClientPrefs::loadDefaultKeys();
    ClientPrefs::reloadControls();
    // Links are collected here and never reach a browser. The opener holds this fixture, so
    // TearDown has to put the old one back.
    oldOpener = platform::app::Lib::setURLOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    platform::app::Lib::setURLOpener(oldOpener);
    PlayerSettings::reset();
    Paths::currentModDirectory = "";
  }
  void step() {
    // Time moves only here. Without it the step would see no time pass, and tweens and transitions
    // would never finish.
    game.now += testing_input::InputTestGame::kStepMs;
    game.game->step();
  }
  // Takes two steps, down and then up, so the next press of the same key counts as new.
  void press(int32_t code) {
    game.key(true, code);
    step();
    game.key(false, code);
    step();
  }
  Ref<CreditsState> open() {
    // Skipping the transition lets the switch happen in the single step that follows. If another
    // state is showing, the cast gives null, so tests check the result.
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(make<CreditsState>());
    step();
    return FlxG::get_state().cast<CreditsState>();
  }
  static void writeCredits(const std::string& mod, const std::string& text) {
    // An empty mod name means the shared file, mods/data/credits.txt. "fixmod" means
    // mods/fixmod/data/credits.txt.
    gametest::writeFile((mod.empty() ? std::string("mods/") : "mods/" + mod + "/") + "data/credits.txt", text);
  }
  static size_t builtInStart(const CreditsState& s) { return s.creditsStuff.size() - 25; }

  // Comes before the game so that the game starts inside this folder and is destroyed before the
  // working directory changes back.
  CreditsGameFolder folder;
  screentest::ScreenTestGame game;
  gametest::TraceCapture traces;
  platform::app::Lib::URLOpener oldOpener;
  std::vector<std::string> opened;
};

TEST_F(CreditsStateTest, WithoutModsTheBuiltInTableStartsOnItsFirstPersonAndUpWraps) {
  auto s = open();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->creditsStuff.size(), 25u);
  EXPECT_EQ(s->creditsStuff, CreditsState::builtInRows());
  EXPECT_EQ(s->curSelected, 2) << "the spacer and the heading are skipped";
  EXPECT_EQ(s->grpOptions->members.size(), 25u);
  // Icons go with persons only: 15 of the 25 rows, the rest being headings and spacers.
  EXPECT_EQ(s->iconArray.size(), 15u);
  EXPECT_EQ(s->creditsStuff[11], (Row{"Engine Contributors"}));
  EXPECT_EQ(s->descText->get_text(), s->creditsStuff[2][2]);
  EXPECT_EQ(static_cast<uint32_t>(s->intendedColor), CreditsState::colorOf(s->creditsStuff[2]));
  EXPECT_TRUE(s->grpOptions->members[1]->isBold);
  EXPECT_FALSE(s->grpOptions->members[2]->isBold);
  EXPECT_DOUBLE_EQ(s->grpOptions->members[2]->alpha, 1);
  EXPECT_DOUBLE_EQ(s->grpOptions->members[3]->alpha, 0.6);

  int32_t persons = 0;
  for (const Row& row : CreditsState::builtInRows()) {
    // A row with a single field is a heading or a spacer, so it has no further fields to check.
    if (row.size() < 2) continue;
    ++persons;
    ASSERT_EQ(row.size(), 5u) << row[0];
    EXPECT_TRUE(row[1] == "team" || row[1] == "contributor") << row[0];
    EXPECT_TRUE(row[3].empty()) << "no links: " << row[0];
    EXPECT_EQ(row[4].size(), 6u) << row[0];
  }
  EXPECT_EQ(persons, 15);

  // Going up from row 2 passes the heading and the spacer and wraps to the last row, 24. Going
  // down from there passes the same two rows again.
  press(FlxKey::UP);
  EXPECT_EQ(s->curSelected, 24);
  press(FlxKey::DOWN);
  EXPECT_EQ(s->curSelected, 2);
  press(FlxKey::ENTER);
  EXPECT_TRUE(opened.empty()) << "a row without a link opens nothing";
}

TEST_F(CreditsStateTest, AModFileGivesAHeadingAnEntryWithATwoLineDescriptionAndASpacer) {
  // The description holds a backslash and an n, not a real line break. It becomes one only after
  // the text is split into rows, so the entry stays whole.
  writeCredits("fixmod", "Heading\nName::icon::line one\\nline two::https://example.org::FF0000");
  // The width of 6 is what later shows that this picture was the one loaded.
  gametest::writePng("mods/fixmod/images/credits/icon.png", 6, 4, 0xFFFF0000);
  auto s = open();
  ASSERT_EQ(s->creditsStuff.size(), 3u + 25u);
  EXPECT_EQ(s->creditsStuff[0], (Row{"Heading"}));
  // The mod's folder name is added as the last field, which is where the icon lookup finds its
  // folder.
  EXPECT_EQ(s->creditsStuff[1],
            (Row{"Name", "icon", "line one\nline two", "https://example.org", "FF0000", "fixmod"}));
  EXPECT_EQ(s->creditsStuff[2], (Row{""}));
  EXPECT_EQ(s->curSelected, 1);
  EXPECT_TRUE(s->grpOptions->members[0]->isBold);
  // Six digits carry no alpha, so full opacity is added: FF0000 becomes 0xFFFF0000.
  EXPECT_EQ(s->getCurrentBGColor(), static_cast<int32_t>(0xFFFF0000u));
  EXPECT_EQ(s->descText->get_text(), "line one\nline two");
  ASSERT_FALSE(s->iconArray.empty());
  EXPECT_EQ(s->iconArray[0]->get_graphic()->width, 6) << "the icon from the mod's own folder";
  EXPECT_EQ(Paths::currentModDirectory, "") << "the mod folder is set only while the icon loads";
  press(FlxKey::ENTER);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org"}));
}

TEST_F(CreditsStateTest, ParsingKeepsFieldsWholeAcrossLineEndsAndChecksTheSixthField) {
  const std::vector<std::string> mods = {"fixmod", "other"};
  struct Case {
    const char* text;
    std::vector<Row> rows;
  };
  // Each text ends with a spacer row, and a final line end adds one more empty row before it. A
  // sixth field is kept if it names a mod in the list; "../.." does not, so "fixmod" takes its
  // place. The file's own mod name follows rows of five or more fields here, but not headings or
  // "Short", and no carriage return is left in a field.
  const std::vector<Case> cases = {
      {"Head\r\nName::team::desc::https://a.org::00FF00\r\n",
       {{"Head"}, {"Name", "team", "desc", "https://a.org", "00FF00", "fixmod"}, {""}, {""}}},
      {"Six::team::d::https://b.org::FF0000::other", {{"Six", "team", "d", "https://b.org", "FF0000", "other", "fixmod"}, {""}}},
      {"Up::team::d::https://b.org::FF0000::../..", {{"Up", "team", "d", "https://b.org", "FF0000", "fixmod", "fixmod"}, {""}}},
      {"A\nB\nC", {{"A"}, {"B"}, {"C"}, {""}}},
      {"Short::team\r", {{"Short", "team"}, {""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CreditsState::parseCredits(c.text, "fixmod", mods), c.rows) << c.text;
  EXPECT_EQ(gametest::countTraces("Credits row \"Up\": \"../..\" is not a mod folder; its icon is looked up as the "
                                  "file's own"),
            1);
  // Rows of the shared file get an empty mod name as their last field.
  EXPECT_EQ(CreditsState::parseCredits("N::i::d::l::123456", "", mods)[0].back(), "") << "the shared file's rows";
}

TEST_F(CreditsStateTest, ColourFieldsAreReadAsWrittenOrFallBack) {
  struct Case {
    Row row;
    uint32_t color;
  };
  // An "0x" value with eight digits keeps its own alpha, 80 here, while six bare digits become
  // opaque. An absent, empty, too short or non-hex field gives the default colour.
  for (const Case& c : {Case{{"n", "i", "d", "l", "0x80112233"}, 0x80112233u},
                        Case{{"n", "i", "d", "l", "FF0000"}, 0xFFFF0000u},
                        Case{{"n", "i", "d", "l", "a0b1c2"}, 0xFFA0B1C2u},
                        Case{{"n", "i", "d", "l"}, CreditsState::DEFAULT_COLOR},
                        Case{{"n", "i", "d", "l", "zzzzzz"}, CreditsState::DEFAULT_COLOR},
                        Case{{"n", "i", "d", "l", "FFF"}, CreditsState::DEFAULT_COLOR},
                        Case{{"n", "i", "d", "l", "0xGG"}, CreditsState::DEFAULT_COLOR},
                        Case{{"n", "i", "d", "l", ""}, CreditsState::DEFAULT_COLOR}})
    EXPECT_EQ(CreditsState::colorOf(c.row), c.color) << (c.row.size() > 4 ? c.row[4] : "absent");
}

TEST_F(CreditsStateTest, HeadingsOnlyAddNoEntriesAndTheSharedFileFollowsTheMods) {
  writeCredits("fixmod", "A\nB\nC");
  writeCredits("", "Shared::team::from the shared file::https://c.org::0000FF");
  auto s = open();
  // Three headings and a spacer, then the shared entry and its spacer, then the built-in table: 4
  // + 2 + 25.
  ASSERT_EQ(s->creditsStuff.size(), 4u + 2u + 25u);
  EXPECT_EQ(s->creditsStuff[4], (Row{"Shared", "team", "from the shared file", "https://c.org", "0000FF", ""}));
  EXPECT_EQ(s->curSelected, 4) << "the headings are never selected";
  for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(s->unselectableCheck(i));
}

TEST_F(CreditsStateTest, SameColouredNeighboursStartNoTweenOthersDoFromTheColourShown) {
  writeCredits("fixmod", "One::team::d::https://a.org::112233\nTwo::team::d::https://a.org::112233\n"
                         "Three::team::d::https://a.org::445566");
  auto s = open();
  EXPECT_EQ(s->curSelected, 0);
  // The first row's colour is applied at once on opening, so the next press has a settled colour
  // to compare with.
  EXPECT_EQ(s->bg->get_color().bits(), 0xFF112233u);
  press(FlxKey::DOWN);
  EXPECT_FALSE(s->colorTween) << "the same colour";
  press(FlxKey::DOWN);
  ASSERT_TRUE(s->colorTween);
  // The target colour is set as soon as the tween starts, while the background gets there over the
  // following steps.
  EXPECT_EQ(static_cast<uint32_t>(s->intendedColor), 0xFF445566u);
  // Sixty steps are enough for the tween to end and its handle to be cleared.
  for (int i = 0; i < 60; ++i) step();
  EXPECT_FALSE(s->colorTween) << "cleared when it completed";
  EXPECT_EQ(s->bg->get_color().bits(), 0xFF445566u);
}

TEST_F(CreditsStateTest, ShortRowsAndNonWebLinksOpenNothing) {
  writeCredits("fixmod", "Only::team\nLocal::team::d::file:///etc/passwd::FF0000\nBare::team::d::example.org::FF0000");
  auto s = open();
  EXPECT_EQ(s->curSelected, 0);
  // A row of two fields has no description, colour or link. Each reader has to fall back instead
  // of reading past the end of the row.
  EXPECT_EQ(s->descText->get_text(), "");
  EXPECT_EQ(s->getCurrentBGColor(), static_cast<int32_t>(CreditsState::DEFAULT_COLOR));
  press(FlxKey::ENTER);
  press(FlxKey::DOWN);
  press(FlxKey::ENTER);
  press(FlxKey::DOWN);
  press(FlxKey::ENTER);
  // ENTER was pressed on all three rows. The bare address stays closed too: unlike
  // CoolUtil::browserLoad, this screen does not add a scheme.
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(gametest::countTraces("Credits link \"file:///etc/passwd\" is not an http or https address: not opened"),
            1);
}

TEST_F(CreditsStateTest, BackCancelsARunningTweenAndReturnsToTheMainMenu) {
  auto s = open();
  press(FlxKey::DOWN);
  // Keeps a reference of its own, so the tween can still be asked after the screen has let go of
  // it.
  auto tween = s->colorTween;
  ASSERT_TRUE(tween);
  press(FlxKey::ESCAPE);
  EXPECT_FALSE(tween->get_active()) << "cancelled before the switch";
  // Leaving plays a transition, so the main menu is only in place after a number of steps.
  for (int i = 0; i < 100; ++i) step();
  EXPECT_TRUE(FlxG::get_state().cast<MainMenuState>());
}

TEST_F(CreditsStateTest, TheMainMenusCreditsItemOpensTheScreen) {
  // Item 2 of the main menu is the credits entry. The index is static, so it is set before the
  // menu is created and put back to 0 at the end.
  MainMenuState::curSelected = 2;
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  FlxG::switchState(make<MainMenuState>());
  step();
  press(FlxKey::ENTER);
  // The menu does not switch at once after ENTER. The loop stops as soon as the credits screen
  // shows, and the limit of 150 keeps a failed switch from looping forever.
  for (int i = 0; i < 150 && !FlxG::get_state().cast<CreditsState>(); ++i) step();
  auto s = FlxG::get_state().cast<CreditsState>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->curSelected, 2);
  MainMenuState::curSelected = 0;
}

}  // namespace credits_state_test
