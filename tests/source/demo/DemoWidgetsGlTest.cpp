// The demo's widgets with real SDL events: the health bar follows its value,
// and the "OK" button leaves for the next screen behind a tile sweep; that
// screen fades in and its "Back" button returns.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "tests/engine/core/GameWindow.h"

#include "tests/platform/app/SdlEventPush.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "demo/DemoNextState.h"
#include "demo/DemoState.h"
#include "engine/addons/transition/Transition.h"
#include "engine/addons/transition/TransitionTiles.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/HeadlessGame.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"

using flixel::FlxG;
using platform::app::Application;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Each test starts with the demo's first screen already running in a real window, and drives it
// one frame at a time through the fixture's helpers.
class DemoWidgetsGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  void SetUp() override {
    testing_core::resetHub();
    frameMs = 20;
    openWindow();
    startGame(1280, 720, &demo::DemoState::static_class(), 50);
    for (int i = 0; i < 3; ++i) runFrame();
  }
  void TearDown() override { closeWindow(); }
  // The condition is tested before each frame, so one that already holds runs none. Running out of
  // frames is not reported here, so a caller has to check the outcome itself.
  void framesUntil(const std::function<bool()>& done, int limit = 300) {
    for (int i = 0; i < limit && !done(); ++i) runFrame();
  }
  // Motion, press and release each get a frame of their own, so the button sees the pointer arrive
  // before it goes down, and sees it down before it goes up.
  void clickAt(int x, int y) {
    const uint32_t id = stage->get_window()->get_id();
    testing_sdl::pushMotion(id, x, y);
    runFrame();
    testing_sdl::pushButton(id, true, x, y);
    runFrame();
    testing_sdl::pushButton(id, false, x, y);
    runFrame();
  }

  testing_core::HubSettings settings;
};

TEST_F(DemoWidgetsGlTest, HealthBarFollowsItsValue) {
  auto* state = static_cast<demo::DemoState*>(FlxG::get_state().get());
  ASSERT_TRUE(state->healthBar);
  for (int i = 0; i < 40; ++i) runFrame();
  double health = state->healthSource->get("health").asFloat();
  EXPECT_GT(health, 1.0) << "rising at first";
  // An update with no time elapsed brings the bar level with the health just read, without moving
  // the game on.
  state->healthBar->update(0);
  EXPECT_DOUBLE_EQ(state->healthBar->value, std::min(2.0, health));
  // The percentage is rounded down: a health of 1.25 out of 2 is 62.5, shown as 62.
  EXPECT_EQ(state->healthBar->get_percent(), std::floor(health / 2 * 100));
}

TEST_F(DemoWidgetsGlTest, OkLeavesWithTilesAndTheNextScreenFadesIn) {
  auto* first = static_cast<demo::DemoState*>(FlxG::get_state().get());
  const int x = static_cast<int>(demo::DemoState::OK_X) + 40, y = static_cast<int>(demo::DemoState::OK_Y) + 10;
  clickAt(x, y);
  ASSERT_EQ(FlxG::get_state().get(), first) << "held while the tiles sweep in";
  auto cover = first->get_subState().cast<flixel::addons::transition::Transition>();
  ASSERT_TRUE(cover);
  EXPECT_TRUE(cover->_effect.cast<flixel::addons::transition::TransitionTiles>());

  framesUntil([] { return static_cast<bool>(FlxG::get_state().cast<demo::DemoNextState>()); });
  // The state is fetched again as a held reference, which keeps it valid for the checks and the
  // lambda below.
  auto next = FlxG::get_state().cast<demo::DemoNextState>();
  ASSERT_TRUE(next);
  runFrame();
  ASSERT_TRUE(next->get_subState().cast<flixel::addons::transition::Transition>()) << "fading in";
  framesUntil([&] { return !next->get_subState(); });
  EXPECT_FALSE(next->get_subState());

  clickAt(static_cast<int>(demo::DemoNextState::BACK_X) + 40, static_cast<int>(demo::DemoNextState::BACK_Y) + 10);
  framesUntil([] { return static_cast<bool>(FlxG::get_state().cast<demo::DemoState>()); });
  EXPECT_TRUE(FlxG::get_state().cast<demo::DemoState>());
}

}  // namespace
