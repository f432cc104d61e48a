// The options screen and its three settings pages on the generated
// content: the six entries and their selection, the saves on opening and
// on every page close, the round trip of a setting through a fresh load of
// the settings slot, the rows' press, hold and reset, the description box,
// and the graphics page's resolution, scale mode, frame rate,
// anti-aliasing and frame-rate counter.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Main.h"
#include "MainMenuState.h"
#include "OptionsTestSupport.h"
#include "StateLookup.h"
#include "engine/core/FlxGame.h"
#include "engine/math/FlxPoint.h"
#include "options/GameplaySettingsSubState.h"
#include "options/GraphicsSettingsSubState.h"
#include "options/NoteOffsetState.h"
#include "options/NotesSubState.h"
#include "options/VisualsUISubState.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using optionstest::FlxKey;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The fixture drives the pages by row name. row() looks a row up and gives null for an unknown
// name, which the tests dereference unchecked, so names must match to the letter, such as the
// colon in "Time Bar:". select() presses Down until the name matches and has no other way to end,
// so the row must exist on that page.
class OptionsStateTest : public optionstest::OptionsTest {
 protected:
  static Ref<options::Option> row(options::BaseOptionsMenu& page, const std::string& name) {
    for (auto& r : page.optionsArray)
      if (r->name == name) return r;
    return nullptr;
  }
  // Moves the page's selection onto the named row.
  void select(options::BaseOptionsMenu& page, const std::string& name) {
    while (page.curOption->name != name) press({FlxKey::DOWN});
  }
};

}  // namespace

TEST_F(OptionsStateTest, SixEntriesSelectionWrapsAndIsKeptAndOpeningSaves) {
  auto menu = openOptions();
  EXPECT_EQ(menu->options, (std::vector<std::string>{"Note Colors", "Controls", "Adjust Delay and Combo", "Graphics",
                                                     "Visuals and UI", "Gameplay"}));
  EXPECT_EQ(sounds("scrollMenu"), 1) << "opening selects once";
  // No page has been opened or closed yet, so the value can be in the slot just because the screen
  // saved while it was built.
  EXPECT_EQ(slots.data()->get("downScroll"), Value(false)) << "building the screen writes the save";

  // Six lines 100 apart around the centre; the selectors bracket the first.
  ASSERT_EQ(menu->grpOptions->get_length(), 6);
  auto first = menu->grpOptions->members[0];
  EXPECT_DOUBLE_EQ(first->alpha, 1);
  EXPECT_DOUBLE_EQ(menu->grpOptions->members[1]->alpha, 0.6);
  // The left selector sits 63 pixels before the line's start and the right one 15 pixels after its
  // end, so the right one depends on the width of the label.
  EXPECT_DOUBLE_EQ(menu->selectorLeft->x, first->x - 63);
  EXPECT_DOUBLE_EQ(menu->selectorRight->x, first->x + first->get_width() + 15);
  EXPECT_DOUBLE_EQ(menu->grpOptions->members[5]->y - first->y, 500);

  // Up from entry 0 wraps to the last entry and Down wraps back to 0. The two presses after that
  // leave entry 2 selected for the second half of the test.
  press({FlxKey::UP});
  EXPECT_EQ(menu->options[static_cast<size_t>(options::OptionsState::curSelected)], "Gameplay");
  press({FlxKey::DOWN});
  EXPECT_EQ(menu->options[static_cast<size_t>(options::OptionsState::curSelected)], "Note Colors");
  press({FlxKey::DOWN});
  press({FlxKey::DOWN});

  // curSelected is a static, so a newly built screen starts on entry 2 and highlights it.
  auto again = openOptions();
  EXPECT_EQ(options::OptionsState::curSelected, 2) << "the entry chosen last";
  EXPECT_DOUBLE_EQ(again->grpOptions->members[2]->alpha, 1);
}

