/*
 * Checks the volume tray inside a running game: the bars it lights, its hold and slide, the moment
 * it saves the preferences, its beep and its place after a resize. The timing tests step the tray
 * by hand in 16 ms updates, while the beep test runs whole game frames so that the audio clock
 * moves too. Volume and mute are set on the shared FlxG::sound.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/SoundTestSupport.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Record.h"

namespace {

using flixel::FlxG;
using flixel::system::ui::FlxSoundTray;
using platform::rt::make;
using platform::rt::Ref;

struct FlxSoundTrayTest : testing_sound::SoundGameTest {
  Ref<FlxSoundTray> tray() { return game->game->soundTray; }
  int32_t litBars() {
    int32_t lit = 0;
    for (const auto& bar : tray()->_bars) lit += bar->get_alpha() == 1.0;
    return lit;
  }
};

TEST_F(FlxSoundTrayTest, BarsLightForTheTenthsOfTheVolume) {
  // Tenths are rounded, not cut: 0.55 gives 5.5 and lights 6 bars, 0.54 gives 5.4 and lights 5.
  // Mute lights none, even at volume 1.
  struct Case {
    double volume;
    bool muted;
    int32_t lit;
  } cases[] = {{0.55, false, 6}, {0.54, false, 5}, {1, false, 10}, {0, false, 0}, {1, true, 0}};
  for (const Case& c : cases) {
    FlxG::sound->set_volume(c.volume);
    FlxG::sound->muted = c.muted;
    tray()->show(true);
    EXPECT_EQ(litBars(), c.lit) << c.volume;
  }
}

TEST_F(FlxSoundTrayTest, HoldsASecondThenSlidesOutAtTwiceTheGameHeightAndSavesOnce) {
  auto tray = this->tray();
  auto data = FlxG::save->data;
  data->remove("volume");
  tray->show(true);
  EXPECT_EQ(tray->get_y(), 0);
  EXPECT_TRUE(tray->get_visible());
  // 63 steps make 1008 ms, but the step that ends the hold does not move the tray; the next moves
  // it by 2 * 720 * 0.016 = 23.04.
  for (int32_t i = 0; i < 63; ++i) tray->update(16);  // the hold: 1 s
  EXPECT_EQ(tray->get_y(), 0);
  tray->update(16);
  EXPECT_NEAR(tray->get_y(), -23.04, 1e-9);
  // Set after show, so the saved 0.3 proves that the volume is read when the slide ends.
  FlxG::sound->set_volume(0.3);
  while (tray->active) {
    EXPECT_FALSE(data->has("volume"));
    tray->update(16);
  }
  EXPECT_FALSE(tray->get_visible());
  EXPECT_EQ(data->get("volume").asFloat(), 0.3);
  EXPECT_EQ(data->get("mute").asBool(), false);
}

TEST_F(FlxSoundTrayTest, ShowingAgainRestartsTheHold) {
  auto tray = this->tray();
  tray->show(true);
  for (int32_t i = 0; i < 70; ++i) tray->update(16);
  EXPECT_LT(tray->get_y(), 0);
  tray->show(true);
  EXPECT_EQ(tray->get_y(), 0);
  // 62 steps are 992 ms, just inside a hold counted afresh from the second show.
  for (int32_t i = 0; i < 62; ++i) tray->update(16);
  EXPECT_EQ(tray->get_y(), 0);
}

TEST_F(FlxSoundTrayTest, BeepsEndAndAreRecycled) {
  for (int32_t i = 0; i < 5; ++i) {
    tray()->show(false);
    frames(10);  // 200 ms: longer than the beep
  }
  EXPECT_EQ(FlxG::sound->list->get_length(), 1);
  EXPECT_FALSE(FlxG::sound->list->members[0]->get_exists());
}

TEST_F(FlxSoundTrayTest, ResizeRecentresAndKeepsTheScale) {
  auto tray = this->tray();
  tray->set_scaleX(1);
  tray->screenCenter();
  EXPECT_EQ(tray->get_scaleX(), 2);
  EXPECT_EQ(tray->get_x(), (game->stage->get_stageWidth() - 160) * 0.5 - game->game->get_x());
}

}  // namespace
