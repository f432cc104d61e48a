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
  EXPECT_TRUE(config.window.hardware);
  EXPECT_TRUE(config.window.depthBuffer);
  EXPECT_TRUE(config.window.stencilBuffer);
  EXPECT_FALSE(config.window.vsync);
}