TEST_F(OptionsStateTest, TheBackgroundFollowsTheResolutionHeight) {
  for (const char* res : {"1280 x 720", "1280 x 960"}) {
    // Set before the screen is opened, because the background is sized while the screen is built.
    ClientPrefs::screenRes = res;
    auto menu = openOptions();
    const double image = menu->bg->frameWidth;
    // A height of 960 enlarges the image by 960 / 720, on top of the usual 1.1. The width is then
    // cut to a whole number: an image 1000 wide would become 1466, not 1466.67.
    const double ratio = std::string(res) == "1280 x 960" ? 960.0 / 720.0 : 1;
    EXPECT_NEAR(menu->bg->get_width(), platform::rt::toInt32(image * 1.1 * ratio), 1e-6) << res;
  }
}

TEST_F(OptionsStateTest, NoteColorsOpensItsPageAndTheCalibrationIsAScreenOfItsOwn) {
  auto menu = openOptions();
  auto page = openEntry<options::NotesSubState>(menu, "Note Colors");
  ASSERT_TRUE(page) << "an overlay on the options screen";
  // The page is a substate, so the options screen stays the running state beneath it.
  EXPECT_EQ(FlxG::get_state().get(), menu.get());
  game.frames(5);
  press({FlxKey::ESCAPE});
  EXPECT_FALSE(menu->get_subState());

  // The result is ignored because this entry switches to another state and opens no substate; the
  // two seconds leave time for the fade.
  openEntry<flixel::FlxSubState>(menu, "Adjust Delay and Combo");
  game.seconds(2);
  EXPECT_NE(current<options::NoteOffsetState>(), nullptr) << "switched screens after the fade";
}

TEST_F(OptionsStateTest, DownscrollSurvivesAFreshLoadOfTheSettingsSlotFromTheMainMenu) {
  // Entry 4 of the main menu is "options". The static is put back to 0 at the end, since it would
  // otherwise carry over into later tests.
  MainMenuState::curSelected = 4;
  show(make<MainMenuState>());
  press({FlxKey::ENTER});
  // Long enough for the main menu to finish its exit and for the new screen to take over.
  game.seconds(2.5);
  auto* reached = current<options::OptionsState>();
  ASSERT_NE(reached, nullptr) << "main menu \"options\" opens the options screen";
  // current() hands out a plain pointer; the Ref keeps the screen alive while the test goes on
  // using it.
  Ref<options::OptionsState> menu(reached);
  game.seconds(1);  // the fade-in

  auto page = openEntry<options::GameplaySettingsSubState>(menu, "Gameplay");
  ASSERT_TRUE(page);
  // Enter is ignored during the page's first updates, so the test waits before it toggles the row.
  game.frames(5);
  select(*page, "Downscroll");
  press({FlxKey::ENTER});
  EXPECT_TRUE(ClientPrefs::downScroll);
  press({FlxKey::ESCAPE});
  EXPECT_FALSE(menu->get_subState()) << "Back closes the page";

  // A new run: the statics back to their defaults, the slot read again.
  gametest::SettingsSlots::forget();
  // Downscroll is off by default, so the true expected below can come from nowhere but the slot.
  // The slot has to be bound again before loadPrefs() reads it.
  ClientPrefs::restoreDefaults();
  gametest::SettingsSlots::bind();
  ClientPrefs::loadPrefs();
  EXPECT_TRUE(ClientPrefs::downScroll);
  MainMenuState::curSelected = 0;
}

TEST_F(OptionsStateTest, EveryPageCloseWritesTheSave) {
  auto menu = openOptions();
  for (const char* label : {"Gameplay", "Graphics", "Visuals and UI", "Controls"}) {
    auto page = openEntry<flixel::FlxSubState>(menu, label);
    ASSERT_TRUE(page) << label;
    // Memory and slot are made to differ after the page has opened. The save made while building
    // the screen therefore cannot explain a 7 in the slot; closing the page must have written it.
    ClientPrefs::ratingOffset = 7;
    slots.data()->set("ratingOffset", Value(0));
    // Escape works at once, without the wait that Enter, Left, Right and R need.
    press({FlxKey::ESCAPE});
    EXPECT_FALSE(menu->get_subState()) << label;
    EXPECT_EQ(slots.data()->get("ratingOffset"), Value(7)) << label << " wrote nothing";
  }
}

