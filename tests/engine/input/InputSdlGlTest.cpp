// The input managers fed by real SDL events: events pushed into SDL's queue
// go through the application's translation, the stage and the managers, and
// show one step later, as they do for a player.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "tests/engine/core/GameWindow.h"

#include "tests/platform/app/SdlEventPush.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/HeadlessGame.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"

using flixel::FlxG;
using flixel::input::FlxInputState;
using platform::app::Application;
using platform::rt::make;
using platform::rt::Ref;

namespace {

constexpr int32_t kKeyA = 65;
constexpr int32_t kKeyP = 80;

class InputSdlGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  void SetUp() override {
    testing_core::resetHub();
    frameMs = 20;
    openWindow(320, 180);
    startGame(320, 180, nullptr, 50);
    runFrame();  // settles the accumulator: one step per frame from here
  }
  void TearDown() override { closeWindow(); }
  // One window frame of one 20 ms step: SDL's queue is read first.
  void key(bool down, SDL_Keycode sym, Uint16 mod = KMOD_NONE) { testing_sdl::pushKey(windowId(), down, sym, mod); }
  void motion(int x, int y) { testing_sdl::pushMotion(windowId(), x, y); }
  void button(bool down, int x, int y) { testing_sdl::pushButton(windowId(), down, x, y); }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = windowId();
    SDL_PushEvent(&e);
  }
  bool keyIs(int32_t code, int32_t state) const { return FlxG::keys->checkStatus(code, state); }

  testing_core::HubSettings settings;
};

TEST_F(InputSdlGlTest, KeysPassThroughTheFourStates) {
  key(true, SDLK_a);
  runFrame();
  EXPECT_TRUE(keyIs(kKeyA, FlxInputState::JUST_PRESSED));
  EXPECT_TRUE(keyIs(kKeyA, FlxInputState::PRESSED));
  runFrame();
  EXPECT_FALSE(keyIs(kKeyA, FlxInputState::JUST_PRESSED));
  EXPECT_TRUE(keyIs(kKeyA, FlxInputState::PRESSED));
  key(false, SDLK_a);
  runFrame();
  EXPECT_TRUE(keyIs(kKeyA, FlxInputState::JUST_RELEASED));
  runFrame();
  EXPECT_FALSE(keyIs(kKeyA, FlxInputState::PRESSED));
  EXPECT_FALSE(keyIs(kKeyA, FlxInputState::JUST_RELEASED));
}

TEST_F(InputSdlGlTest, ControlHeldStillGivesTheLetter) {
  key(true, SDLK_p, KMOD_LCTRL);
  runFrame();
  EXPECT_TRUE(keyIs(kKeyP, FlxInputState::JUST_PRESSED));
}

TEST_F(InputSdlGlTest, MouseMovesPressesAndReleasesOutsideTheWindow) {
  motion(100, 60);
  runFrame();
  EXPECT_EQ(FlxG::mouse->screenX, 100);
  EXPECT_EQ(FlxG::mouse->screenY, 60);

  button(true, 100, 60);
  runFrame();
  EXPECT_TRUE(FlxG::mouse->get_justPressed());
  runFrame();
  EXPECT_TRUE(FlxG::mouse->get_pressed());

  // Dragged off the window and let go there: the release still arrives.
  motion(-40, 400);
  button(false, -40, 400);
  runFrame();
  EXPECT_TRUE(FlxG::mouse->get_justReleased());
  runFrame();
  EXPECT_FALSE(FlxG::mouse->get_pressed());
}

TEST_F(InputSdlGlTest, FingersBecomeTouches) {
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  runFrame();
  auto started = FlxG::touches->justStarted();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]->screenX, 160);
  EXPECT_EQ(started[0]->screenY, 45);
  // SDL's mouse copy of the finger is no mouse press.
  EXPECT_FALSE(FlxG::mouse->get_justPressed());

  finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
  runFrame();
  EXPECT_EQ(FlxG::touches->justReleased().size(), 1u);
}

}  // namespace
