/*
 * Pins the values a default-constructed application config carries: title, version, window size
 * and the window and context switches. Nothing is set first, so changing a default means changing
 * the expectation here too.
 */
#include <gtest/gtest.h>

#include "platform/app/ApplicationConfig.h"

TEST(ApplicationConfigTest, TheGamesWindow) {
  platform::app::ApplicationConfig config;
  EXPECT_EQ(config.title, "Drumvale: Veltrum Engine");
  EXPECT_EQ(config.version, "0.2.7");
  EXPECT_EQ(config.window.title, "Drumvale: Veltrum Engine");
  EXPECT_EQ(config.window.width, 1280);
  EXPECT_EQ(config.window.height, 720);
  EXPECT_TRUE(config.window.resizable);
  EXPECT_FALSE(config.window.fullscreen);
  EXPECT_TRUE(config.window.context.hardware);
  EXPECT_TRUE(config.window.context.depth);
  EXPECT_TRUE(config.window.context.stencil);
  EXPECT_FALSE(config.window.context.vsync);
}
