/*
 * Runs a game in a real window and judges it by pixels read back from the stage. One test steps
 * the splash until its third piece is up and checks which parts of the logo are painted. The other
 * packs two bitmaps into an atlas, shows them through sprites and looks for them on the screen.
 * The fixture resets the shared hub before the window opens, and a test has to start the game
 * before it can step frames.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "tests/engine/core/GameWindow.h"

#include "engine/core/FlxSprite.h"
#include "engine/core/HeadlessGame.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GlContext.h"

using flixel::FlxG;
using flixel::system::FlxSplash;
using platform::app::Application;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// A window of 320 x 180 running a game object on a fake clock.
class SplashAndAtlasGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  void SetUp() override {
    testing_core::resetHub();
    openWindow(320, 180);
  }
  void TearDown() override {
    // The flag is static, so a value set by one test would otherwise carry over into the next.
    FlxSplash::muted = false;
    closeWindow();
  }
  void startGame(bool skipSplash) { GameWindow::startGame(320, 180, nullptr, 60, skipSplash); }

  testing_core::HubSettings settings;
};

}  // namespace

TEST_F(SplashAndAtlasGlTest, TheSplashAfterItsThirdPiece) {
  FlxSplash::muted = true;
  startGame(false);
  auto splash = FlxG::get_state().cast<FlxSplash>();
  ASSERT_TRUE(splash);
  // Stops after at most 100 frames, so a splash that stalls fails the assertion below instead of
  // hanging.
  for (int i = 0; i < 100 && splash->_curPart < 3; ++i) frame(10);
  ASSERT_EQ(splash->_curPart, 3);
  auto shot = stage->screenshot();
  ASSERT_EQ(shot->get_width(), 320);
  // The logo's centre sits 20 pixels above the middle of the window.
  EXPECT_EQ(shot->getPixel(160, 70), 0x00B922u);   // green
  EXPECT_EQ(shot->getPixel(120, 30), 0xFFC132u);   // yellow
  EXPECT_EQ(shot->getPixel(200, 30), 0xF5274Eu);   // red
  EXPECT_EQ(shot->getPixel(120, 110), 0x000000u);  // blue is still to come
  EXPECT_EQ(shot->getPixel(5, 175), 0x000000u);    // the black background
}

TEST_F(SplashAndAtlasGlTest, APackedAtlasDrawsThroughSprites) {
  startGame(true);
  frame(17);
  EXPECT_GT(FlxG::bitmap->get_maxTextureSize(), 0);
  EXPECT_EQ(FlxG::bitmap->get_maxTextureSize(), platform::gl::GlContext::get_maxTextureSize());

  // The atlas is only 16 wide, so the 50 x 10 bar cannot fit as it is; turned to 10 x 50 it fits
  // within the height of 64 along with the red square.
  auto atlas = make<flixel::graphics::atlas::FlxAtlas>("gl-atlas", false, 1, true, flixel::math::FlxPoint::get(16, 64),
                                                       flixel::math::FlxPoint::get(16, 64));
  ASSERT_TRUE(atlas->addNode(make<platform::display::BitmapData>(4, 4, true, 0xFFFF0000u), "red"));
  auto barNode = atlas->addNode(make<platform::display::BitmapData>(50, 10, true, 0xFF0000FFu), "bar");
  ASSERT_TRUE(barNode);
  ASSERT_TRUE(barNode->rotated);
  auto red = make<flixel::FlxSprite>(10, 10);
  red->set_frames(atlas->getNode("red")->getImageFrame());
  auto bar = make<flixel::FlxSprite>(100, 100);
  bar->set_frames(atlas->getAtlasFrames());
  bar->animation->set_frameName("bar");
  FlxG::get_state()->add(red);
  FlxG::get_state()->add(bar);
  frame(17);
  auto shot = stage->screenshot();
  EXPECT_EQ(shot->getPixel(12, 12), 0xFF0000u);
  // Packed turned, drawn upright: 50 wide and 10 high again.
  EXPECT_EQ(shot->getPixel(145, 105), 0x0000FFu);
  EXPECT_EQ(shot->getPixel(105, 105), 0x0000FFu);
  // Inside the 10 x 50 shape the bar would cover if it were drawn still turned, so black here
  // rules that out.
  EXPECT_EQ(shot->getPixel(105, 130), 0x000000u);
  atlas->destroy();
}
