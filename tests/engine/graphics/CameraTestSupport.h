#pragma once
// A fixture for camera tests: a 1280 x 720 game at zoom 1 and 60 updates per
// second in tile mode, display scale 1, a fresh camera front end with no
// main camera, a seeded random source and no counted draw calls. Whatever
// the hub held before is put back after each test.

#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "platform/display/Graphics.h"
#include "tests/engine/core/HeadlessGame.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

namespace gfxtest {

class CameraGameTest : public GraphicsTest {
 protected:
  void SetUp() override {
    using flixel::FlxG;
    GraphicsTest::SetUp();
    savedRate = FlxG::get_updateFramerate();
    savedScaleMode = FlxG::get_scaleMode();
    savedCameras = FlxG::cameras;
    savedCamera = FlxG::camera;
    savedDefaults = flixel::FlxCamera::_defaultCameras;
    FlxG::width = 1280;
    FlxG::height = 720;
    FlxG::initialZoom = 1;
    flixel::FlxCamera::defaultZoom = 1;
    FlxG::set_updateFramerate(60);
    FlxG::set_scaleMode(make<flixel::system::scaleModes::BaseScaleMode>());
    FlxG::get_scaleMode()->scale->set(1, 1);
    FlxG::renderTile = true;
    FlxG::renderBlit = false;
    FlxG::camera = nullptr;
    cameras = make<flixel::system::frontEnds::CameraFrontEnd>();
    FlxG::cameras = cameras;
    FlxG::random = make<flixel::math::FlxRandom>(12345);
    flixel::graphics::tile::FlxDrawBaseItem::drawCalls = 0;
  }
  void TearDown() override {
    using flixel::FlxG;
    cameras = nullptr;
    FlxG::set_updateFramerate(savedRate);
    FlxG::set_scaleMode(savedScaleMode);
    FlxG::cameras = savedCameras;
    FlxG::camera = savedCamera;
    flixel::FlxCamera::_defaultCameras = savedDefaults;
    flixel::graphics::tile::FlxDrawBaseItem::drawCalls = 0;
    GraphicsTest::TearDown();
  }

  // What the camera's canvas was told to draw since its last clear.
  static const std::vector<platform::display::GraphicsCommand>& commandsOf(const Ref<flixel::FlxCamera>& camera) {
    return camera->canvas->get_graphics()->get_commands();
  }

  testing_core::HubSettings settings;
  Ref<flixel::system::frontEnds::CameraFrontEnd> cameras;

 private:
  int32_t savedRate = 60;
  Ref<flixel::system::scaleModes::BaseScaleMode> savedScaleMode;
  Ref<flixel::system::frontEnds::CameraFrontEnd> savedCameras;
  Ref<flixel::FlxCamera> savedCamera;
  Ref<flixel::FlxCameraList> savedDefaults;
};

}  // namespace gfxtest
