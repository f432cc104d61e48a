/*
 * Checks the manager that holds the game's cameras and passes updates, drawing and effects on to
 * them. Its list holds every camera added, while defaults holds those that are default draw
 * targets and is the same object as FlxCamera::_defaultCameras. Each frame splits into lock, which
 * clears, then render, which draws what was queued, and unlock, which paints the effects on top.
 * An effect started with a callback runs on many cameras but reports only once.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "platform/display/Graphics.h"
#include "platform/runtime/Convert.h"
#include "tests/engine/core/HeadlessGame.h"
#include "tests/engine/graphics/CameraTestSupport.h"

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::graphics::tile::FlxDrawBaseItem;
using flixel::system::frontEnds::CameraFrontEnd;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
namespace gfx = platform::display::gfx;

namespace camera_front_end_test {

// At this step length 30 updates make half a second, so the 31 used below leave one to spare for
// rounding.
constexpr double STEP = 1.0 / 60;

class CameraFrontEndTest : public gfxtest::CameraGameTest {
 protected:
  // Adds with the default arguments, so the cameras become default draw targets too. The
  // references returned keep them readable after they have been removed.
  std::vector<Ref<FlxCamera>> addCameras(int n) {
    std::vector<Ref<FlxCamera>> made;
    for (int i = 0; i < n; ++i) made.push_back(cameras->add(make<FlxCamera>()));
    return made;
  }
};

TEST_F(CameraFrontEndTest, ConstructionPointsTheDefaultCamerasAtItsList) {
  // Both names must reach one and the same list, or a camera added later would show up in only one
  // of them.
  EXPECT_EQ(FlxCamera::_defaultCameras, cameras->defaults);
  EXPECT_TRUE(cameras->list->empty());
  EXPECT_FALSE(cameras->useBufferLocking);
}

TEST_F(CameraFrontEndTest, ResetLeavesOneFreshMainCamera) {
  auto old = addCameras(2);
  int removed = 0;
  cameras->cameraRemoved.add([&](FlxCamera*) { ++removed; });
  // Points the static at a foreign list, to show that reset sets it back to the manager's own.
  FlxCamera::_defaultCameras = flixel::FlxCameraList::of({});
  cameras->reset();
  EXPECT_EQ(removed, 2);
  for (auto& camera : old) EXPECT_FALSE(camera->get_exists());
  ASSERT_EQ(cameras->list->get_length(), 1);
  ASSERT_EQ(cameras->defaults->get_length(), 1);
  Ref<FlxCamera> main = cameras->list->items[0];
  EXPECT_EQ(main, FlxG::camera);
  EXPECT_EQ(cameras->defaults->items[0], main);
  EXPECT_EQ(main->ID, 0);
  EXPECT_EQ(main->width, 1280);
  EXPECT_EQ(main->height, 720);
  EXPECT_EQ(FlxCamera::_defaultCameras, cameras->defaults);

  // A camera handed to reset becomes the main one itself, and the previous main camera is
  // destroyed.
  auto given = make<FlxCamera>(0, 0, 320, 240);
  cameras->reset(given);
  EXPECT_EQ(FlxG::camera, given);
  EXPECT_FALSE(main->get_exists());
}

TEST_F(CameraFrontEndTest, AddListsAndRemoveRenumbers) {
  auto three = addCameras(3);
  // An ID is the camera's place in the list, so it changes when an earlier camera is removed.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(three[i]->ID, i);
  // The second argument keeps the camera out of the default targets, but it is listed and numbered
  // all the same.
  auto hud = cameras->add(make<FlxCamera>(), false);
  EXPECT_EQ(cameras->list->get_length(), 4);
  EXPECT_EQ(cameras->defaults->get_length(), 3);
  EXPECT_EQ(hud->ID, 3);

  cameras->remove(three[0]);
  EXPECT_FALSE(three[0]->get_exists());
  EXPECT_EQ(three[1]->ID, 0);
  EXPECT_EQ(three[2]->ID, 1);
  EXPECT_EQ(hud->ID, 2);
  EXPECT_EQ(cameras->defaults->indexOf(three[0]), -1);

  // Without destruction the camera lives on; unknown and null cameras are ignored.
  cameras->remove(three[1], false);
  EXPECT_TRUE(three[1]->get_exists());
  // The listener is added only now, so the two removals above do not count.
  int removed = 0;
  cameras->cameraRemoved.add([&](FlxCamera*) { ++removed; });
  cameras->remove(three[1]);
  cameras->remove(nullptr);
  cameras->remove(make<FlxCamera>());
  EXPECT_EQ(removed, 0);
  // Four were added and two really removed; the three ignored calls changed nothing.
  EXPECT_EQ(cameras->list->get_length(), 2);
}

TEST_F(CameraFrontEndTest, SetDefaultDrawTargetOnlyForListedCameras) {
  auto listed = addCameras(1)[0];
  auto hud = cameras->add(make<FlxCamera>(), false);
  auto stranger = make<FlxCamera>();
  struct Case {
    Ref<FlxCamera> camera;
    bool value;
    int32_t defaults;
  };
  // The cases build on each other, starting with one default camera. Repeating a call must neither
  // add a camera twice nor remove another one, and the camera that was never added is ignored.
  const Case cases[] = {
      {hud, false, 1},    {hud, true, 2},      {hud, true, 2},    {listed, false, 1},
      {listed, false, 1}, {stranger, true, 1}, {listed, true, 2},
  };
  for (const Case& c : cases) {
    cameras->setDefaultDrawTarget(c.camera, c.value);
    EXPECT_EQ(cameras->defaults->get_length(), c.defaults);
  }
  EXPECT_EQ(cameras->defaults->indexOf(stranger), -1);
}

TEST_F(CameraFrontEndTest, BackgroundColourReadsTheMainCameraAndWritesEvery) {
  // With no camera added yet, the colour reads as opaque black.
  EXPECT_EQ(cameras->get_bgColor(), 0xFF000000u);
  auto all = addCameras(2);
  // A hidden camera must take the new colour as well, or it would show the old one when made
  // visible again.
  all[1]->set_visible(false);
  // The getter reads the main camera, which this test has to choose itself.
  FlxG::camera = all[0];
  EXPECT_EQ(cameras->set_bgColor(0xFF102030), 0xFF102030u);
  for (auto& camera : all) EXPECT_EQ(camera->bgColor, 0xFF102030u);
  EXPECT_EQ(cameras->get_bgColor(), 0xFF102030u);
}

TEST_F(CameraFrontEndTest, LockClearsTheCanvasAndPaintsTheBackground) {
  auto all = addCameras(3);
  all[0]->bgColor = 0x80FF0000;
  all[1]->bgColor = 0x00FFFFFF;  // transparent: nothing drawn
  all[2]->set_visible(false);
  // Leaves one command on every canvas, so that a canvas which was not cleared can be told from
  // one that was.
  for (auto& camera : all) camera->canvas->get_graphics()->drawRect(0, 0, 1, 1);
  auto graphic = gfxtest::graphic(4, 4, "locked");
  auto frame = make<flixel::graphics::frames::FlxFrame>(graphic.get());
  frame->set_frame(flixel::math::FlxRect::get(0, 0, 4, 4));
  // Queues something to draw, since an empty stack could not show that lock clears it.
  all[0]->drawPixels(frame.get(), nullptr, flixel::math::FlxMatrix());

  cameras->lock();
  EXPECT_FALSE(all[0]->_headOfDrawStack);
  const auto& first = commandsOf(all[0]);
  // The command left above is gone, and painting the background takes three new ones.
  ASSERT_EQ(first.size(), 3u);
  auto* fill = std::get_if<gfx::BeginFill>(&first[0]);
  ASSERT_TRUE(fill);
  // The colour is split up: the fill takes the lower 24 bits, and the top byte 0x80 becomes an
  // alpha of 128 / 255.
  EXPECT_EQ(fill->color, 0xFF0000u);
  EXPECT_DOUBLE_EQ(fill->alpha, 128 / 255.0);
  EXPECT_TRUE(commandsOf(all[1]).empty());
  EXPECT_EQ(commandsOf(all[2]).size(), 1u);  // invisible: untouched
}

TEST_F(CameraFrontEndTest, PassesSkipCamerasThatDoNotExistOrShow) {
  auto all = addCameras(3);
  all[1]->set_visible(false);
  all[2]->set_active(false);
  // The flash lasts one second and starts at full strength, so an update of 0.5 leaves an alpha of
  // 0.5.
  for (auto& camera : all) camera->flash(0xFFFFFFFF, 1);
  cameras->update(0.5);
  // Hidden cameras still update; inactive ones do not.
  EXPECT_DOUBLE_EQ(all[0]->_fxFlashAlpha, 0.5);
  EXPECT_DOUBLE_EQ(all[1]->_fxFlashAlpha, 0.5);
  EXPECT_DOUBLE_EQ(all[2]->_fxFlashAlpha, 1);
  cameras->unlock();
  EXPECT_EQ(commandsOf(all[0]).size(), 3u);
  EXPECT_TRUE(commandsOf(all[1]).empty());
  // An inactive camera stands still but is visible, so its flash is still painted.
  EXPECT_EQ(commandsOf(all[2]).size(), 3u);

  // The counter is static, so it is set to zero before counting and again at the end of the test.
  FlxDrawBaseItem::drawCalls = 0;
  auto graphic = gfxtest::graphic(4, 4, "passes");
  auto frame = make<flixel::graphics::frames::FlxFrame>(graphic.get());
  frame->set_frame(flixel::math::FlxRect::get(0, 0, 4, 4));
  for (auto& camera : all) camera->drawPixels(frame.get(), nullptr, flixel::math::FlxMatrix());
  cameras->render();
  // Three cameras have one item queued each, but the hidden one is not rendered.
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 2);
  // The hidden camera still holds its item, so all stacks are emptied by hand.
  for (auto& camera : all) camera->clearDrawStack();
  FlxDrawBaseItem::drawCalls = 0;
}

TEST_F(CameraFrontEndTest, EffectsReachEveryCameraAndCallBackOnce) {
  struct Case {
    const char* name;
    // A plain function pointer is enough here, because the lambdas in the table capture nothing.
    void (*start)(CameraFrontEnd&, Callable);
    int steps;
  };
  const Case cases[] = {
      {"shake", [](CameraFrontEnd& f, Callable cb) { f.shake(0.05, 0.5, cb); }, 31},
      {"flash", [](CameraFrontEnd& f, Callable cb) { f.flash(0xFFFFFFFF, 0.5, cb); }, 31},
      {"fade", [](CameraFrontEnd& f, Callable cb) { f.fade(0xFF000000, 0.5, false, cb); }, 31},
  };
  for (const Case& c : cases) {
    // Clears effects left by the previous case. reset itself leaves one camera, so each effect
    // runs on three.
    cameras->reset();
    addCameras(2);
    int calls = 0;
    c.start(*cameras, Callable::from([&] { ++calls; }));
    for (int i = 0; i < c.steps; ++i) cameras->update(STEP);
    EXPECT_EQ(calls, 1) << c.name;
    // A few more frames show that the callback does not come a second time.
    for (int i = 0; i < 5; ++i) cameras->update(STEP);
    EXPECT_EQ(calls, 1) << c.name;
  }
}

TEST_F(CameraFrontEndTest, SharedCallbackWaitsForTheLastCameraStillRunning) {
  auto all = addCameras(3);
  int calls = 0;
  auto count = Callable::from([&] { ++calls; });
  // The third camera is flashing already and refuses the new flash: it is
  // not waited for.
  all[2]->flash(0xFFFFFFFF, 10);
  cameras->flash(0xFFFF0000, 1, count);
  EXPECT_EQ(all[2]->_fxFlashColor, 0xFFFFFFFFu);
  // The cameras are updated one at a time, to see which of them sets off the callback.
  all[0]->update(1);
  EXPECT_EQ(calls, 0);  // the second camera still runs it
  all[1]->update(1);
  EXPECT_EQ(calls, 1);
  // The third camera now finishes its own flash, which never had the shared callback.
  all[2]->update(10);
  EXPECT_EQ(calls, 1);

  // A camera whose effect was taken over by another, or that was removed,
  // no longer holds the callback back.
  calls = 0;
  cameras->fade(0xFF000000, 1, false, count);
  // The final true forces a new fade over the running one. That fade lasts five seconds, so the
  // callback would come far too late if this camera were still waited for.
  all[1]->fade(0xFF00FF00, 5, false, nullptr, true);
  cameras->remove(all[2]);
  all[0]->update(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(CameraFrontEndTest, EffectsWithoutCallbackAndWithoutCameras) {
  // With an empty list and no callback, each effect must simply do nothing.
  cameras->shake();
  cameras->flash();
  cameras->fade();
  auto all = addCameras(2);
  cameras->fade(0xFF112233, 2, true);
  for (auto& camera : all) {
    EXPECT_EQ(camera->_fxFadeColor, 0xFF112233u);
    EXPECT_TRUE(camera->_fxFadeIn);
    EXPECT_FALSE(camera->_fxFadeComplete);
  }
  cameras->shake(0.1, 1, nullptr, true, flixel::util::FlxAxes::Y);
  for (auto& camera : all) EXPECT_EQ(camera->_fxShakeAxes, flixel::util::FlxAxes::Y);
}

TEST_F(CameraFrontEndTest, ResizeReachesEveryCamera) {
  auto all = addCameras(2);
  // The scale is changed directly, so the cameras do not learn of it until resize passes it on.
  FlxG::get_scaleMode()->scale->set(2, 2);
  cameras->resize();
  cameras->update(STEP);
  for (auto& camera : all) {
    EXPECT_EQ(camera->totalScaleX, 2);
    EXPECT_EQ(camera->canvas->get_scaleX(), 2);
    // For a camera 1280 wide at scale 2, half the width gives the position, 640 * 2 = 1280, and
    // the full width gives the scroll rect, 1280 * 2 = 2560.
    EXPECT_EQ(camera->flashSprite->get_x(), 1280);
    EXPECT_EQ(camera->_scrollRect->get_scrollRect()->width, 2560);
  }
}

}  // namespace camera_front_end_test
