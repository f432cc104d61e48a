// A character made from a texture-atlas export, on screen: its first baked
// frame shows the composed pieces where the export puts them, a piece of a
// nested symbol turned a quarter and tinted half transparent, and nothing
// where the unturned piece would have been.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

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
using platform::app::ApplicationConfig;
using platform::app::WindowEvent;
using platform::app::WindowEventType;
using platform::rt::make;
using platform::rt::Ref;

namespace atlas_render_test {

constexpr double CHAR_X = 200, CHAR_Y = 100;

class ExportedCharacterState : public flixel::FlxState {
  RT_DECLARE_CLASS(ExportedCharacterState, flixel::FlxState)
 public:
  void create() override {
    flixel::FlxState::create();
    FlxG::camera->bgColor = 0xFF000000u;
    singer = make<Character>(CHAR_X, CHAR_Y, std::string("exported"));
    add(singer);
  }
  Ref<Character> singer;
};

::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 10) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "0x" << (actual & 0xFFFFFF) << " is not near 0x"
                                           << (expected & 0xFFFFFF);
  }
  return ::testing::AssertionSuccess();
}

class AtlasCharacterRenderGlTest : public gameplaytest::GameplayObjectsTest {
 protected:
  static void SetUpTestSuite() { platform::rt::registerClass<ExportedCharacterState>(); }
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    using namespace atlastest;
    std::vector<Sprite> sprites = {{"red", 0, 0, 16, 16}, {"bar", 0, 16, 40, 10}};
    Value turned = matrix(0, 1, -1, 0, 100, 20);  // a quarter turn clockwise, at (100, 20)
    Value tint = Value(platform::rt::Record::of({{"RedMultiplier", Value(0)}, {"alphaMultiplier", Value(0.5)}}));
    Value main = symbol("main", {layer("L", {keyframe(0, 2, {piece("red", 10, 20), instance("holder", turned, {{"color", tint}})},
                                                      "idle")})});
    Value holder = symbol("holder", {layer("L", {keyframe(0, 1, {piece("bar", 0, 0)})})});
    writeExport(folder.assets, "exported", animation(main, {holder}), atlas(sprites),
                image(64, 32, sprites, {0xFFFF0000u, 0xFF2040C0u}));
    folder.writeCharacter("exported", "{\"image\": \"exported\", \"scale\": 1, \"animations\": [" +
                                          gameplaytest::animEntry("idle", "idle") + "]}");

    ApplicationConfig config;
    config.window.hidden = true;
    app = make<Application>(config);
    stage = platform::display::Stage::createFor(*app);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    game = make<flixel::FlxGame>(1280, 720, &ExportedCharacterState::static_class(), 1.0, 60, 60, true);
    game->getTimer = [this] { return now; };
    platform::app::Lib::get_current()->addChild(game);
    for (int i = 0; i < 5 && !state; ++i) {
      frame();
      state = Ref<flixel::FlxState>(FlxG::get_state()).cast<ExportedCharacterState>();
    }
  }
  void TearDown() override {
    if (FlxG::get_state()) FlxG::get_state()->destroy();
    platform::app::Lib::get_current()->removeChild(game);
    FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    stage->detach();
    GameplayObjectsTest::TearDown();
  }
  void frame() {
    now += 17;
    WindowEvent e;
    e.type = WindowEventType::Frame;
    app->dispatch(e);
  }
  uint32_t at(const Ref<platform::display::BitmapData>& shot, double fx, double fy) {
    return shot->getPixel32(static_cast<int32_t>(CHAR_X + fx), static_cast<int32_t>(CHAR_Y + fy));
  }

  Ref<Application> app;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
  Ref<ExportedCharacterState> state;
  int32_t now = 0;
};

}  // namespace atlas_render_test

using namespace atlas_render_test;

RT_REFLECT(atlas_render_test::ExportedCharacterState, "test.atlas.ExportedCharacterState") { c.constructor<>(); }

TEST_F(AtlasCharacterRenderGlTest, ABakedFrameShowsThePiecesWhereTheExportPutsThem) {
  ASSERT_TRUE(state);
  Character& singer = *state->singer;
  EXPECT_EQ(singer.imageFile, "exported") << "not the fallback";
  ASSERT_TRUE(singer.frame);
  EXPECT_EQ(singer.frame->name, "idle0");
  EXPECT_EQ(singer.frameWidth, 100);
  EXPECT_EQ(singer.frameHeight, 60);
  frame();
  auto shot = stage->screenshot();
  EXPECT_TRUE(near(at(shot, 12, 22), 0xFF0000)) << "the plain piece at (10, 20)";
  EXPECT_TRUE(near(at(shot, 25, 35), 0xFF0000));
  EXPECT_TRUE(near(at(shot, 8, 22), 0x000000)) << "left of it";
  // The bar (40 x 10) turned a quarter: x 90..100, y 20..60; no red, half
  // of green 0x40 and blue 0xC0 over black.
  EXPECT_TRUE(near(at(shot, 95, 25), 0x002060)) << "the turned, tinted piece";
  EXPECT_TRUE(near(at(shot, 92, 57), 0x002060));
  EXPECT_TRUE(near(at(shot, 95, 62), 0x000000)) << "below its end";
  EXPECT_TRUE(near(at(shot, 98, 15), 0x000000)) << "above it";
}