TEST_F(OptionsStateTest, ThePagesListTheirRowsInOrder) {
  struct Case {
    Ref<options::BaseOptionsMenu> page;
    const char* title;
    std::vector<std::string> rows;
  };
  ClientPrefs::screenRes = "1280 x 720";
  // These pages are built without a screen to own them, which is why each one is destroyed by hand
  // at the end of the loop.
  std::vector<Case> cases = {
      {make<options::GameplaySettingsSubState>(), "Gameplay Settings",
       {"Controller Mode", "Downscroll", "Middlescroll", "Ghost Tapping", "Disable Reset Button", "Rating Offset",
        "Sick! Hit Window", "Good Hit Window", "Bad Hit Window", "Safe Frames"}},
      {make<options::GraphicsSettingsSubState>(), "Graphics",
       {"Low Quality", "Anti-Aliasing", "Framerate", "Screen Resolution", "Scale Mode"}},
      {make<options::VisualsUISubState>(), "Visuals and UI",
       {"Note Splashes", "Hide HUD", "Time Bar:", "Flashing Lights", "Camera Zooms", "Score Text Zoom on Hit",
        "Health Bar Transparency", "FPS Counter"}},
  };
  for (Case& c : cases) {
    std::vector<std::string> names;
    for (auto& r : c.page->optionsArray) names.push_back(r->name);
    EXPECT_EQ(names, c.rows) << c.title;
    EXPECT_EQ(c.page->title, c.title);
    EXPECT_EQ(c.page->grpOptions->get_length(), static_cast<int32_t>(c.rows.size()));
    // Each bool row has a check box and each other row a value text, so the two groups add up to
    // the number of rows. On the graphics page that is 2 boxes and 3 texts for 5 rows.
    int32_t boxes = 0;
    for (auto& r : c.page->optionsArray) boxes += r->get_type() == "bool";
    EXPECT_EQ(c.page->checkboxGroup->get_length(), boxes) << c.title;
    EXPECT_EQ(c.page->grpTexts->get_length(), static_cast<int32_t>(c.rows.size()) - boxes) << c.title;
    c.page->destroy();
  }
}

TEST_F(OptionsStateTest, ValuesShowWithTheirFormats) {
  // Set before the pages are built, so that the rows pick the values up for their first text.
  ClientPrefs::healthBarAlpha = 0.85;
  ClientPrefs::ratingOffset = -12;
  auto visuals = make<options::VisualsUISubState>();
  EXPECT_EQ(row(*visuals, "Health Bar Transparency")->get_text(), "85%");
  EXPECT_EQ(row(*visuals, "Time Bar:")->get_text(), "Time Left");
  EXPECT_FALSE(row(*visuals, "Hide HUD")->get_text()) << "a check-box row has no value text";
  auto gameplay = make<options::GameplaySettingsSubState>();
  // The unit comes from the row's format and follows the sign and the number; Safe Frames below
  // has no unit.
  EXPECT_EQ(row(*gameplay, "Rating Offset")->get_text(), "-12ms");
  EXPECT_EQ(row(*gameplay, "Safe Frames")->get_text(), "10");
  auto graphics = make<options::GraphicsSettingsSubState>();
  EXPECT_EQ(row(*graphics, "Framerate")->get_text(), "60 FPS");
  EXPECT_EQ(row(*graphics, "Scale Mode")->get_text(), "Letterbox") << "the first value is not one of the choices";
  visuals->destroy();
  gameplay->destroy();
  graphics->destroy();
}

