// Every menu and settings page drawn from the generated content in a hidden
// 1280 x 720 window: each picture fills the window and shows something.
// With DRUMVALE_SCREENSHOTS set to a folder, each picture is also saved
// there as a PNG, to look the layouts over by eye (the layout test holds
// the lines to the screen; these show how they look).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "CreditsState.h"
#include "FlashingState.h"
#include "FreeplayState.h"
#include "GameTestSupport.h"
#include "GameplayChangersSubstate.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PauseSubState.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "StateLookup.h"
#include "TitleState.h"
#include "editors/MasterEditorMenu.h"
#include "editors/MenuCharacterEditorState.h"
#include "editors/WeekEditorState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSubState.h"
#include "engine/graphics/FlxGraphic.h"
#include "options/ControlsSubState.h"
#include "options/OptionsState.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"

using flixel::FlxG;
using platform::app::WindowEvent;
using platform::app::WindowEventType;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Keeps one game running through a whole test and swaps screens in it: show() changes the state,
// overlay() opens a page on top of it, and picture() lets either settle before taking the
// screenshot. Selections held in statics are set by the tests and put back in TearDown.
class MenuScreenshotsGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientPrefs::restoreDefaults();
    Paths::currentModDirectory = "";
    // The controls and the settings slot are ready before the game exists, so the first screen
    // already finds them.
    PlayerSettings::init();
    gametest::SettingsSlots::bind();
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    app = make<platform::app::Application>(config);
    stage = platform::display::Stage::createFor(*app);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    game = make<flixel::FlxGame>(1280, 720, &MainMenuState::static_class(), 1.0, 60, 60, true);
    game->getTimer = [this] { return now; };
    platform::app::Lib::get_current()->addChild(game);
    // Lets the main menu become current, so a test's first switch starts from a running state.
    frames(3);
  }
  void TearDown() override {
    if (FlxG::get_state()) FlxG::get_state()->destroy();
    if (game) platform::app::Lib::get_current()->removeChild(game);
    FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    stage->detach();
    Paths::currentTrackedAssets.clear();
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    FlashingState::leftState = false;
    TitleState::initialized = TitleState::closedState = false;
    PlayState::chartingMode = false;
    MainMenuState::curSelected = 0;
    options::OptionsState::curSelected = 0;
    // This page's resting value is -1, unlike the 0 of the other selections.
    options::ControlsSubState::curSelected = -1;
    PlayerSettings::reset();
    ClientPrefs::restoreDefaults();
    Conductor::reset();
    gametest::SettingsSlots::forget();
    FlxG::save = make<flixel::util::FlxSave>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 17;
      WindowEvent e;
      e.type = WindowEventType::Frame;
      app->dispatch(e);
    }
  }
  // The skip flag covers one switch only, so it is raised on each call; without it the fade would
  // lie over the new screen. The three frames carry out the switch, which does not happen inside
  // switchState itself.
  void show(const Ref<flixel::FlxState>& screen) {
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(screen);
    frames(3);
  }
  void overlay(const Ref<flixel::FlxSubState>& page) {
    // A page looked up by name can come back null. The assertion then leaves this helper only, and
    // the caller goes on with the screen underneath.
    ASSERT_TRUE(page);
    FlxG::get_state()->openSubState(page);
    frames(3);
  }
  // Draws the settled screen and, when asked, keeps the picture.
  void picture(const std::string& name) {
    // 80 frames of 17 ms are 1360 ms, time for fades and sliding items to come to rest.
    frames(80);
    auto shot = stage->screenshot();
    ASSERT_EQ(shot->get_width(), 1280) << name;
    ASSERT_EQ(shot->get_height(), 720) << name;
    // The corner pixel stands for the background, and one differing point on a 9-pixel grid (143
    // columns by 80 rows) is enough. This tells a blank picture from a drawn one; it says nothing
    // about whether the layout is right.
    const uint32_t corner = shot->getPixel(0, 0);
    bool varied = false;
    for (int32_t y = 0; y < 720 && !varied; y += 9)
      for (int32_t x = 0; x < 1280 && !varied; x += 9) varied = shot->getPixel(x, y) != corner;
    EXPECT_TRUE(varied) << name << ": something is drawn";
    // getenv gives null for an unset variable, so that is tested before the first character is
    // read. Unset and empty both mean that nothing is saved.
    if (const char* folder = std::getenv("DRUMVALE_SCREENSHOTS"); folder && *folder) {
      std::filesystem::create_directories(folder);
      shot->savePng(std::string(folder) + "/" + name + ".png");
    }
  }

  gametest::ContentFolder content;
  gametest::PrivateSaveFolder saves;
  Ref<platform::app::Application> app;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
  int32_t now = 0;
};

}  // namespace

