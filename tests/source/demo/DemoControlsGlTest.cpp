// The demo's controls driven by real SDL events: the "move" set steers the
// pad from the arrow keys and from WASD, and "accept" (Enter or a left
// click) makes the marker jump.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "tests/engine/core/GameWindow.h"

#include "tests/platform/app/SdlEventPush.h"

#include "demo/DemoState.h"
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

class DemoControlsGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  void SetUp() override {
    testing_core::resetHub();
    frameMs = 20;
    openWindow();
    startGame(1280, 720, &demo::DemoState::static_class(), 50);
    for (int i = 0; i < 3; ++i) runFrame();
  }
  void TearDown() override { closeWindow(); }
  // One window frame of one 20 ms step: SDL's queue is read first.
  void key(bool down, SDL_Keycode sym) { testing_sdl::pushKey(stage->get_window()->get_id(), down, sym); }
  void click(bool down, int x, int y) { testing_sdl::pushButton(stage->get_window()->get_id(), down, x, y); }
  demo::DemoState& state() { return *static_cast<demo::DemoState*>(FlxG::get_state().get()); }

  testing_core::HubSettings settings;
};

TEST_F(DemoControlsGlTest, ArrowKeysAndWasdSteerThePad) {
  struct Case {
    SDL_Keycode key;
    double dx, dy;  // the direction of the push
  };
  for (const Case& c : {Case{SDLK_RIGHT, 1, 0}, Case{SDLK_a, -1, 0}, Case{SDLK_w, 0, -1}, Case{SDLK_DOWN, 0, 1}}) {
    double x0 = state().get_padShiftX(), y0 = state().get_padShiftY();
    key(true, c.key);
    for (int i = 0; i < 10; ++i) runFrame();
    key(false, c.key);
    runFrame();
    // Ten steps of 20 ms at the steering speed, give or take the release step.
    double pushed = demo::DemoState::PAD_STEER_SPEED * 0.2;
    EXPECT_NEAR((state().get_padShiftX() - x0) * c.dx + (state().get_padShiftY() - y0) * c.dy, pushed,
                demo::DemoState::PAD_STEER_SPEED * 0.021)
        << c.key;
    EXPECT_EQ(state().get_padShiftX() - x0 == 0, c.dx == 0) << c.key;
    EXPECT_EQ(state().get_padShiftY() - y0 == 0, c.dy == 0) << c.key;
  }
  // Nothing held: the pad stays where it was pushed.
  double x = state().get_padShiftX();
  runFrame();
  EXPECT_EQ(state().get_padShiftX(), x);
}

TEST_F(DemoControlsGlTest, EnterAndALeftClickAreAccept) {
  EXPECT_EQ(state().get_markerJump(), 0);
  key(true, SDLK_RETURN);
  runFrame();
  EXPECT_TRUE(state().accept->triggered);
  EXPECT_GT(state().get_markerJump(), 0);
  // Held, it is not accepted again.
  runFrame();
  EXPECT_FALSE(state().accept->triggered);
  key(false, SDLK_RETURN);
  for (int i = 0; i < 20; ++i) runFrame();
  EXPECT_EQ(state().get_markerJump(), 0);

  click(true, 200, 200);
  runFrame();
  EXPECT_TRUE(state().accept->triggered);
  EXPECT_GT(state().get_markerJump(), 0);
}

}  // namespace
