/*
 * Checks how each scale mode turns a window size into a game size, a scale, an offset and a
 * logical size. The fixture tests clear FlxG::game and FlxG::camera, so they see just the numbers
 * held by the mode and by FlxG. The later tests start a headless game and check that the same
 * calls move the game object and resize the camera. In both, onMeasure does the work, and changing
 * an alignment afterwards takes effect without another measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/system/scaleModes/FillScaleMode.h"
#include "engine/system/scaleModes/FixedScaleMode.h"
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "engine/system/scaleModes/StageSizeScaleMode.h"
#include "engine/util/FlxHorizontalAlign.h"
#include "engine/util/FlxVerticalAlign.h"
#include "platform/runtime/Reflection.h"
#include "tests/engine/core/HeadlessGame.h"

using flixel::FlxG;
using flixel::system::scaleModes::BaseScaleMode;
using flixel::system::scaleModes::FillScaleMode;
using flixel::system::scaleModes::FixedScaleMode;
using flixel::system::scaleModes::RatioScaleMode;
using flixel::system::scaleModes::StageSizeScaleMode;
using flixel::util::FlxHorizontalAlign;
using flixel::util::FlxVerticalAlign;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// A 1280 x 720 game at initial zoom 1, with no game object or camera.
class ScaleModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldGame = FlxG::game;
    oldCamera = FlxG::camera;
    // With both pointers null, measuring has no game or camera to move. The old values are kept so
    // that TearDown can put them back for other tests.
    FlxG::game = nullptr;
    FlxG::camera = nullptr;
    FlxG::initialWidth = FlxG::width = 1280;
    FlxG::initialHeight = FlxG::height = 720;
    FlxG::initialZoom = 1;
  }
  void TearDown() override {
    FlxG::game = oldGame;
    FlxG::camera = oldCamera;
  }

  testing_core::HubSettings settings;
  Ref<flixel::FlxGame> oldGame;
  Ref<flixel::FlxCamera> oldCamera;
};

}  // namespace

TEST_F(ScaleModesTest, MeasuringAWindow) {
  struct Case {
    std::string name;
    // A factory instead of a finished mode, so each case builds its own after the logical size has
    // been spoilt and no offset or scale carries over.
    std::function<Ref<BaseScaleMode>()> make;
    int32_t windowW, windowH;
    double gameW, gameH, scaleX, scaleY, offsetX, offsetY;
  };
  // Offsets are half of the spare room. The square ratio case keeps the width of 1000 and gets a
  // height of 562.5, cut to 562, which leaves (1000 - 562) / 2 = 219 above. With fill, the height
  // of 1000 leads and the width is 1777, so the offset of -388.5 comes out as -388. The wide case
  // takes its size from the height: 1280 of 2000 are used, with 360 on either side. The fixed mode
  // ignores the window's shape, hence (1000 - 1280) / 2 = -140.
  const Case cases[] = {
      {"ratio, same shape", [] { return make<RatioScaleMode>(); }, 1920, 1080, 1920, 1080, 1.5, 1.5, 0, 0},
      {"ratio, square", [] { return make<RatioScaleMode>(); }, 1000, 1000, 1000, 562, 0.78125, 562.0 / 720, 0, 219},
      {"ratio, square, fill", [] { return make<RatioScaleMode>(true); }, 1000, 1000, 1777, 1000, 1777.0 / 1280,
       1000.0 / 720, -388, 0},
      {"ratio, wide", [] { return make<RatioScaleMode>(); }, 2000, 720, 1280, 720, 1, 1, 360, 0},
      {"fill, square", [] { return make<FillScaleMode>(); }, 1000, 1000, 1000, 1000, 0.78125, 1.38889, 0, 0},
      {"fixed, square", [] { return make<FixedScaleMode>(); }, 1000, 1000, 1280, 720, 1, 1, -140, 140},
      {"base, square", [] { return make<BaseScaleMode>(); }, 1000, 1000, 1000, 1000, 0.78125, 1.38889, 0, 0},
  };
  for (const auto& c : cases) {
    // A logical size left over from elsewhere is reset first.
    FlxG::width = 333;
    FlxG::height = 111;
    auto mode = c.make();
    mode->onMeasure(c.windowW, c.windowH);
    // Whatever the window, these modes put the logical size back to the initial one; the window
    // shows up in the scale instead.
    EXPECT_EQ(FlxG::width, 1280) << c.name;
    EXPECT_EQ(FlxG::height, 720) << c.name;
    EXPECT_EQ(mode->deviceSize->x, c.windowW) << c.name;
    EXPECT_EQ(mode->deviceSize->y, c.windowH) << c.name;
    EXPECT_EQ(mode->gameSize->x, c.gameW) << c.name;
    EXPECT_EQ(mode->gameSize->y, c.gameH) << c.name;
    EXPECT_NEAR(mode->scale->x, c.scaleX, 1e-5) << c.name;
    EXPECT_NEAR(mode->scale->y, c.scaleY, 1e-5) << c.name;
    // The fill mode keeps the offsets it computes, it only ignores them.
    if (c.name.rfind("fill,", 0) != 0) {
      // The search is anchored at position 0, so it skips names that begin with "fill," while
      // "ratio, square, fill" still has its offsets checked.
      EXPECT_EQ(mode->offset->x, c.offsetX) << c.name;
      EXPECT_EQ(mode->offset->y, c.offsetY) << c.name;
    }
  }
}

TEST_F(ScaleModesTest, InitialZoomShrinksTheScale) {
  FlxG::initialZoom = 2;
  auto mode = make<RatioScaleMode>();
  // The zoom divides the scale: 1920 / (1280 * 2) = 0.75, where zoom 1 gives 1.5.
  mode->onMeasure(1920, 1080);
  EXPECT_DOUBLE_EQ(mode->scale->x, 0.75);
  EXPECT_DOUBLE_EQ(mode->scale->y, 0.75);
}

TEST_F(ScaleModesTest, AlignmentPlacesTheSpareRoom) {
  auto mode = make<FixedScaleMode>();
  EXPECT_EQ(mode->get_horizontalAlign(), FlxHorizontalAlign::CENTER);
  EXPECT_EQ(mode->get_verticalAlign(), FlxVerticalAlign::CENTER);
  mode->onMeasure(1480, 920);  // 200 wider and taller than the game
  EXPECT_EQ(mode->offset->x, 100);
  EXPECT_EQ(mode->offset->y, 100);

  struct Case {
    FlxHorizontalAlign h;
    FlxVerticalAlign v;
    double x, y;
  };
  // The mode starts out centred, so the first case already needs both setters to work. Of the 200
  // spare pixels, right and bottom take all, left and top none, and centre half.
  const Case cases[] = {
      {FlxHorizontalAlign::RIGHT, FlxVerticalAlign::BOTTOM, 200, 200},
      {FlxHorizontalAlign::LEFT, FlxVerticalAlign::TOP, 0, 0},
      {FlxHorizontalAlign::CENTER, FlxVerticalAlign::CENTER, 100, 100},
  };
  for (const auto& c : cases) {
    // The setters take effect at once, without a new measure.
    mode->set_horizontalAlign(c.h);
    mode->set_verticalAlign(c.v);
    EXPECT_EQ(mode->offset->x, c.x);
    EXPECT_EQ(mode->offset->y, c.y);
  }
  // A window smaller than the game: right alignment goes negative.
  mode->set_horizontalAlign(FlxHorizontalAlign::RIGHT);
  // The whole difference is applied even below zero, 1000 - 1280 = -280, so the left part of the
  // game is what falls outside the window.
  mode->onMeasure(1000, 720);
  EXPECT_EQ(mode->offset->x, -280);
  // The alignment survives a new measure.
  mode->onMeasure(1480, 720);
  EXPECT_EQ(mode->offset->x, 200);
}

TEST_F(ScaleModesTest, StageSizeWithoutCameraChangesOnlyTheLogicalSize) {
  auto mode = make<StageSizeScaleMode>();
  mode->onMeasure(1600, 900);
  EXPECT_EQ(FlxG::width, 1600);
  EXPECT_EQ(FlxG::height, 900);
  // This mode writes the window size straight to FlxG::width and FlxG::height. Its own points keep
  // their starting values, so code that reads gameSize or deviceSize from it gets 0, not the
  // window.
  EXPECT_EQ(mode->scale->x, 1);
  EXPECT_EQ(mode->scale->y, 1);
  EXPECT_EQ(mode->gameSize->x, 0);
  EXPECT_EQ(mode->deviceSize->x, 0);
  EXPECT_EQ(mode->offset->x, 0);
}

TEST_F(ScaleModesTest, ReachableByName) {
  // The argument list reaches the constructor, which the fillScreen check confirms.
  auto mode = platform::rt::Reflection::createInstance("flixel.system.scaleModes.RatioScaleMode",
                                                       std::vector<platform::rt::Value>{platform::rt::Value(true)});
  ASSERT_TRUE(mode);
  EXPECT_TRUE(platform::rt::Reflection::getField(*mode, "fillScreen").asBool());
  // An enum passes through reflection as its integer value, and the typed getter must give the
  // same alignment back.
  platform::rt::Reflection::setField(*mode, "horizontalAlign",
                                     platform::rt::Value(static_cast<int32_t>(FlxHorizontalAlign::RIGHT)));
  EXPECT_EQ(mode.cast<BaseScaleMode>()->get_horizontalAlign(), FlxHorizontalAlign::RIGHT);
  for (const char* name : {"flixel.system.scaleModes.FillScaleMode", "flixel.system.scaleModes.FixedScaleMode",
                           "flixel.system.scaleModes.StageSizeScaleMode"})
    EXPECT_TRUE(platform::rt::Reflection::createInstance(name)) << name;
}

// With a running game: the game object and the default camera are moved.
TEST(ScaleModesGameTest, ModesPlaceTheGameObject) {
  testing_core::HeadlessGame h;
  ASSERT_TRUE(FlxG::game);

  FlxG::set_scaleMode(make<FixedScaleMode>());
  FlxG::get_scaleMode()->onMeasure(1000, 1000);
  EXPECT_EQ(FlxG::game->get_x(), -140);
  EXPECT_EQ(FlxG::game->get_y(), 140);
  // No measure follows, so the setter itself has to move the game object, from 140 up to 0.
  FlxG::get_scaleMode()->set_verticalAlign(FlxVerticalAlign::TOP);
  EXPECT_EQ(FlxG::game->get_y(), 0);

  // Fill keeps the game at the window's corner whatever the offsets say.
  FlxG::set_scaleMode(make<FillScaleMode>());
  FlxG::get_scaleMode()->onMeasure(1000, 1000);
  EXPECT_EQ(FlxG::game->get_x(), 0);
  EXPECT_EQ(FlxG::game->get_y(), 0);
  // Right alignment must not move the game either, since the setter goes through the same placing
  // step as a measure.
  FlxG::get_scaleMode()->set_horizontalAlign(FlxHorizontalAlign::RIGHT);
  EXPECT_EQ(FlxG::game->get_x(), 0);
}

TEST(ScaleModesGameTest, StageSizeGrowsTheCameraAboutItsCentre) {
  testing_core::HeadlessGame h;
  ASSERT_TRUE(FlxG::camera);
  auto camera = FlxG::camera;
  ASSERT_EQ(camera->width, 1280);
  ASSERT_EQ(camera->height, 720);
  // Positions are compared with where the camera's sprite started, as it need not start at 0.
  double x0 = camera->flashSprite->get_x(), y0 = camera->flashSprite->get_y();

  FlxG::set_scaleMode(make<StageSizeScaleMode>());
  FlxG::get_scaleMode()->onMeasure(1600, 900);
  EXPECT_EQ(FlxG::width, 1600);
  EXPECT_EQ(FlxG::height, 900);
  EXPECT_EQ(camera->width, 1600);
  EXPECT_EQ(camera->height, 900);
  // Half of the growth, (1600 - 1280) / 2 = 160 and (900 - 720) / 2 = 90, keeps the camera's
  // centre in place.
  EXPECT_EQ(camera->flashSprite->get_x() - x0, 160);
  EXPECT_EQ(camera->flashSprite->get_y() - y0, 90);
  EXPECT_EQ(FlxG::game->get_x(), 0);
  EXPECT_EQ(FlxG::game->get_y(), 0);

  // A minimised window: the camera keeps its size, so its view stays put,
  // and coming back leaves it where it was.
  FlxG::get_scaleMode()->onMeasure(0, 0);
  EXPECT_EQ(camera->width, 1600);
  EXPECT_EQ(camera->flashSprite->get_x() - x0, 160);
  EXPECT_EQ(camera->flashSprite->get_y() - y0, 90);
  // The move is taken from the camera's last real size: (1280 - 1600) / 2 = -160 undoes the
  // earlier shift exactly. Had the camera shrunk to 0 in between, that size would be lost.
  FlxG::get_scaleMode()->onMeasure(1280, 720);
  EXPECT_EQ(camera->width, 1280);
  EXPECT_EQ(camera->flashSprite->get_x(), x0);
  EXPECT_EQ(camera->flashSprite->get_y(), y0);
}