TEST_F(MenuScreenshotsGlTest, EveryMenuAndPage) {
  // The selection is a static, set before the menu is made so that it opens with this item
  // highlighted.
  MainMenuState::curSelected = 4;  // "options", the lowest item
  show(make<MainMenuState>());
  picture("main-menu");
  options::OptionsState::curSelected = 2;  // "Adjust Delay and Combo"
  show(make<options::OptionsState>());
  picture("options");
  for (const char* page : {"options.NotesSubState", "options.ControlsSubState", "options.GraphicsSettingsSubState",
                           "options.VisualsUISubState", "options.GameplaySettingsSubState"}) {
    overlay(StateLookup::newSubState(page));
    picture(page);
    // The two frames after closing let the page go before the next one is opened on the same
    // state.
    FlxG::get_state()->closeSubState();
    frames(2);
  }
  // The Controls page at the menu keys, whose names are the longest.
  auto keys = make<options::ControlsSubState>();
  overlay(keys);
  // The row is searched for by its key name, so adding or moving controls does not break the
  // picture. The size is tested first because a row may have no second entry; if several rows
  // match, the last one wins.
  for (size_t row = 0; row < keys->optionShit.size(); ++row)
    if (keys->optionShit[row].size() > 1 && keys->optionShit[row][1] == "back")
      options::ControlsSubState::curSelected = static_cast<int32_t>(row);
  // The index was written directly, so this call is what brings the highlight and the scrolling
  // into line with it.
  keys->changeSelection();
  picture("controls-back");
  FlxG::get_state()->closeSubState();
  frames(2);
  show(make<FreeplayState>());
  picture("free-play");
  overlay(make<GameplayChangersSubstate>());
  picture("gameplay-changers");
  show(make<editors::MasterEditorMenu>());
  picture("editors-menu");
  show(make<FlashingState>());
  picture("flashing-lights");
}

TEST_F(MenuScreenshotsGlTest, TheTitlesIntroCreditsPauseMenuAndEditors) {
  // Marks the first-run question as already passed, so the title stays current and does not give
  // way to the question.
  FlashingState::leftState = true;
  auto title = make<TitleState>();
  show(title);
  // With the three frames in show() this makes 73 of 17 ms, or 1241 ms, past the second of black.
  // The assertion below would fail if the intro were not built by then.
  frames(70);  // a second of black, then the intro
  ASSERT_TRUE(title->credGroup);
  TitleState::closedState = true;  // the beats leave the lines as each step sets them
  // Clears the old lines first, since they would otherwise pile up from one picture to the next.
  // The lines in `more` are then added one at a time below the first ones, with the same offset.
  auto step = [&](const std::vector<std::string>& lines, const std::vector<std::string>& more, double offset) {
    title->deleteCoolText();
    title->createCoolText(lines, offset);
    for (const std::string& line : more) title->addMoreText(line, offset);
  };
  step({"Veltrum Engine by"}, TitleState::CREDIT_LINES, 15);
  picture("intro-credits");
  step({"Not associated", "with"}, {TitleState::PARTNER_LINE}, -40);
  // The logo may be absent, so it is tested each time, and it is hidden again after its picture to
  // keep it out of the next ones.
  if (title->partnerLogo) title->partnerLogo->set_visible(true);
  picture("intro-partner");
  if (title->partnerLogo) title->partnerLogo->set_visible(false);
  const auto entries = TitleState::getIntroTextShit();
  ASSERT_FALSE(entries.empty());
  // An entry may have a single part; an empty second line then takes the place of the missing one.
  step({entries[0][0]}, {entries[0].size() > 1 ? entries[0][1] : std::string()}, 0);
  picture("intro-line");
  step({}, {"Tamberly", "Nocturo", "Groovak"}, 0);
  picture("intro-names");
  TitleState::closedState = false;

  auto credits = make<CreditsState>();
  show(credits);
  picture("credits");
  for (size_t row = 0; row < credits->creditsStuff.size(); ++row)
    if (credits->creditsStuff[row][0] == "Tools Programmer") credits->curSelected = static_cast<int32_t>(row);
  // Moving by 0 keeps the row just chosen and refreshes what is shown for it.
  credits->changeSelection(0);
  picture("credits-tools");
  // Raised before the pause page is made, so the page is built for charting, and lowered after the
  // picture so the editors below do not see it.
  PlayState::chartingMode = true;
  show(make<MainMenuState>());
  overlay(make<PauseSubState>(0, 0));
  picture("pause-charting");
  PlayState::chartingMode = false;
  show(make<editors::MenuCharacterEditorState>());
  picture("menu-character-editor");
  auto week = make<editors::WeekEditorState>();
  show(week);
  picture("week-editor");
  week->weekFileInputText->set_text("no-such-week");
  // The name was put in by code and not typed, so the reload is asked for by hand. No such week is
  // in the content, which shows how the editor looks without its files.
  week->reloadWeekThing();
  picture("week-editor-missing");
}