TEST_F(OptionsStateTest, PressesStepHoldsRunOnAndStringsWrap) {
  ClientPrefs::healthBarAlpha = 0.85;
  auto menu = openOptions();
  auto visuals = openEntry<options::VisualsUISubState>(menu, "Visuals and UI");
  ASSERT_TRUE(visuals);
  game.frames(5);
  select(*visuals, "Health Bar Transparency");
  // A handle to the row itself, which stays valid when the selection moves on.
  auto alpha = visuals->curOption;
  alpha->changeValue = 0.01;  // the percent type's own step and decimals
  alpha->decimals = 2;
  // One step of 0.01 takes 0.85 to 0.86; a coarser step or fewer decimals would not land there.
  press({FlxKey::RIGHT});
  EXPECT_DOUBLE_EQ(ClientPrefs::healthBarAlpha, 0.86);
  EXPECT_EQ(alpha->get_text(), "86%");

  select(*visuals, "Time Bar:");
  // The default "Time Left" is the first choice, so a single Left already has to wrap.
  press({FlxKey::LEFT});
  EXPECT_EQ(ClientPrefs::timeBarType, "Disabled") << "left from the first wraps to the last";
  press({FlxKey::RIGHT});
  EXPECT_EQ(ClientPrefs::timeBarType, "Time Left") << "right from the last wraps to the first";
  press({FlxKey::ESCAPE});

  // Holding right on an int row: one step at once, then the hold speed.
  ClientPrefs::ratingOffset = 0;
  // The previous page was closed first, because the entry is opened from the options screen and
  // not from another page.
  auto gameplay = openEntry<options::GameplaySettingsSubState>(menu, "Gameplay");
  game.frames(5);
  select(*gameplay, "Rating Offset");
  // The key is held by hand, so that the value can be read at several moments of one and the same
  // hold.
  key(true, FlxKey::RIGHT);
  game.frame();
  EXPECT_EQ(ClientPrefs::ratingOffset, 1);
  game.seconds(0.4);
  EXPECT_EQ(ClientPrefs::ratingOffset, 1) << "nothing more within the delay";
  game.seconds(0.6);
  // About one second has passed, half of it beyond the delay: 1 from the press plus 0.5 * 20 gives
  // 11. The tolerance of 1 covers where the frames fall.
  EXPECT_NEAR(ClientPrefs::ratingOffset, 11, 1) << "20 per second after the delay";
  // Two more seconds would add 40 and reach about 51, so the value has to stop at the bound of 30.
  game.seconds(2);
  EXPECT_EQ(ClientPrefs::ratingOffset, 30) << "held against the bound";
  key(false, FlxKey::RIGHT);
  game.frame();
  EXPECT_EQ(gameplay->holdTime, 0);
}

TEST_F(OptionsStateTest, ReleasingAfterAHoldPlaysOneScrollOnlyPastTheDelay) {
  struct Case {
    int frames;
    int sounds;
  };
  auto menu = openOptions();
  // 20 frames end within the hold delay and 30 frames end past it, so the expected totals are 1
  // and 2 sounds.
  for (const Case& c : {Case{20, 0}, Case{30, 1}}) {
    auto page = openEntry<options::GameplaySettingsSubState>(menu, "Gameplay");
    game.frames(5);
    select(*page, "Sick! Hit Window");
    // Counted after select(), whose Down presses play scroll sounds of their own.
    const int before = sounds("scrollMenu");
    hold(FlxKey::LEFT, c.frames);
    EXPECT_EQ(sounds("scrollMenu") - before, 1 + c.sounds) << "the press, then the release after " << c.frames;
    press({FlxKey::ESCAPE});
  }
}

TEST_F(OptionsStateTest, AcceptLeftRightAndResetWaitFiveUpdatesUpAndDownDoNot) {
  auto menu = openOptions();
  auto page = openEntry<options::GameplaySettingsSubState>(menu, "Gameplay");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->curOption->name, "Controller Mode");
  // Both presses fall within the page's first five updates and must be dropped. Taken, the Enter
  // that opened the page could switch its first row as well.
  press({FlxKey::ENTER});
  press({FlxKey::ENTER});
  EXPECT_FALSE(ClientPrefs::controllerMode) << "the accept that opened the page is not taken again";
  game.frames(2);
  press({FlxKey::ENTER});
  EXPECT_TRUE(ClientPrefs::controllerMode) << "from the sixth update on";
  // The box on the row must follow the setting, not just the setting itself.
  EXPECT_TRUE(page->checkboxGroup->members[0]->get_daValue());
}

