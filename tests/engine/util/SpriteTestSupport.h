/*
 * Gives sprite tests a known set of engine globals and two helpers, one to make a canvas and one
 * to read a pixel back. Setup replaces the bitmap cache, camera, game size and render mode before
 * the test body runs. Teardown puts the saved camera and size back and empties the cache, so
 * pictures do not carry over between tests.
 */
#pragma once
// A bitmap cache and one plain camera per test, so sprites can make and draw
// their pictures without a window.

#include <gtest/gtest.h>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

namespace spritetest {

struct SpriteFixture : ::testing::Test {
  void SetUp() override {
    flixel::graphics::FlxGraphic::defaultPersist = false;
    // The cache may not exist yet; if it does, it is emptied before being replaced.
    if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
    flixel::FlxG::bitmap = platform::rt::make<flixel::system::frontEnds::BitmapFrontEnd>();
    flixel::FlxG::renderTile = true;
    flixel::FlxG::renderBlit = false;
    savedCamera = flixel::FlxG::camera;
    camera = platform::rt::make<flixel::FlxCamera>(0, 0, 640, 480, 1.0);
    flixel::FlxG::camera = camera;
    savedWidth = flixel::FlxG::width;
    savedHeight = flixel::FlxG::height;
    // Differs from the 640 by 480 camera, so code reading the game size gets other numbers than
    // code reading the camera.
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
  }
  void TearDown() override {
    flixel::FlxG::camera = savedCamera;
    flixel::FlxG::width = savedWidth;
    flixel::FlxG::height = savedHeight;
    flixel::FlxG::bitmap->reset();
    flixel::FlxG::renderTile = false;
  }

  // A sprite with its own blank canvas.
  static platform::rt::Ref<flixel::FlxSprite> canvas(int32_t w, int32_t h, uint32_t color = 0) {
    auto sprite = platform::rt::make<flixel::FlxSprite>();
    // The last argument asks for a unique picture; otherwise canvases of equal size and colour
    // could share one, and drawing on one would change the other.
    sprite->makeGraphic(w, h, flixel::util::FlxColor(color), true);
    return sprite;
  }
  static uint32_t pixel(const platform::rt::Ref<flixel::FlxSprite>& sprite, int32_t x, int32_t y) {
    return sprite->get_pixels()->getPixel32(x, y);
  }

  platform::rt::Ref<flixel::FlxCamera> camera;
  platform::rt::Ref<flixel::FlxCamera> savedCamera;
  int32_t savedWidth = 0;
  int32_t savedHeight = 0;
};

}  // namespace spritetest
