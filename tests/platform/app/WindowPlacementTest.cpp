// A window's size and position kept on the screen: shrunk to the usable
// area, moved inside it, and left as asked when no screen is known.
#include <gtest/gtest.h>

#include <optional>

#include "platform/app/WindowPlacement.h"

TEST(WindowPlacementTest, AWindowIsKeptWhollyOnTheScreen) {
  struct Case {
    const char* name;
    int width, height;
    std::optional<int> x, y;
    platform::app::ScreenArea screen;
    int placedWidth, placedHeight;
    std::optional<int> placedX, placedY;
  } cases[] = {
      {"fits, centred", 1280, 720, {}, {}, {0, 0, 1920, 1080}, 1280, 720, {}, {}},
      {"wider than the screen", 1600, 900, {}, {}, {0, 0, 1280, 1024}, 1280, 900, {}, {}},
      {"taller than the screen", 1920, 1080, {}, {}, {0, 0, 1920, 1040}, 1920, 1040, {}, {}},
      {"placed past the right edge", 800, 600, -160, 40, {0, 0, 1280, 1024}, 800, 600, 0, 40},
      {"placed past the bottom", 800, 600, 100, 900, {0, 0, 1280, 1024}, 800, 600, 100, 424},
      {"a second screen", 800, 600, 1900, 0, {1920, 0, 1280, 1024}, 800, 600, 1920, 0},
      {"no screen known", 1600, 900, -160, {}, {0, 0, 0, 0}, 1600, 900, -160, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto placed = platform::app::WindowPlacement::onScreen(c.width, c.height, c.x, c.y, c.screen);
    EXPECT_EQ(placed.width, c.placedWidth);
    EXPECT_EQ(placed.height, c.placedHeight);
    EXPECT_EQ(placed.x, c.placedX);
    EXPECT_EQ(placed.y, c.placedY);
  }
}

