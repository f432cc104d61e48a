/*
 * Runs the splash state in a headless game and follows it from its first frame to the switch into
 * AfterSplash. The tests read the splash's own fields: _curPart tells which piece is showing,
 * while _sprite and _text are the display objects that must appear, fade, follow a resize and
 * leave the stage. They also check that the global settings changed for the splash come back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/HeadlessGame.h"
#include "engine/system/FlxSound.h"
#include "engine/system/FlxSplash.h"
#include "engine/core/FlxTypedGroup.h"

using flixel::FlxG;
using flixel::system::FlxSplash;
using platform::rt::make;
using platform::rt::Ref;
using testing_core::HeadlessGame;

namespace splash_test {

// An empty state to land on, recognised by its reflected name once the splash has ended.
class AfterSplash : public flixel::FlxState {
  RT_DECLARE_CLASS(AfterSplash, flixel::FlxState)
 public:
  AfterSplash() = default;
};

}  // namespace splash_test

RT_REFLECT(splash_test::AfterSplash, "test.system.AfterSplash") { c.constructor<>(); }

namespace {

class FlxSplashTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::rt::registerClass<splash_test::AfterSplash>(); }
  // The flag is static and would otherwise carry over from the muted test into later ones.
  void TearDown() override { FlxSplash::muted = false; }

  // Milliseconds after the start at which each piece appeared, in 1 ms frames.
  static std::vector<int32_t> pieceTimes(HeadlessGame& h, FlxSplash& splash) {
    std::vector<int32_t> times;
    // Time counts from this call, so no frame may be run before it. The 700 ms limit leaves room
    // after the last piece at about 636 ms and ends the loop if a piece never comes.
    for (int32_t ms = 1; ms <= 700 && splash._curPart < 5; ++ms) {
      int32_t before = splash._curPart;
      h.frame(1);
      if (splash._curPart != before) times.push_back(ms);
    }
    return times;
  }
  static int32_t soundsLoaded() { return static_cast<int32_t>(FlxG::sound->list->members.size()); }
};

void expectTimes(const std::vector<int32_t>& times) {
  const int32_t expected[] = {41, 184, 334, 495, 636};
  // Stops this helper before the loop could index past a short list.
  ASSERT_EQ(times.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(times[i], expected[i], 1) << i;
}

}  // namespace

TEST_F(FlxSplashTest, ShowsTheLogoThenTheFirstState) {
  HeadlessGame h(&splash_test::AfterSplash::static_class(), 60, 60, 1280, 720, false);
  FlxG::cameras->set_bgColor(0xFF123456u);
  auto splash = FlxG::get_state().cast<FlxSplash>();
  ASSERT_TRUE(splash);
  // Settings are saved at create: the background then was the default.
  uint32_t before = splash->_cachedBgColor;
  EXPECT_FALSE(FlxG::keys->enabled);
  EXPECT_FALSE(FlxG::fixedTimestep);
  EXPECT_FALSE(FlxG::autoPause);
  EXPECT_EQ(soundsLoaded(), 1);  // the jingle
  // These references keep both objects readable after the state has gone, for the stage checks at
  // the end.
  Ref<platform::display::Sprite> logo = splash->_sprite;
  Ref<platform::display::TextField> name = splash->_text;
  EXPECT_EQ(logo->get_stage(), h.stage.get());
  EXPECT_EQ(name->get_text(), "Quillforge");

  expectTimes(pieceTimes(h, *splash));
  EXPECT_EQ(name->get_textColor(), 0x04CDFBu);
  EXPECT_EQ(logo->get_graphics()->get_commands().empty(), false);
  for (int i = 0; i < 10; ++i) h.frame(100);
  EXPECT_LT(name->get_alpha(), 1);
  EXPECT_GT(name->get_alpha(), 0);
  EXPECT_EQ(name->get_textColor(), 0x04CDFBu);  // stays light blue while it fades
  EXPECT_FALSE(FlxG::keys->enabled);

  // Bounded to 4 s of game time, so a splash that never ends fails the checks below instead of
  // hanging.
  for (int i = 0; i < 40 && FlxG::get_state() == splash; ++i) h.frame(100);
  h.frame(16);
  EXPECT_EQ(FlxG::get_state()->get_class().get_name(), "test.system.AfterSplash");
  EXPECT_TRUE(FlxG::keys->enabled);
  EXPECT_TRUE(FlxG::fixedTimestep);
  EXPECT_TRUE(FlxG::autoPause);
  // The colour set after creation is replaced by the cached one, not kept.
  EXPECT_EQ(FlxG::cameras->get_bgColor(), before);
  EXPECT_FALSE(logo->get_stage());
  EXPECT_FALSE(name->get_stage());
}

TEST_F(FlxSplashTest, MutedPlaysNothingOnTheSameTimes) {
  FlxSplash::muted = true;
  HeadlessGame h(&splash_test::AfterSplash::static_class(), 60, 60, 1280, 720, false);
  auto splash = FlxG::get_state().cast<FlxSplash>();
  ASSERT_TRUE(splash);
  EXPECT_EQ(soundsLoaded(), 0);
  expectTimes(pieceTimes(h, *splash));
}

TEST_F(FlxSplashTest, AResizeRecentresLogoAndName) {
  HeadlessGame h(&splash_test::AfterSplash::static_class(), 60, 60, 1280, 720, false);
  auto splash = FlxG::get_state().cast<FlxSplash>();
  ASSERT_TRUE(splash);
  EXPECT_DOUBLE_EQ(splash->_sprite->get_x(), 640);
  h.game->set_scaleX(2);
  h.game->set_scaleY(1.5);
  splash->onResize(800, 600);
  EXPECT_DOUBLE_EQ(splash->_sprite->get_x(), 400);
  // The offsets grow with the vertical scale: the logo sits at 300 - 30 = 270 and the name 120
  // below it, at 390.
  EXPECT_DOUBLE_EQ(splash->_sprite->get_y(), 300 - 20 * 1.5);
  EXPECT_DOUBLE_EQ(splash->_text->get_y(), 300 - 20 * 1.5 + 80 * 1.5);
  EXPECT_DOUBLE_EQ(splash->_text->get_x(), 0);
  EXPECT_DOUBLE_EQ(splash->_sprite->get_scaleX(), 2);
  EXPECT_DOUBLE_EQ(splash->_text->get_scaleY(), 1.5);
  // The width is given before scaling: 400 at scale 2 covers the 800 wide window.
  EXPECT_DOUBLE_EQ(splash->_text->get_width(), 400);
}
