// The resolution routine: the default zoom follows the width, full screen
// leaves size and zoom alone, and a damaged setting falls back to the
// default instead of sizing the window by it.
#include <gtest/gtest.h>

#include "ClientPrefs.h"
#include "../GameTestSupport.h"
#include "engine/graphics/FlxCamera.h"
#include "options/GraphicsSettingsSubState.h"

using options::GraphicsSettingsSubState;

TEST(GraphicsSettingsSubState, AppliesTheResolutionOrFallsBackFromADamagedOne) {
  struct Case {
    const char* setting;
    const char* applied;
    double zoom;
    int traces;
  } cases[] = {
      {"1280 x 720", "1280 x 720", 1, 0},  {"1280 x 960", "1280 x 960", 1, 0}, {"640 x 480", "640 x 480", 2, 0},
      {"FULLSCREEN", "FULLSCREEN", 0.25, 0}, {"0 x 720", "1280 x 720", 1, 1},  {"wide", "1280 x 720", 1, 1},
      {"1280 x 720x", "1280 x 720", 1, 1}, {"-5 x 3", "1280 x 720", 1, 1},    {"", "1280 x 720", 1, 1},
  };
  const std::string saved = ClientPrefs::screenRes;
  const double savedZoom = flixel::FlxCamera::defaultZoom;
  for (const Case& k : cases) {
    gametest::TraceCapture capture;
    flixel::FlxCamera::defaultZoom = 0.25;
    ClientPrefs::screenRes = k.setting;
    GraphicsSettingsSubState::onChangeRes();
    EXPECT_EQ(ClientPrefs::screenRes, k.applied) << k.setting;
    EXPECT_DOUBLE_EQ(flixel::FlxCamera::defaultZoom, k.zoom) << k.setting;
    EXPECT_EQ(static_cast<int>(gametest::traces().size()), k.traces) << k.setting;
  }
  ClientPrefs::screenRes = saved;
  flixel::FlxCamera::defaultZoom = savedZoom;
}
