/*
 * Runs a game in a real OpenGL window and reads a pixel back, so the path from a state's display
 * list to the screen is covered along with the loop's timing. SetUp opens the window before the
 * test calls startGame, and TearDown closes it. The game builds GlColourState from its reflected
 * class, so the test holds no pointer to it and follows it through the global step counter. A
 * dispatched window event then takes the focus away, and the counter must stand still.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "tests/engine/core/GameWindow.h"

#include "engine/core/HeadlessGame.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

using flixel::FlxG;
using flixel::FlxState;
using platform::app::Application;
using platform::app::WindowEvent;
using platform::app::WindowEventType;
using platform::rt::make;
using platform::rt::Ref;

namespace gl_game_test {

int glStepCount = 0;

// A screen that fills the window with one colour and counts its steps.
class GlColourState : public FlxState {
  RT_DECLARE_CLASS(GlColourState, FlxState)
 public:
  void create() override {
    // The rectangle lies under the camera: a clear camera lets it show.
    FlxG::cameras->set_bgColor(0);
    auto rect = make<platform::display::Sprite>();
    rect->get_graphics()->beginFill(0x2080C0);
    rect->get_graphics()->drawRect(0, 0, FlxG::width, FlxG::height);
    rect->get_graphics()->endFill();
    FlxG::addChildBelowMouse(rect, -1000);
    // Kept because the sprite was added through FlxG and not to the state, so destroy has to take
    // this very object off itself.
    _rect = rect;
  }
  void update(double elapsed) override {
    glStepCount++;
    FlxState::update(elapsed);
  }
  void destroy() override {
    FlxG::removeChild(_rect);
    FlxState::destroy();
  }
  Ref<platform::display::Sprite> _rect;
};

class FlxGameGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  static void SetUpTestSuite() { platform::rt::registerClass<GlColourState>(); }
  void SetUp() override {
    testing_core::resetHub();
    openWindow(320, 180);
    glStepCount = 0;
  }
  void TearDown() override { closeWindow(); }
  testing_core::HubSettings settings;
};

}  // namespace gl_game_test

using namespace gl_game_test;

RT_REFLECT(gl_game_test::GlColourState, "test.core.GlColourState") { c.constructor<>(); }

TEST_F(FlxGameGlTest, RunsInTheWindowAndDrawsTheState) {
  startGame(320, 180, &GlColourState::static_class(), 60);
  EXPECT_TRUE(FlxG::renderTile);  // the window renders with OpenGL
  EXPECT_EQ(FlxG::get_stage(), stage.get());
  EXPECT_DOUBLE_EQ(stage->get_frameRate(), 60);
  // At 60 steps a second one step lasts 16.67 ms, so each 17 ms frame runs one, and five frames
  // make five steps.
  for (int i = 0; i < 5; ++i) frame(17);
  EXPECT_EQ(glStepCount, 5);
  auto shot = stage->screenshot();
  ASSERT_EQ(shot->get_width(), 320);
  EXPECT_EQ(shot->getPixel(160, 90), 0x2080C0u);

  // Focus loss through the window pauses the loop.
  WindowEvent lost;
  lost.type = WindowEventType::Deactivate;
  app->dispatch(lost);
  frame(17);
  EXPECT_EQ(glStepCount, 5);
  EXPECT_DOUBLE_EQ(stage->get_frameRate(), 10);
}