TEST_F(OptionsStateTest, ResetRestoresEveryRowRunsEveryCallbackAndPlaysOneCancel) {
  // Each of these differs from its default, so a row that the reset skipped would show up below.
  ClientPrefs::showFPS = false;
  ClientPrefs::hideHud = true;
  ClientPrefs::timeBarType = "Song Name";
  ClientPrefs::healthBarAlpha = 0.3;
  auto menu = openOptions();
  auto page = openEntry<options::VisualsUISubState>(menu, "Visuals and UI");
  int callbacks = 0;
  // Rows that already have a callback keep it. On this page that is the frame-rate counter, which
  // leaves 7 of the 8 rows to be counted.
  for (auto& r : page->optionsArray)
    if (!r->onChange) r->onChange = platform::rt::Callable::from([&callbacks] { ++callbacks; });
  game.frames(5);
  const int before = sounds("cancelMenu");
  press({FlxKey::R});
  EXPECT_EQ(sounds("cancelMenu") - before, 1);
  EXPECT_EQ(callbacks, 7) << "the seven rows without their own callback";
  EXPECT_TRUE(ClientPrefs::showFPS) << "and the frame-rate counter's own";
  EXPECT_FALSE(ClientPrefs::hideHud);
  EXPECT_EQ(ClientPrefs::timeBarType, "Time Left");
  // A string row also keeps the index of its choice. Left at the old position, the next Left or
  // Right would start from the wrong entry.
  EXPECT_EQ(row(*page, "Time Bar:")->curOption, 0);
  EXPECT_DOUBLE_EQ(ClientPrefs::healthBarAlpha, 1);
  EXPECT_EQ(row(*page, "Health Bar Transparency")->get_text(), "100%");
  // Member 1 is the box of Hide HUD, the second row, which was ticked when the page opened.
  EXPECT_TRUE(page->checkboxGroup->members[1]->get_daValue() == false);
}

TEST_F(OptionsStateTest, TheDescriptionBoxEnclosesTheDescription) {
  auto page = make<options::GameplaySettingsSubState>();
  for (int i = 0; i < 10; ++i) {
    // The first pass moves by 0 and so refreshes the row already selected; the nine steps after it
    // bring the loop through all ten rows.
    page->changeSelection(i == 0 ? 0 : 1);
    auto& text = page->descText;
    EXPECT_EQ(text->get_text(), page->curOption->description);
    EXPECT_DOUBLE_EQ(page->descBox->x, text->x - 10);
    EXPECT_DOUBLE_EQ(page->descBox->y, text->y - 10);
    // The box starts 10 pixels left of and above the text and is 20 wider and 25 higher, cut to
    // whole pixels: a text 300.6 wide gets a box of 320.
    EXPECT_NEAR(page->descBox->get_width(), platform::rt::toInt32(text->get_width() + 20), 1e-6);
    EXPECT_NEAR(page->descBox->get_height(), platform::rt::toInt32(text->get_height() + 25), 1e-6);
  }
  page->destroy();
}

