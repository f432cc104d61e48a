// A character made from a texture-atlas export, on screen: its first baked
// frame shows the composed pieces where the export puts them, a piece of a
// nested symbol turned a quarter and tinted half transparent, and nothing
// where the unturned piece would have been.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/display/PixelNear.h"

#include "../GameplayObjectsTestSupport.h"
#include "AtlasExportSupport.h"
#include "Character.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"

using flixel::FlxG;
using platform::app::Application;
using platform::rt::make;
using platform::rt::Ref;

namespace atlas_render_test {

// Away from the screen's corner, so a character drawn without its position would miss the probes.
// at() adds these offsets, which lets the test use the export's own coordinates.
constexpr double CHAR_X = 200, CHAR_Y = 100;

class ExportedCharacterState : public flixel::FlxState {
  RT_DECLARE_CLASS(ExportedCharacterState, flixel::FlxState)
 public:
  // A black background gives the half-transparent piece known numbers to blend with. The character
  // is kept in `singer` so the test can look at its frame as well as its pixels.
  void create() override {
    flixel::FlxState::create();
    FlxG::camera->bgColor = 0xFF000000u;
    singer = make<Character>(CHAR_X, CHAR_Y, std::string("exported"));
    add(singer);
  }
  Ref<Character> singer;
};

::testing::AssertionResult atlasNear(uint32_t actual, uint32_t expected, int tolerance = 10) {
  return testing_pixels::pixelNear(actual, expected, tolerance);
}

class AtlasCharacterRenderGlTest : public gameplaytest::GameplayObjectsTest, public testing_core::GameWindow {
 protected:
  // The game is started with this class rather than an object, so the class is registered before
  // any test runs.
  static void SetUpTestSuite() { platform::rt::registerClass<ExportedCharacterState>(); }
  // The export and the character file must be on disk before startGame, because the state's
  // create() builds the Character from them.
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    using namespace atlastest;
    std::vector<atlastest::Sprite> sprites = {{"red", 0, 0, 16, 16}, {"bar", 0, 16, 40, 10}};
    // Maps (x, y) to (100 - y, 20 + x): the bar's width of 40 becomes its height, and it lies to
    // the left of x = 100.
    Value turned = matrix(0, 1, -1, 0, 100, 20);  // a quarter turn clockwise, at (100, 20)
    Value tint = Value(platform::rt::Record::of({{"RedMultiplier", Value(0)}, {"alphaMultiplier", Value(0.5)}}));
    Value main = symbol(
        "main",
        {layer("L", {keyframe(0, 2, {piece("red", 10, 20), instance("holder", turned, {{"color", tint}})}, "idle")})});
    Value holder = symbol("holder", {layer("L", {keyframe(0, 1, {piece("bar", 0, 0)})})});
    writeExport(folder.assets, "exported", animation(main, {holder}), atlas(sprites),
                image(64, 32, sprites, {0xFFFF0000u, 0xFF2040C0u}));
    // Scale 1 keeps one export pixel to one screen pixel, which the probes rely on.
    folder.writeCharacter("exported", "{\"image\": \"exported\", \"scale\": 1, \"animations\": [" +
                                          gameplaytest::animEntry("idle", "idle") + "]}");

    openWindow();
    startGame(1280, 720, &ExportedCharacterState::static_class(), 60);
    state = screenAfterSwitch<ExportedCharacterState>();
  }
  // Closes the window first and then takes down the base fixture, the reverse of SetUp.
  void TearDown() override {
    closeWindow();
    GameplayObjectsTest::TearDown();
  }
  uint32_t at(const Ref<platform::display::BitmapData>& shot, double fx, double fy) {
    return shot->getPixel32(static_cast<int32_t>(CHAR_X + fx), static_cast<int32_t>(CHAR_Y + fy));
  }

  Ref<ExportedCharacterState> state;
};

}  // namespace atlas_render_test

using namespace atlas_render_test;

// The constructor without arguments is what lets the state be created from its class.
RT_REFLECT(atlas_render_test::ExportedCharacterState, "test.atlas.ExportedCharacterState") { c.constructor<>(); }

TEST_F(AtlasCharacterRenderGlTest, ABakedFrameShowsThePiecesWhereTheExportPutsThem) {
  ASSERT_TRUE(state);
  Character& singer = *state->singer;
  // A refused export would leave the default character here, and the pixel checks below would fail
  // without saying why.
  EXPECT_EQ(singer.imageFile, "exported") << "not the fallback";
  ASSERT_TRUE(singer.frame);
  EXPECT_EQ(singer.frame->name, "idle0");
  // The frame reaches from the origin to the furthest edges. The bar ends at x = 100 and y = 60,
  // beyond the red piece, which ends at 26 and 36.
  EXPECT_EQ(singer.frameWidth, 100);
  EXPECT_EQ(singer.frameHeight, 60);
  // Draws one frame first, so that the screenshot has the character in it.
  frame();
  auto shot = stage->screenshot();
  EXPECT_TRUE(atlasNear(at(shot, 12, 22), 0xFF0000)) << "the plain piece at (10, 20)";
  EXPECT_TRUE(atlasNear(at(shot, 25, 35), 0xFF0000));
  EXPECT_TRUE(atlasNear(at(shot, 8, 22), 0x000000)) << "left of it";
  // The bar (40 x 10) turned a quarter: x 90..100, y 20..60; no red, half
  // of green 0x40 and blue 0xC0 over black.
  EXPECT_TRUE(atlasNear(at(shot, 95, 25), 0x002060)) << "the turned, tinted piece";
  EXPECT_TRUE(atlasNear(at(shot, 92, 57), 0x002060));
  EXPECT_TRUE(atlasNear(at(shot, 95, 62), 0x000000)) << "below its end";
  EXPECT_TRUE(atlasNear(at(shot, 98, 15), 0x000000)) << "above it";
}
