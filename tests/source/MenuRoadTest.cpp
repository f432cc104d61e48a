// The road a player takes from a fresh start, on the keyboard and the
// generated content, with the game's own start-up on a stepped clock: the
// first-run question, the title's intro and its two accepts, the main
// menu, a round of the highlight, the first item, and back to the title.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PlayerConsole.h"
#include "FlashingState.h"
#include "GameTestSupport.h"
#include "MainMenuState.h"
#include "Main.h"
#include "Paths.h"
#include "StartupTestSupport.h"
#include "TitleState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/runtime/ClassRegistry.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;

namespace {

class MenuRoadTest : public ::testing::Test {
 protected:
  void SetUp() override { resetStatics(); }
  void TearDown() override { resetStatics(); }
  static void resetStatics() {
    FlashingState::leftState = false;
    TitleState::initialized = TitleState::closedState = false;
    MainMenuState::curSelected = 0;
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    Paths::currentModDirectory = "";
    Paths::currentTrackedAssets.clear();
  }
  void key(bool down, int32_t code) {
    start.stage->dispatchEvent(
        make<platform::app::KeyboardEvent>(down ? "keyDown" : "keyUp", true, false, 0, code));
  }
  // Down in one frame, up in the next.
  void press(int32_t code) {
    key(true, code);
    start.frame();
    key(false, code);
    start.frame();
  }
  void run(int32_t ms) {
    const int32_t end = start.now + ms;
    while (start.now < end) start.frame();
  }
  // Frames until the current state is a T (at most `ms`); the clock then.
  template <class T>
  int32_t runUntil(int32_t ms) {
    const int32_t end = start.now + ms;
    while (!FlxG::get_state().cast<T>() && start.now < end) start.frame();
    return start.now;
  }
  template <class T>
  static bool on() {
    return static_cast<bool>(FlxG::get_state().cast<T>());
  }

  gametest::ContentFolder content;
  gametest::StartupStage start;
  gametest::TraceCapture traces;
};

}  // namespace

TEST_F(MenuRoadTest, FromAFreshStartToTheMainMenuAndBackToTheTitle) {
  Main::main();
  run(100);
  ASSERT_TRUE(on<FlashingState>()) << "a fresh save asks about flashing lights first";

  // Escape: the warning fades for a second; the lights stay on, and that is saved.
  press(FlxKey::ESCAPE);
  run(850);
  EXPECT_TRUE(on<FlashingState>());
  runUntil<TitleState>(300);
  ASSERT_TRUE(on<TitleState>()) << "the title a second after escape";
  EXPECT_EQ(FlxG::save->data->get("flashing").asBool(), true) << "the answer is kept";
  auto title = FlxG::get_state().cast<TitleState>();

  // A second of black, then the intro; Enter ends it, Enter confirms.
  run(1200);
  ASSERT_TRUE(title->credGroup) << "the intro is built";
  EXPECT_FALSE(title->skippedIntro);
  press(FlxKey::ENTER);
  EXPECT_TRUE(title->skippedIntro);
  EXPECT_FALSE(title->transitioning);
  run(300);
  key(true, FlxKey::ENTER);
  start.frame();
  const int32_t confirmedAt = start.now;
  key(false, FlxKey::ENTER);
  EXPECT_TRUE(title->transitioning);

  // One second to the switch, then the 0.7 s fade-out.
  const int32_t arrived = runUntil<MainMenuState>(3000);
  ASSERT_TRUE(on<MainMenuState>());
  const int32_t expected = confirmedAt + 1000 + static_cast<int32_t>(MusicBeatState::FADE_OUT * 1000);
  EXPECT_GE(arrived, expected - 17);
  EXPECT_LE(arrived, expected + 3 * 17) << "a frame or two for the switch itself";
  auto menu = FlxG::get_state().cast<MainMenuState>();
  EXPECT_EQ(MainMenuState::curSelected, 0);

  // Down, down, up, up: back on the first item.
  run(1000);  // the fade-in
  press(FlxKey::DOWN);
  press(FlxKey::DOWN);
  EXPECT_EQ(MainMenuState::curSelected, 2);
  press(FlxKey::UP);
  press(FlxKey::UP);
  ASSERT_EQ(MainMenuState::curSelected, 0);
  EXPECT_EQ(menu->optionShit[0], "freeplay");

  // Enter on "freeplay": free play once that screen exists, its trace line until then.
  const bool freePlayBuilt = platform::rt::ClassRegistry::find("FreeplayState") != nullptr;
  press(FlxKey::ENTER);
  EXPECT_TRUE(menu->selectedSomethin);
  run(1200);
  if (freePlayBuilt) {
    run(1000);
    EXPECT_NE(FlxG::get_state().get(), menu.get()) << "free play is current";
    EXPECT_EQ(FlxG::get_state()->get_class().get_name(), "FreeplayState");
    return;
  }
  EXPECT_EQ(gametest::countTraces("The free-play menu is not built yet"), 1);
  EXPECT_EQ(FlxG::get_state().get(), menu.get());
  EXPECT_FALSE(menu->selectedSomethin) << "the menu stays usable";

  // Escape: the title again, at once without its intro.
  press(FlxKey::ESCAPE);
  runUntil<TitleState>(1500);
  ASSERT_TRUE(on<TitleState>());
  auto again = FlxG::get_state().cast<TitleState>();
  EXPECT_NE(again.get(), title.get());
  run(1200);
  EXPECT_TRUE(again->skippedIntro) << "a later visit shows the title without the intro";
}

TEST_F(MenuRoadTest, AFreshStartTheTitleFreePlayAndASongSayNothingOnTheConsole) {
  testsupport::PlayerConsole console;
  Main::main();
  run(100);
  ASSERT_TRUE(on<FlashingState>());
  press(FlxKey::ESCAPE);
  runUntil<TitleState>(1500);
  run(1200);
  press(FlxKey::ENTER);  // ends the intro
  run(300);
  press(FlxKey::ENTER);  // confirms
  runUntil<MainMenuState>(3000);
  ASSERT_TRUE(on<MainMenuState>());
  run(1000);
  press(FlxKey::ENTER);  // "freeplay"
  run(2500);
  ASSERT_EQ(FlxG::get_state()->get_class().get_name(), "FreeplayState");
  press(FlxKey::SPACE);  // the preview
  run(500);
  press(FlxKey::ENTER);  // into song play
  run(6000);
  ASSERT_EQ(FlxG::get_state()->get_class().get_name(), "PlayState");
  std::string said;
  for (const std::string& line : gametest::traces()) said += "\n  " + line;
  EXPECT_TRUE(gametest::traces().empty()) << "the console said:" << said;
}