TEST_F(OptionsStateTest, GraphicsAcceptAppliesTheResolutionAndReopensTheOptions) {
  ClientPrefs::screenRes = "1280 x 720";
  // Adaptive is chosen on purpose: it is allowed in a window, where the row offers four choices,
  // and has to give way once full screen is applied.
  ClientPrefs::screenScaleMode = "ADAPTIVE";
  auto menu = openOptions();
  auto page = openEntry<options::GraphicsSettingsSubState>(menu, "Graphics");
  ASSERT_TRUE(page);
  EXPECT_EQ(row(*page, "Scale Mode")->options.size(), 4u);
  game.frames(5);
  select(*page, "Screen Resolution");
  // "1280 x 720" is the first choice, so Left wraps to the last one, full screen. Just
  // screenResTemp changes until Enter is pressed.
  press({FlxKey::LEFT});
  EXPECT_EQ(ClientPrefs::screenResTemp, "FULLSCREEN");
  EXPECT_EQ(ClientPrefs::screenRes, "1280 x 720") << "pending until accept";
  // Blanking the slot shows later that the value found there was written after the accept.
  slots.data()->set("screenRes", Value(""));
  press({FlxKey::ENTER});
  EXPECT_EQ(ClientPrefs::screenRes, "FULLSCREEN");
  EXPECT_EQ(ClientPrefs::screenScaleMode, "LETTERBOX") << "adaptive does not work in full screen";
  EXPECT_TRUE(FlxG::get_fullscreen());
  EXPECT_EQ(StateLookup::lastRequested, "options.OptionsState");
  game.seconds(1);
  auto* fresh = current<options::OptionsState>();
  ASSERT_NE(fresh, nullptr);
  // The menu handle still holds the old screen, so its address cannot have been reused and two
  // different pointers mean two screens.
  EXPECT_NE(fresh, menu.get()) << "a freshly built options screen";
  EXPECT_EQ(slots.data()->get("screenRes"), Value("FULLSCREEN")) << "which saved when it was built";

  Ref<options::OptionsState> reopened(fresh);
  // Lets the new screen fade in before its entry is opened.
  game.seconds(1);
  auto again = openEntry<options::GraphicsSettingsSubState>(reopened, "Graphics");
  EXPECT_EQ(row(*again, "Scale Mode")->options.size(), 3u) << "no adaptive in full screen";
  // Goes back to a window, so that full screen does not carry over into the tests that follow.
  ClientPrefs::screenRes = "1280 x 720";
  options::GraphicsSettingsSubState::onChangeRes();
}

TEST_F(OptionsStateTest, BackWithoutAcceptKeepsTheAppliedResolution) {
  ClientPrefs::screenRes = "1280 x 720";
  auto menu = openOptions();
  auto page = openEntry<options::GraphicsSettingsSubState>(menu, "Graphics");
  game.frames(5);
  select(*page, "Screen Resolution");
  // The row is stepped directly, without a key press, and Enter is left out, so the new choice
  // stays pending.
  page->curOption->pressStep(false, false, page->holdValue);  // one choice on
  EXPECT_EQ(ClientPrefs::screenResTemp, "1280 x 960");
  press({FlxKey::ESCAPE});
  EXPECT_EQ(ClientPrefs::screenRes, "1280 x 720");
  // Building the page again starts from the applied resolution, so the abandoned "1280 x 960" must
  // be gone from the text and from the index.
  auto again = openEntry<options::GraphicsSettingsSubState>(menu, "Graphics");
  EXPECT_EQ(row(*again, "Screen Resolution")->get_text(), "1280 x 720") << "the applied one again";
  EXPECT_EQ(row(*again, "Screen Resolution")->curOption, 0);
}

TEST_F(OptionsStateTest, APendingResolutionOutsideTheChoicesIsNotApplied) {
  ClientPrefs::screenRes = "1280 x 720";
  auto page = make<options::GraphicsSettingsSubState>();
  show(make<options::OptionsState>())->openSubState(page);
  // Runs past the updates in which the page ignores Enter.
  game.frames(6);
  while (page->curOption->name != "Screen Resolution") page->changeSelection(1);
  // Written after the page is built and the row selected, because building the page sets the
  // pending value back to the applied one.
  ClientPrefs::screenResTemp = "99999 x 1";
  press({FlxKey::ENTER});
  EXPECT_EQ(ClientPrefs::screenRes, "1280 x 720");
  // The refusal has to leave exactly one trace, which names both the refused value and the one
  // that stays.
  EXPECT_EQ(gametest::countTraces("Screen resolution \"99999 x 1\" is not one of the choices; it stays 1280 x 720"),
            1);
}

