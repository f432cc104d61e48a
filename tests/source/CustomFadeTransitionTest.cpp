// The wipe between screens: its size and path at each camera zoom, the
// camera it is drawn on, and its callback, called once per switch.
#include <gtest/gtest.h>

#include "CustomFadeTransition.h"
#include "ScreenTestGame.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/runtime/Callable.h"

using flixel::FlxG;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// The fixture holds a test game for the length of a test, and the tests look at the wipe's two
// sprites, the gradient and the black block. Sizes and cameras are read straight after
// construction, while the movement tests open the wipe on the running state and step the game by
// seconds. Static and global state decides part of the result: nextCamera and the camera's zoom
// have to be set before a wipe is made, and finishCallback before it ends.
class CustomFadeTransitionTest : public ::testing::Test {
 protected:
  // A fade opened over a plain state, as the screen base opens it.
  Ref<CustomFadeTransition> open(double duration, bool in) {
    auto fade = make<CustomFadeTransition>(duration, in);
    FlxG::get_state()->openSubState(fade);
    // The state takes up the requested sub state during a frame, so one is run here and the
    // seconds a test steps next belong to the wipe.
    game.frame();
    return fade;
  }
  screentest::ScreenTestGame game;
};

}  // namespace

TEST_F(CustomFadeTransitionTest, AtZoomOneTheWipeIsTheScreenWithABlockBelowIt) {
  auto fade = make<CustomFadeTransition>(1.0, true);
  EXPECT_EQ(fade->transGradient->get_width(), 1280);
  EXPECT_EQ(fade->transGradient->get_height(), 720);
  EXPECT_EQ(fade->transGradient->x, 0);
  EXPECT_EQ(fade->transBlack->get_width(), 1280);
  // The block is 400 higher than the screen, 720 + 400 = 1120, and that height is also how far
  // above the top edge the in-wipe's gradient starts.
  EXPECT_EQ(fade->transBlack->get_height(), 1120);
  EXPECT_EQ(fade->transBlack->x, 0);
  EXPECT_EQ(fade->transGradient->scrollFactor->x, 0);
  EXPECT_EQ(fade->transBlack->scrollFactor->y, 0);
  EXPECT_EQ(fade->transGradient->y, -1120) << "in: starts above the black block";
  EXPECT_FALSE(fade->leTween) << "an in-wipe keeps no tween";
  ASSERT_EQ(fade->members.size(), 2u);
  EXPECT_EQ(fade->members[0].get(), fade->transGradient.get()) << "the gradient first";

  auto out = make<CustomFadeTransition>(0.7, false);
  EXPECT_EQ(out->transGradient->y, -720);
  // The gradient covers -720 to 0 and the block -1790 to -670, so both start above the screen and
  // overlap by 50 pixels, leaving no gap between them.
  EXPECT_EQ(out->transBlack->y, -720 - 1120 + 50);
  EXPECT_TRUE(out->leTween);
}

// Zoomed far out the wipe still covers what the camera shows, from stretched
// one-pixel-wide graphics: nothing big is allocated.
TEST_F(CustomFadeTransitionTest, TheZoomIsClampedAndNoBigBitmapIsMade) {
  struct Case {
    double zoom;
    // The size is the screen divided by the zoom, and x centres it: at 0.5, 1280 / 0.5 = 2560 and
    // (1280 - 2560) / 2 = -640. The zoom is held between 0.05 and 1, so 0.01 gives the 25600 of
    // 0.05, and 3 gives the plain screen.
    double width, height, x;
  } cases[] = {{1, 1280, 720, 0}, {0.5, 2560, 1440, -640}, {0.01, 25600, 14400, -12160}, {0.05, 25600, 14400, -12160},
               {3, 1280, 720, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    FlxG::camera->set_zoom(c.zoom);
    auto fade = make<CustomFadeTransition>(0.7, false);
    EXPECT_EQ(fade->transGradient->get_width(), c.width);
    EXPECT_EQ(fade->transGradient->get_height(), c.height);
    EXPECT_EQ(fade->transBlack->get_height(), c.height + 400);
    EXPECT_EQ(fade->transGradient->x, c.x);
    EXPECT_EQ(fade->transGradient->frameWidth, 1);
    EXPECT_LE(fade->transGradient->frameHeight, 2048);
    EXPECT_EQ(fade->transBlack->frameWidth * fade->transBlack->frameHeight, 1);
    fade->destroy();
  }
  FlxG::camera->set_zoom(1);
}

TEST_F(CustomFadeTransitionTest, TheInWipeUncoversAndClosesItself) {
  auto fade = open(1.0, true);
  game.seconds(0.5);
  // The path from -1120 to 770 is linear, so half the time gives -175. The tolerance of 40 is
  // about 0.02 seconds of movement, roughly one frame.
  EXPECT_NEAR(fade->transGradient->y, -1120 + 0.5 * (770 + 1120), 40);
  EXPECT_EQ(fade->transBlack->y, fade->transGradient->y + 720) << "the block hangs below the gradient";
  game.seconds(0.6);
  EXPECT_FALSE(FlxG::get_state()->get_subState());
}

TEST_F(CustomFadeTransitionTest, TheOutWipeCoversTheScreenAndCallsBackOnce) {
  int calls = 0;
  CustomFadeTransition::finishCallback = Callable::from([&] { ++calls; });
  auto fade = open(0.7, false);
  game.seconds(0.8);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fade->transGradient->y, 770);
  EXPECT_LE(fade->transBlack->y, -349) << "the block spans the whole screen";
  EXPECT_GE(fade->transBlack->y + fade->transBlack->get_height(), 720);
  fade->destroy();
  EXPECT_EQ(calls, 1) << "a finished wipe does not repeat the request when destroyed";
}

TEST_F(CustomFadeTransitionTest, AWipeDestroyedEarlyStillMakesTheSwitchInForce) {
  int calls = 0;
  CustomFadeTransition::finishCallback = Callable::from([&] { ++calls; });
  auto fade = open(0.7, false);
  game.seconds(0.2);
  // With 0.2 of 0.7 seconds gone the tween has not ended, so the call has to come from destroy,
  // and the second destroy must not repeat it.
  fade->destroy();
  EXPECT_EQ(calls, 1);
  fade->destroy();
  EXPECT_EQ(calls, 1);
}

TEST_F(CustomFadeTransitionTest, NextCameraServesOneWipe) {
  auto camera = make<flixel::FlxCamera>();
  // Passing false keeps the camera out of the default ones, so the second wipe can be told apart
  // from the first.
  FlxG::cameras->add(camera, false);
  CustomFadeTransition::nextCamera = camera;
  auto first = make<CustomFadeTransition>(0.7, true);
  // The constructor takes the static camera and clears it, which is why it is set just before the
  // wipe is made.
  EXPECT_FALSE(CustomFadeTransition::nextCamera);
  ASSERT_TRUE(first->transGradient->get_cameras());
  EXPECT_EQ(first->transGradient->get_cameras()->items.size(), 1u);
  EXPECT_EQ(first->transGradient->get_cameras()->items[0].get(), camera.get());
  EXPECT_EQ(first->transBlack->get_cameras()->items[0].get(), camera.get());
  auto second = make<CustomFadeTransition>(0.7, true);
  auto cameras = second->transGradient->get_cameras();
  ASSERT_TRUE(cameras);
  for (const auto& c : cameras->items) EXPECT_NE(c.get(), camera.get()) << "back to the default cameras";
}
