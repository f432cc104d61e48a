/*
 * Runs the preloader displays on a stage whose clock the tests set by hand, and checks when
 * progress, unloading, hand-over and destruction happen. The fixture replaces the Lib time source
 * with its own counter, and frameAt moves that counter before it runs one stage frame. A logging
 * display and the listeners write into one shared log, so the tests compare the exact order of
 * events. The stock display is driven through update directly, and the embedded logo pictures are
 * created by class name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/system/FlxBasePreloader.h"
#include "engine/system/FlxPreloader.h"
#include "engine/system/GraphicLogo.h"
#include "engine/system/GraphicLogoCorners.h"
#include "engine/system/GraphicLogoLight.h"
#include "platform/app/Lib.h"
#include "platform/app/Preloader.h"
#include "platform/app/Stage.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"

using flixel::system::FlxBasePreloader;
using flixel::system::FlxPreloader;
using platform::app::Lib;
using platform::display::Event;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Points at the running fixture's log, because the display is built with a minimum time only. It
// is null outside a test, so a LoggingPreloader must not update or be destroyed after TearDown.
std::vector<std::string>* preloaderLog = nullptr;

// Logs every update and the moment "unload" goes out.
class LoggingPreloader : public FlxBasePreloader {
 public:
  explicit LoggingPreloader(double minTime) : FlxBasePreloader(minTime) {}
  // std::to_string prints six decimals, which is why the expected entries read "update 0.250000".
  void update(double percent) override { preloaderLog->push_back("update " + std::to_string(percent)); }
  void destroy() override { preloaderLog->push_back("destroy"); }
};

class FlxPreloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    preloaderLog = &log;
    // The lambda captures the fixture, so TearDown has to put the old source back before the
    // fixture is gone.
    old = Lib::setTimeSource([this] { return now; });
    stage = make<platform::display::Stage>(1280, 720);
  }
  void TearDown() override {
    Lib::setTimeSource(old);
    preloaderLog = nullptr;
  }
  // Shows the display through the application kit's preloader.
  Ref<platform::app::Preloader> show(const Ref<platform::display::Sprite>& display) {
    // Registered before the kit's preloader is built; the tests expect "unload" in the log ahead
    // of "hand over".
    display->addEventListener(Event::UNLOAD, platform::rt::Callable::from([this](Ref<Event>) {
      log.push_back("unload");
    }));
    auto preloader = make<platform::app::Preloader>(display, [this] { log.push_back("hand over"); });
    preloader->start(*stage);
    return preloader;
  }
  void frameAt(int32_t ms) {
    // The clock moves first, because the frame computes its progress from the time it reads.
    now = ms;
    stage->frame();
  }

  std::vector<std::string> log;
  // The clock does not start at 0, so a display that took the absolute time for the elapsed time
  // would fail.
  int32_t now = 1000;
  Lib::TimeSource old;
  Ref<platform::display::Stage> stage;
};

}  // namespace

TEST_F(FlxPreloaderTest, WithoutMinimumTimeTheFirstFrameHandsOver) {
  auto display = make<LoggingPreloader>(0);
  auto preloader = show(display);
  EXPECT_TRUE(log.empty());  // "complete" was cancelled: the kit waits
  EXPECT_FALSE(preloader->get_finished());
  EXPECT_EQ(stage->get_scaleMode(), "noScale");
  frameAt(1016);
  EXPECT_EQ(log, (std::vector<std::string>{"update 1.000000", "unload", "hand over", "destroy"}));
  // The flag is set even though the logging override of destroy does not call the base, so it does
  // not depend on what an override does.
  EXPECT_TRUE(display->_destroyed);
  EXPECT_TRUE(preloader->get_finished());
  // A frame after the hand-over must add nothing; the log keeps its four entries.
  frameAt(1032);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(FlxPreloaderTest, AMinimumTimeHoldsTheProgressBack) {
  // The minimum is in seconds and counts from the start at 1000 ms: 1500 gives 500 / 2000 = 0.25,
  // 2999 gives 1999 / 2000 = 0.9995 and 3000 gives 1. That last frame also hands over, and the one
  // at 3016 logs nothing.
  auto display = make<LoggingPreloader>(2);
  show(display);
  frameAt(1500);
  frameAt(2999);
  frameAt(3000);
  frameAt(3016);
  EXPECT_EQ(log, (std::vector<std::string>{"update 0.250000", "update 0.999500", "update 1.000000", "unload",
                                           "hand over", "destroy"}));
}

TEST_F(FlxPreloaderTest, TheStockDisplayAtHalfAndThreeQuarters) {
  auto display = make<FlxPreloader>();
  display->set_name("stock");
  stage->addChild(display);  // onInit builds the display
  ASSERT_TRUE(display->_buffer);
  // The display works at half the stage size: 1280 / 2 and 720 / 2.
  EXPECT_EQ(display->_width, 640);
  EXPECT_EQ(display->_height, 360);
  display->update(0.5);
  EXPECT_EQ(display->_text->get_text(), "Quillforge 4.10.0 50%");
  // The full bar is 632 wide, the display's 640 less 8, so at one half the scale is 316.
  EXPECT_DOUBLE_EQ(display->_bmpBar->get_scaleX(), 0.5 * 632);
  EXPECT_DOUBLE_EQ(display->_logo->get_alpha(), 1);
  // The expected value, about 0.111, equals (0.5 - 0.45) / 0.45.
  EXPECT_NEAR(display->_logoGlow->get_alpha(), 0.05 / 0.45, 1e-9);
  display->update(0.75);
  EXPECT_DOUBLE_EQ(display->_logo->get_alpha(), 1);
  // Going from 0.5 to 0.75 leaves both alphas as they were.
  EXPECT_NEAR(display->_logoGlow->get_alpha(), 0.05 / 0.45, 1e-9);
  display->update(0.85);
  EXPECT_DOUBLE_EQ(display->_logo->get_alpha(), 0);
  EXPECT_NEAR(display->_logoGlow->get_alpha(), 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(display->_buffer->get_alpha(), 1);
  // At 100 % the whole display is transparent.
  display->update(1);
  // Compared with a tolerance because the fade is computed in floating point and may miss 0 by a
  // rounding error.
  EXPECT_NEAR(display->_buffer->get_alpha(), 0, 1e-9);
  display->destroy();
  EXPECT_FALSE(display->_buffer);
  EXPECT_EQ(display->get_numChildren(), 0);
}

TEST_F(FlxPreloaderTest, CompleteIsCancelled) {
  auto display = make<FlxPreloader>();
  stage->addChild(display);
  // The last argument makes the event cancelable. Without it preventDefault has no effect, and
  // dispatchEvent would answer true.
  auto complete = make<Event>(Event::COMPLETE, false, true);
  EXPECT_FALSE(display->dispatchEvent(complete));
  EXPECT_TRUE(complete->isDefaultPrevented());
}

TEST_F(FlxPreloaderTest, EmbeddedLogoPictures) {
  struct Case {
    const char* className;
    const char* resource;
    int32_t size;
  };
  const Case cases[] = {
      {"flixel.system._FlxPreloader.GraphicLogoLight",
       "__ASSET__:bitmap_flixel_system__FlxPreloader_GraphicLogoLight", 64},
      {"flixel.system._FlxPreloader.GraphicLogoCorners",
       "__ASSET__:bitmap_flixel_system__FlxPreloader_GraphicLogoCorners", 64},
      {"flixel.system.GraphicLogo", "__ASSET__:bitmap_flixel_system_GraphicLogo", 100},
  };
  for (const Case& c : cases) {
    const auto* type = platform::rt::Reflection::resolveClass(c.className);
    ASSERT_TRUE(type) << c.className;
    EXPECT_EQ(platform::rt::Reflection::getStatic(*type, "resourceName").asString(), c.resource);
    EXPECT_TRUE(platform::assets::EmbeddedResources::has(c.resource));
    // The 5 × 5 passed here does not count: the picture takes the size of its embedded resource,
    // 64 or 100.
    const platform::rt::Value args[] = {platform::rt::Value(5), platform::rt::Value(5)};
    auto bitmap = type->create(args).cast<platform::display::BitmapData>();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->get_width(), c.size) << c.className;
    EXPECT_EQ(bitmap->get_height(), c.size) << c.className;
  }
  auto light = make<flixel::system::_FlxPreloader::GraphicLogoLight>();
  // The mask drops the alpha byte, which the next line checks by itself. The light is nearly
  // opaque in the middle and clear at the corner; the corners picture is the other way round.
  EXPECT_EQ(light->getPixel32(32, 32) & 0xFFFFFF, 0x006EA1u);
  EXPECT_GT(light->getPixel32(32, 32) >> 24, 240u);
  EXPECT_EQ(light->getPixel32(0, 0) >> 24, 0u);
  auto corners = make<flixel::system::_FlxPreloader::GraphicLogoCorners>();
  EXPECT_EQ(corners->getPixel32(32, 32) >> 24, 0u);
  EXPECT_GT(corners->getPixel32(0, 0) >> 24, 150u);
  EXPECT_LE(corners->getPixel32(0, 0) >> 24, 200u);
  auto logo = make<flixel::system::GraphicLogo>();
  EXPECT_EQ(logo->getPixel32(50, 50), 0xFF00B922u);
  EXPECT_EQ(logo->getPixel32(2, 2), 0xFFFFC132u);

  // A name changed by name takes effect for the next picture.
  using flixel::system::GraphicLogo;
  const auto& type = GraphicLogo::static_class();
  platform::rt::Reflection::setStatic(type, "resourceName", platform::rt::Value("__ASSET__:no_such_picture"));
  // An unknown resource name yields a picture of width 0, not an exception.
  EXPECT_EQ(make<GraphicLogo>()->get_width(), 0);
  // The name is static, so leaving the wrong one would give empty logos for the rest of the
  // process.
  platform::rt::Reflection::setStatic(type, "resourceName", platform::rt::Value(GraphicLogo::RESOURCE));
}