TEST_F(OptionsStateTest, TheFrameRateRaisesTheUpdateRateFirstAndStaysWithinItsBounds) {
  auto menu = openOptions();
  auto page = openEntry<options::GraphicsSettingsSubState>(menu, "Graphics");
  game.frames(5);
  select(*page, "Framerate");
  // The setting is written directly, so change() has to be called by hand to run the row's
  // callback, which passes the rate on to the engine.
  ClientPrefs::framerate = 240;
  page->curOption->change();
  EXPECT_EQ(FlxG::get_updateFramerate(), 240);
  EXPECT_EQ(FlxG::get_drawFramerate(), 240);
  // The limit checked here is 2000 / 240 - 1, about 7.33 ms. It depends on the order in which the
  // two rates are set, so equal rates alone would not show that the order was right.
  if (FlxG::game) {
    // Raised in the right order, the longest catch-up is two draw frames.
    EXPECT_NEAR(FlxG::game->_maxAccumulation, 2000.0 / 240 - 1, 1e-9);
  }
  press({FlxKey::RIGHT});
  EXPECT_EQ(ClientPrefs::framerate, 240) << "at the upper bound";
  // Resetting must go through the callback too; otherwise the setting would read 60 while the
  // engine still ran at 240.
  press({FlxKey::R});
  EXPECT_EQ(ClientPrefs::framerate, 60);
  EXPECT_EQ(FlxG::get_updateFramerate(), 60) << "reset runs the callback";
  EXPECT_EQ(FlxG::get_drawFramerate(), 60);
  // 60 is both the default and the lower bound, so Left directly after the reset has nowhere to
  // go.
  press({FlxKey::LEFT});
  EXPECT_EQ(ClientPrefs::framerate, 60) << "at the lower bound";
}

TEST_F(OptionsStateTest, AntiAliasingAndTheFrameRateCounterApplyAtOnce) {
  auto menu = openOptions();
  auto page = openEntry<options::GraphicsSettingsSubState>(menu, "Graphics");
  ASSERT_TRUE(page->boyfriend) << "the anti-aliasing row shows the preview character";
  EXPECT_FALSE(page->boyfriend->get_visible()) << "hidden while another row is selected";
  // Members are drawn in list order, so index 1 puts the character over the background and beneath
  // the rows and their texts.
  EXPECT_EQ(page->members[1].get(), page->boyfriend.get()) << "directly above the background";
  game.frames(5);
  select(*page, "Anti-Aliasing");
  EXPECT_TRUE(page->boyfriend->get_visible());
  // Switching the setting off must reach the sprites already on the page, not just those created
  // later.
  press({FlxKey::ENTER});
  EXPECT_FALSE(ClientPrefs::globalAntialiasing);
  EXPECT_FALSE(page->boyfriend->antialiasing);
  EXPECT_FALSE(page->bg->antialiasing);
  EXPECT_FALSE(page->descBox->antialiasing);
  press({FlxKey::ESCAPE});

  auto visuals = openEntry<options::VisualsUISubState>(menu, "Visuals and UI");
  game.frames(5);
  select(*visuals, "FPS Counter");
  press({FlxKey::ENTER});
  EXPECT_FALSE(ClientPrefs::showFPS);
  // The counter may not exist in a test run, so its visibility is checked only when it does.
  if (Main::fpsVar) {
    EXPECT_FALSE(Main::fpsVar->get_visible());
  }
  // R puts the setting back to its default of true, and the row's callback has to show the counter
  // again.
  press({FlxKey::R});
  EXPECT_TRUE(ClientPrefs::showFPS);
  if (Main::fpsVar) {
    EXPECT_TRUE(Main::fpsVar->get_visible());
  }
}

TEST_F(OptionsStateTest, ASettingsSaveThatCannotBeWrittenIsTraced) {
  // A folder where the settings file belongs: the write cannot land.
  const std::string file = slots.folder.root + "/drumvale/" + ClientPrefs::SAVE_PATH + "/" + ClientPrefs::SAVE_NAME +
                           ".sol.json";
  // An earlier save may have left a real file at this path, and a folder cannot be created over
  // it.
  std::filesystem::remove_all(file);
  std::filesystem::create_directories(file);
  // Cleared right before the screen opens, so the single trace expected below belongs to the save
  // made while building it.
  gametest::traces().clear();
  openOptions();
  EXPECT_EQ(gametest::countTraces("The settings could not be written to the save; they stay in memory"), 1);
  EXPECT_EQ(FlxG::get_state()->get_class().get_name(), "options.OptionsState") << "the screen opens all the same";
  // The folder has to go again, or later saves to the same path would fail as well.
  std::filesystem::remove_all(file);
}
