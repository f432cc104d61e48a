// Song play set up from a fixture chart on the generated "stage", one frame
// drawn: the health bar shows the opponent's colour on its left and the
// player's on its right, the characters stand where the stage file and
// their own offsets put them, and with down scroll the bar moves up.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxGame.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

using flixel::FlxG;
using platform::app::Application;
using platform::app::ApplicationConfig;
using platform::app::WindowEvent;
using platform::app::WindowEventType;
using platform::rt::make;
using platform::rt::Ref;

namespace {

::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 12) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "0x" << (actual & 0xFFFFFF) << " is not near 0x"
                                           << (expected & 0xFFFFFF);
  }
  return ::testing::AssertionSuccess();
}

uint32_t healthColor(const Character& c) {
  const auto& rgb = c.healthColorArray;
  return 0xFF000000u | static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 |
         static_cast<uint32_t>(rgb[2]);
}

class PlayStateRenderGlTest : public ::testing::Test {
 protected:
  void start(bool downScroll) {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(DV_CONTENT_DIR).parent_path());
    ClientPrefs::downScroll = downScroll;
    previousTimeBar = ClientPrefs::timeBarType;
    ClientPrefs::timeBarType = "Disabled";
    PlayState::SONG = platform::rt::Json::parse(
        "{\"song\": \"Fixture\", \"bpm\": 100, \"speed\": 1, \"needsVoices\": false, \"stage\": \"stage\","
        " \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\","
        " \"notes\": [{\"sectionNotes\": [[2000, 0, 0]], \"mustHitSection\": true}]}");
    // The screen's fade-in would cover the frame we look at.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    ApplicationConfig config;
    config.window.hidden = true;
    app = make<Application>(config);
    stage = platform::display::Stage::createFor(*app);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    game = make<flixel::FlxGame>(1280, 720, &PlayState::static_class(), 1.0, 60, 60, true);
    game->getTimer = [this] { return now; };
    platform::app::Lib::get_current()->addChild(game);
    for (int i = 0; i < 5 && !play; ++i) {
      frame();
      play = Ref<flixel::FlxState>(FlxG::get_state()).cast<PlayState>();
    }
    frame();
  }
  void TearDown() override {
    play = nullptr;
    if (FlxG::get_state()) FlxG::get_state()->destroy();
    platform::app::Lib::get_current()->removeChild(game);
    FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    stage->detach();
    Paths::currentTrackedAssets.clear();
    PlayState::SONG = platform::rt::Value();
    ClientPrefs::downScroll = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    ClientPrefs::timeBarType = previousTimeBar;
    std::filesystem::current_path(previous);
  }
  void frame() {
    now += 17;
    WindowEvent e;
    e.type = WindowEventType::Frame;
    app->dispatch(e);
  }
  // The bar's pixel at a fraction of its width, on its middle row.
  uint32_t barPixel(const Ref<platform::display::BitmapData>& shot, double fraction) {
    auto& bar = *play->healthBar;
    return shot->getPixel32(static_cast<int32_t>(bar.x + bar.get_width() * fraction),
                            static_cast<int32_t>(bar.y + bar.get_height() / 2));
  }

  Ref<Application> app;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
  Ref<PlayState> play;
  int32_t now = 0;
  std::filesystem::path previous;
  std::string previousTimeBar;
};

}  // namespace

TEST_F(PlayStateRenderGlTest, TheBarShowsBothSidesAndTheSingersStandInTheirSlots) {
  start(false);
  ASSERT_TRUE(play);
  auto stageFile =
      platform::rt::Json::parse(platform::rt::FileSystem::getContent("assets/stages/stage.json"));
  auto slot = [&](const char* name, int i) { return stageFile.get(name).asIArray()->read(i).asFloat(); };
  EXPECT_DOUBLE_EQ(play->boyfriend->x, slot("boyfriend", 0) + play->boyfriend->positionArray[0]);
  EXPECT_DOUBLE_EQ(play->boyfriend->y, slot("boyfriend", 1) + play->boyfriend->positionArray[1]);
  EXPECT_DOUBLE_EQ(play->dad->x, slot("opponent", 0) + play->dad->positionArray[0]);
  EXPECT_DOUBLE_EQ(play->gf->y, slot("girlfriend", 1) + play->gf->positionArray[1]);
  EXPECT_DOUBLE_EQ(play->healthBarBG->y, 720 * 0.89);
  auto shot = stage->screenshot();
  EXPECT_TRUE(near(barPixel(shot, 0.1), healthColor(*play->dad))) << "the opponent's colour on the left";
  EXPECT_TRUE(near(barPixel(shot, 0.9), healthColor(*play->boyfriend))) << "the player's on the right";
}

TEST_F(PlayStateRenderGlTest, WithDownScrollTheBarSitsNearTheTop) {
  start(true);
  ASSERT_TRUE(play);
  EXPECT_DOUBLE_EQ(play->healthBarBG->y, 720 * 0.11);
  auto shot = stage->screenshot();
  EXPECT_TRUE(near(barPixel(shot, 0.1), healthColor(*play->dad)));
  EXPECT_TRUE(near(barPixel(shot, 0.9), healthColor(*play->boyfriend)));
}
