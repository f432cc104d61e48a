#pragma once
// Shared pieces of the graphics tests: a stand-in sprite with the members
// the animation controller reads, bitmaps made in code, and a fixture that
// leaves the global bitmap cache empty before and after each test.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Ref.h"

namespace gfxtest {

using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

// What FlxSprite offers the controller, and nothing else.
class TestSprite : public platform::rt::Object {
 public:
  TestSprite() { animation = make<flixel::animation::FlxAnimationController>(this); }
  ~TestSprite() override {
    if (animation) animation->destroy();
  }

  Ref<flixel::graphics::frames::FlxFrame> set_frame(Ref<flixel::graphics::frames::FlxFrame> value) {
    frame = value ? value : (frames ? frames->getByIndex(0) : nullptr);
    ++frameSets;
    return frame;
  }
  void setFrames(Ref<flixel::graphics::frames::FlxFramesCollection> collection) {
    animation->destroyAnimations();
    frames = collection;
    numFrames = collection ? collection->get_numFrames() : 0;
    frame = collection ? collection->getByIndex(0) : nullptr;
  }

  Ref<flixel::graphics::frames::FlxFramesCollection> frames;
  Ref<flixel::graphics::frames::FlxFrame> frame;
  int32_t numFrames = 0;
  double angle = 0;
  double bakedRotationAngle = 0;
  bool dirty = false;
  int frameSets = 0;
  Ref<flixel::animation::FlxAnimationController> animation;
};

inline Ref<BitmapData> bitmap(int32_t w, int32_t h, uint32_t color = 0xFFFFFFFF) {
  return make<BitmapData>(w, h, true, color);
}

// A cached graphic of a fresh bitmap under `key`.
inline Ref<flixel::graphics::FlxGraphic> graphic(int32_t w, int32_t h, const std::string& key) {
  return flixel::graphics::FlxGraphic::fromBitmapData(bitmap(w, h), false, key);
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flixel::graphics::FlxGraphic::defaultPersist = false;
    // A fresh cache: unique-key numbers start again from 1.
    if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
    flixel::FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
  }
  void TearDown() override {
    flixel::FlxG::bitmap->reset();
    flixel::FlxG::renderTile = false;
    flixel::FlxG::renderBlit = false;
  }
};

}  // namespace gfxtest
